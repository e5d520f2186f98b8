/*
 * Collects input as JSON events in memory, in the order of the calls, and turns them into timeline
 * text on request. Key, click and mouse calls append one event each; frame() appends at most one,
 * holding just the axes and buttons that differ from its previous call; played() splits one
 * timeline event into separate ones with the same time. text() renders the list and write() saves
 * that text, and neither changes what is recorded.
 */
#include "app/cli/TimelineRecorder.h"

#include <algorithm>
#include <fstream>

namespace jr {

namespace {

const char* phaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return "began";
    case TouchPhase::Moved:
      return "moved";
    case TouchPhase::Stationary:
      return "stationary";
    case TouchPhase::Ended:
      return "ended";
    case TouchPhase::Canceled:
      return "canceled";
  }
  return "began";
}

// An event starts with its time and nothing else; frame() relies on this to notice that it has
// added nothing.
nlohmann::json eventAt(double at) { return nlohmann::json{{"at", at}}; }

}  // namespace

void TimelineRecorder::key(double at, const std::string& name, bool held) {
  nlohmann::json event = eventAt(at);
  event["key"][name] = held;
  events_.push_back(std::move(event));
}

void TimelineRecorder::click(double at, const std::string& path) {
  nlohmann::json event = eventAt(at);
  event["click"] = path;
  events_.push_back(std::move(event));
}

void TimelineRecorder::mouse(double at, MousePhase phase, Vec2 point, Vec2 screen,
                             const std::string& path) {
  // In doubles, so that the replay lands on the very pixel on a screen of the same size.
  auto share = [](float along, float size) {
    // A point outside the screen moves to the nearest edge, and a size of zero gives 0 instead of
    // a division by zero. An x of 320 on a screen 1280 wide becomes 0.25.
    return size > 0 ? std::clamp(along / double(size), 0.0, 1.0) : 0.0;
  };
  mouse(at, phase, {share(point.x, screen.x), share(point.y, screen.y)}, path);
}

void TimelineRecorder::mouse(double at, MousePhase phase, const std::array<double, 2>& position,
                             const std::string& path) {
  nlohmann::json event = eventAt(at);
  event["mouse"] = {{"phase", mousePhaseName(phase)}, {"position", {position[0], position[1]}}};
  if (!path.empty()) event["mouse"]["object"] = path;
  events_.push_back(std::move(event));
}

void TimelineRecorder::played(double at, const TimelineEvent& played) {
  // In the order the timeline applies them.
  for (const auto& [name, held] : played.keys) key(at, name, held);
  if (played.setsTilt) {
    nlohmann::json event = eventAt(at);
    event["tilt"] = {played.tilt.x, played.tilt.y, played.tilt.z};
    events_.push_back(std::move(event));
  }
  // The flag decides, not the length of the list, so an event that sets no touches at all is kept
  // as an empty array.
  if (played.setsTouches) {
    nlohmann::json touches = nlohmann::json::array();
    for (const Touch& t : played.touches)
      touches.push_back({{"fingerId", t.fingerId},
                         {"position", {t.position.x, t.position.y}},
                         {"delta", {t.deltaPosition.x, t.deltaPosition.y}},
                         {"phase", phaseName(t.phase)}});
    nlohmann::json event = eventAt(at);
    event["touches"] = std::move(touches);
    events_.push_back(std::move(event));
  }
  if (!played.click.empty()) click(at, played.click);
  if (played.sendsMessage) {
    nlohmann::json event = eventAt(at);
    event["message"] = {{"object", played.message.objectName},
                        {"operation", played.message.operation},
                        {"argument", played.message.argument}};
    events_.push_back(std::move(event));
  }
  if (played.pointerPhase != TimelineEvent::PointerPhase::None) {
    using Phase = TimelineEvent::PointerPhase;
    nlohmann::json event = eventAt(at);
    event["pointer"] = {{"object", played.pointerTarget},
                        {"phase", played.pointerPhase == Phase::Down   ? "down"
                                  : played.pointerPhase == Phase::Drag ? "drag"
                                                                       : "up"},
                        {"position", {played.pointerPosition.x, played.pointerPosition.y}}};
    events_.push_back(std::move(event));
  }
  if (!played.typeField.empty()) {
    nlohmann::json event = eventAt(at);
    event["type"] = {{"field", played.typeField}, {"text", played.typeText}};
    events_.push_back(std::move(event));
  }
  if (played.mousePhase != MousePhase::None)
    mouse(at, played.mousePhase, played.mousePosition, played.mouseObject);
}

void TimelineRecorder::frame(double at, const Input& input) {
  nlohmann::json event = eventAt(at);
  // The remembered values start at zero and false, so the first call records only what is already
  // pushed or held. Storing each new value as it is written means an axis reading 0, 1, 1, 0 over
  // four frames gives two events, at the second and the fourth.
  for (size_t i = 0; i < axes_.size(); ++i) {
    const float value = input.axis(kAxisNames[i]);
    if (value != axes_[i]) event["axis"][std::string(kAxisNames[i])] = axes_[i] = value;
  }
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const bool held = input.button(kButtonNames[i]);
    if (held != buttons_[i]) {
      event["button"][std::string(kButtonNames[i])] = held;
      buttons_[i] = held;
    }
  }
  // size() counts the top-level keys, and "at" alone makes 1, so a frame without changes adds no
  // event.
  if (event.size() > 1) events_.push_back(std::move(event));
}

std::string TimelineRecorder::text() const {
  std::string out = "{\"events\": [\n";
  // The last event ends without a comma, as JSON requires; with no events the list is empty but
  // still valid.
  for (size_t i = 0; i < events_.size(); ++i)
    out += "  " + events_[i].dump() + (i + 1 < events_.size() ? ",\n" : "\n");
  return out + "]}\n";
}

bool TimelineRecorder::write(const std::filesystem::path& file, std::string& error) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  // flush() pushes the buffered text out now, so a failure such as a full disk is reported here
  // and not lost when the stream closes. A file that could not be opened fails at the write before
  // it.
  if (!(out << text()) || !out.flush()) {
    error = "cannot write the recorded timeline to " + file.string();
    return false;
  }
  return true;
}

}  // namespace jr
