// Records what a player did as an input timeline that `jetroad run --input` plays back: the
// axes, buttons and touches as they stood before each frame, key changes and clicks as they
// happened, and the messages a played timeline sent.
#pragma once

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Input.h"

namespace jr {

struct TimelineEvent;

class TimelineRecorder {
 public:
  /// A key went down or up; `at` is the run time of the next frame, in seconds.
  void key(double at, const std::string& name, bool held);
  /// A press and release on `path` clicked it.
  void click(double at, const std::string& path);
  /// Keys, clicks and messages of a played timeline's event (its axes, buttons and touches
  /// show in the input that frame() sees).
  void played(double at, const TimelineEvent& event);
  /// The input as the next frame will read it: what changed since the last frame is kept.
  void frame(double at, const Input& input);

  const std::vector<nlohmann::json>& events() const { return events_; }
  /// The timeline as JSON text, one event a line.
  std::string text() const;
  bool write(const std::filesystem::path& file, std::string& error) const;

 private:
  std::vector<nlohmann::json> events_;
  std::vector<float> axes_ = std::vector<float>(std::size(kAxisNames), 0.0f);
  std::vector<bool> buttons_ = std::vector<bool>(std::size(kButtonNames), false);
  nlohmann::json touches_ = nlohmann::json::array();
};

}  // namespace jr
