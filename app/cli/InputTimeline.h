// An input timeline for headless runs: timed events that set axes, buttons, keys, tilt and
// touches, press UI objects, send pointer events to them, press, drag and let go of the mouse
// on the screen, type into text fields and send object messages.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/window/PointerRouter.h"
#include "core/Input.h"
#include "core/JavaBridge.h"
#include "core/Vec.h"

namespace jr {

class EngineWorld;
class TimelineRecorder;

/// What the window's mouse did, held as a finger.
enum class MousePhase { None, Press, Move, Release };
/// "press", "move" or "release", as timelines write them.
const char* mousePhaseName(MousePhase phase);

/// Where a timeline's mouse events go: the pointer routing of a window or of a headless run,
/// with the screen as it stands when the event is due.
class ScreenPointer {
 public:
  virtual ~ScreenPointer() = default;
  virtual PointerRouter& router() = 0;
  virtual PointerScene scene(EngineWorld& world) = 0;
};

struct TimelineEvent {
  double at = 0;  // seconds of run time
  std::vector<std::pair<std::string, float>> axes;
  std::vector<std::pair<std::string, bool>> buttons;
  std::vector<std::pair<std::string, bool>> keys;
  bool setsTilt = false;
  Vec3 tilt;
  bool setsTouches = false;
  std::vector<Touch> touches;
  std::string click;  // object name or path
  bool sendsMessage = false;
  ObjectMessage message;
  enum class PointerPhase { None, Down, Drag, Up };
  PointerPhase pointerPhase = PointerPhase::None;  // a pointer event on a UI object
  std::string pointerTarget;                       // object name or path
  Vec2 pointerPosition;                            // screen pixels
  std::string typeField;                           // a text field's object name or path
  std::string typeText;                            // typed at the end of its text
  MousePhase mousePhase = MousePhase::None;        // the mouse on the screen, routed by position
  std::array<double, 2> mousePosition{};           // in screen sizes (0 to 1), origin bottom-left
  std::string mouseObject;  // path of the element pressed or let go over; empty for none
};

class InputTimeline {
 public:
  /// Reads a timeline; on bad data returns false with an error naming the event and key.
  /// Key names are taken in any case. What can still be played but is likely a mistake (an
  /// axis, button or key the game does not know, events out of time order) is kept in
  /// warnings().
  bool read(const nlohmann::json& data, std::string& error);
  bool readFile(const std::string& path, std::string& error);

  /// Applies every event due by `runTime` that has not been applied yet, in time order,
  /// telling `recorder` of each when there is one. Mouse events go to `pointer`; without one
  /// they are skipped with a warning.
  void applyDue(double runTime, EngineWorld& world, TimelineRecorder* recorder = nullptr,
                ScreenPointer* pointer = nullptr);
  size_t size() const { return events_.size(); }
  const std::vector<TimelineEvent>& events() const { return events_; }
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  void pointer(const TimelineEvent& ev, EngineWorld& world);
  void type(const TimelineEvent& ev, EngineWorld& world);
  void mouse(const TimelineEvent& ev, EngineWorld& world, ScreenPointer& pointer);

  std::vector<TimelineEvent> events_;
  std::vector<std::string> warnings_;
  size_t next_ = 0;
  Vec2 pressPosition_;         // where the last pointer press began
  bool mouseSkipped_ = false;  // mouse events met without a screen, already warned of
};

}  // namespace jr
