// The game in the browser page: the same world, scripts, renderers, layout, pointer routing,
// keyboard axes and mixer as the desktop window, fed by the page's events (html5.h) and
// drawn into its WebGL 2 canvas once per animation frame.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/window/PlayOptions.h"

namespace jr {

class EngineWorld;

class WebSession {
 public:
  explicit WebSession(PlayOptions options);
  ~WebSession();
  WebSession(const WebSession&) = delete;
  WebSession& operator=(const WebSession&) = delete;

  /// Opens the canvas's GL context, builds the world and starts the scene; false with
  /// `error` saying what failed.
  bool start(std::string& error);
  /// One frame of `seconds` (the fixed frame time when --frames or --input is given):
  /// input, the world's frame, then, when `draw`, drawing and sound.
  void frame(float seconds, bool draw);
  /// Draws the world as it stands and plays the sound of `seconds` (the frame just run).
  void draw(float seconds);
  /// True when frames run at the fixed frame time rather than in real time: a played
  /// timeline or --frames.
  bool fixedTime() const { return options_.fixedFrames() || !options_.inputFile.empty(); }
  float fixedFrameTime() const { return options_.fixedFrameTime; }
  /// The game quit, a played mission ended a second after it was won, or --frames ran.
  bool finished() const;
  /// The summary line `jetroad run --progress` ends with, for a played mission.
  std::string progressSummary();
  EngineWorld& world();
  /// Where the first shown interface element named `name` was last drawn, in the page's CSS
  /// pixels from the canvas's top left ({x, y, width, height}); nullopt when none is.
  std::optional<std::array<double, 4>> elementOnPage(std::string_view name) const;

  struct Parts;

 private:
  void listen();
  void resizeToCanvas();

  PlayOptions options_;
  std::unique_ptr<Parts> parts_;
};

}  // namespace jr
