// `jetroad play`: the game in a desktop window. A PlaySession owns the window, the world and
// the renderers; runPlay drives it in real time, or for a fixed number of frames at a fixed
// frame time with a screenshot of the last.
#pragma once

#include <SDL_events.h>

#include <memory>
#include <string>

#include "app/window/ImageFile.h"
#include "app/window/PlayOptions.h"
#include "core/SceneObject.h"
#include "core/Vec.h"

namespace jr {

class EngineWorld;
class Inspector;
class TextCache;
class TimelineRecorder;
class UiLayout;
class Window;
struct CameraView;

class PlaySession {
 public:
  /// An empty assets folder or scene is found as `jetroad run` finds them.
  explicit PlaySession(PlayOptions options);
  ~PlaySession();

  /// Opens the window and starts the scene. False with `error` saying what failed.
  bool start(std::string& error);

  /// Handles every event waiting in SDL's queue.
  void pumpEvents();
  void handleEvent(const SDL_Event& event);
  /// One frame of `seconds` of real time: input in, the world's frame, the drawing.
  void frame(float seconds);
  void present();

  /// The window was closed or the game asked to quit.
  bool finished() const;
  ImageFile readFrame() const;
  /// Screen size in pixels, as the world sees it.
  Vec2 screenSize() const;

  EngineWorld& world();
  Window& window();
  /// The F1 inspector over the window.
  Inspector& inspector();
  /// The camera drawn last in the latest frame.
  const CameraView& topView() const;
  /// The text the window draws with; it can list what each frame drew.
  TextCache& text();
  /// The retained interface as the latest frame laid it out on the screen.
  const UiLayout& layout() const;
  /// What --record is writing; null without it.
  const TimelineRecorder* recorder() const;

 private:
  /// SDL's text input on while a field or the inspector takes text, off otherwise.
  void updateTextInput();
  /// Puts the caret of `field` (just given the keyboard) nearest to `x`, screen pixels.
  void placeCaret(SceneObject field, float x);
  /// Tells SDL where the caret is, for the input method's window.
  void placeTextInput();

  struct Parts;
  PlayOptions options_;
  std::unique_ptr<Parts> parts_;
};

/// Runs `jetroad play` with resolved options; the process exit code.
int runPlay(const PlayOptions& options);

}  // namespace jr
