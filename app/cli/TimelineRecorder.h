// Records what a player did as an input timeline that `jetroad run --input` plays back: the
// axes and buttons as they stood before each frame, key changes, clicks and the mouse's
// presses, drags and releases as they happened, and what a played timeline did.
#pragma once

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/cli/InputTimeline.h"
#include "core/Input.h"

namespace jr {

class TimelineRecorder {
 public:
  /// A key went down or up; `at` is the run time of the next frame, in seconds.
  void key(double at, const std::string& name, bool held);
  /// A press and release on `path` clicked it.
  void click(double at, const std::string& path);
  /// The mouse was pressed, moved while held, or let go at `point` of a screen of `screen`
  /// pixels (origin bottom-left) over the element at `path` ("" for none; a move names none).
  /// Replayed through the pointer routing, this also brings back the touch it showed.
  void mouse(double at, MousePhase phase, Vec2 point, Vec2 screen, const std::string& path);
  /// Keys, clicks, touches, mouse events and messages of a played timeline's event (its axes
  /// and buttons show in the input that frame() sees).
  void played(double at, const TimelineEvent& event);
  /// The input as the next frame will read it: the axes and buttons that changed since the
  /// last frame are kept. Touches are not: they come from the mouse or a played timeline,
  /// both recorded as they happen.
  void frame(double at, const Input& input);

  const std::vector<nlohmann::json>& events() const { return events_; }
  /// The timeline as JSON text, one event a line.
  std::string text() const;
  bool write(const std::filesystem::path& file, std::string& error) const;

 private:
  void mouse(double at, MousePhase phase, const std::array<double, 2>& position,
             const std::string& path);

  std::vector<nlohmann::json> events_;
  std::vector<float> axes_ = std::vector<float>(std::size(kAxisNames), 0.0f);
  std::vector<bool> buttons_ = std::vector<bool>(std::size(kButtonNames), false);
};

}  // namespace jr
