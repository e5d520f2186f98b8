// The live inspector over the game window, toggled with F1: the running scene's object tree,
// the chosen object's pose and active flag, its scripts' fields from their class tables (all
// editable while the game runs), and a graph of recent frames split into their steps.
// Drawn with Dear ImGui; while it has the mouse or the keyboard, the game does not.
#pragma once

#include <SDL_events.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/SceneObject.h"
#include "core/Vec.h"
#include "engine/inspect/WorldInspection.h"

struct SDL_Window;

namespace jr {

class EngineWorld;

class Inspector {
 public:
  static constexpr SDL_Keycode kToggleKey = SDLK_F1;

  Inspector(SDL_Window* window, void* glContext, EngineWorld& world);
  ~Inspector();
  Inspector(const Inspector&) = delete;
  Inspector& operator=(const Inspector&) = delete;

  bool visible() const { return visible_; }
  void setVisible(bool visible);
  /// Where the panel was last drawn, in window points from the top-left; empty when hidden.
  ScreenRect panel() const { return visible_ ? panel_ : ScreenRect{0, 0, 0, 0}; }

  /// Sees every event first. True when the game must not get it: the toggle key, or input
  /// the open inspector is using.
  bool takeEvent(const SDL_Event& event);
  /// The open inspector has the keyboard (one of its fields is being edited, say), and wants
  /// typed text.
  bool wantsKeyboard() const;
  bool wantsText() const;
  /// Builds and draws the panel over the frame when open; does nothing otherwise.
  void draw();

  // --- What the panel does, also for tools and tests ------------------------------------
  SceneObject selected() const { return selected_; }
  void select(SceneObject object) { selected_ = object; }
  /// Sets a script field of the object from text as scene data writes it; false with the
  /// error (also shown under the field) when the value does not fit.
  bool editField(SceneObject object, std::string_view className, std::string_view field,
                 std::string_view text);
  const std::string& lastError() const { return error_; }

 private:
  void drawTree(SceneObject object);
  void drawObject(SceneObject object);
  void drawScripts(SceneObject object);
  void drawFrameGraph();
  void noteEdit(bool done, const std::string& error, std::string_view className,
                std::string_view field);

  EngineWorld& world_;
  WorldInspection inspection_;
  bool visible_ = false;
  bool pressed_ = false;     // a mouse button is down
  bool pressTaken_ = false;  // and its press was over the panel
  bool started_ = false;
  SceneObject selected_;
  ScreenRect panel_{0, 0, 0, 0};  // where the panel was last drawn, window points from top-left
  std::vector<SceneObject> roots_;
  std::string error_;    // the last failed edit
  std::string errorAt_;  // "<class>.<field>" it was for
  std::string edit_;     // the field text being shown or edited
};

}  // namespace jr
