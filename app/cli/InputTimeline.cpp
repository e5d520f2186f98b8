/*
 * Turns a JSON timeline into timed input events and plays them into a world as run time passes.
 * read checks the document event by event, keeps no events of a timeline with a bad one, and sorts
 * the rest by time. applyDue then moves the cursor next_ forward with the run time, so an event is
 * applied once until a new read starts over. One event may carry several kinds of input: input
 * state is set first, then the click, message, pointer event, typing and mouse follow. Mouse
 * events need a ScreenPointer, which supplies the router and the current scene.
 */
#include "app/cli/InputTimeline.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "app/cli/TimelineRecorder.h"
#include "core/JsonText.h"
#include "engine/ui/TextFieldEditing.h"
#include "engine/world/EngineWorld.h"

namespace jr {

// readMouse accepts exactly the words for press, move and release, so changing one here changes
// what timeline files may say. "none" is refused there.
const char* mousePhaseName(MousePhase phase) {
  switch (phase) {
    case MousePhase::Press:
      return "press";
    case MousePhase::Move:
      return "move";
    case MousePhase::Release:
      return "release";
    case MousePhase::None:
      break;
  }
  return "none";
}

namespace {

using Json = nlohmann::json;

bool readPhase(const Json& j, TouchPhase& phase) {
  static const std::pair<const char*, TouchPhase> names[] = {{"began", TouchPhase::Began},
                                                             {"moved", TouchPhase::Moved},
                                                             {"stationary", TouchPhase::Stationary},
                                                             {"ended", TouchPhase::Ended},
                                                             {"canceled", TouchPhase::Canceled}};
  if (!j.is_string()) return false;
  for (auto& [name, value] : names)
    if (j.get<std::string>() == name) {
      phase = value;
      return true;
    }
  return false;
}

// Wants exactly n numbers, and out must have room for them. On failure the first elements may
// already be overwritten: [1, "a"] stores 1 and returns false.
bool readVec(const Json& j, size_t n, float* out) {
  if (!j.is_array() || j.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

template <size_t N>
std::string listOf(const std::string_view (&names)[N]) {
  std::string out;
  for (std::string_view name : names) out += (out.empty() ? "" : ", ") + std::string(name);
  return out;
}

bool readMouse(const Json& value, TimelineEvent& ev, std::string& error) {
  // In returns of this form the assignment binds tighter than the comma, so error is filled first
  // and false is what is returned.
  if (!value.is_object() || !value.contains("phase") || !value.contains("position"))
    return error = "\"mouse\" needs a \"phase\" and a \"position\": [x, y]", false;
  for (auto& [key, v] : value.items()) {
    if (key == "phase") {
      // Relies on ev arriving with phase None: when no word matches, None is still there and is
      // reported.
      for (MousePhase phase : {MousePhase::Press, MousePhase::Move, MousePhase::Release})
        if (v.is_string() && v.get<std::string>() == mousePhaseName(phase)) ev.mousePhase = phase;
      if (ev.mousePhase == MousePhase::None)
        return error = "a mouse's \"phase\" is not press, move or release", false;
    } else if (key == "position") {
      // Both edges count as on the screen, so 0 and 1 pass and 1.01 is refused. The fractions are
      // kept here and become pixels in mouse(), with the screen size of that moment.
      auto inScreen = [](const Json& n) {
        return n.is_number() && n.get<double>() >= 0 && n.get<double>() <= 1;
      };
      if (!v.is_array() || v.size() != 2 || !inScreen(v[0]) || !inScreen(v[1]))
        return error =
                   "a mouse's \"position\" is not [x, y] in screen sizes (0 to 1 from the "
                   "bottom-left corner): " +
                   v.dump(),
               false;
      ev.mousePosition = {v[0].get<double>(), v[1].get<double>()};
    } else if (key == "object") {
      // An empty object is allowed and means that no element was recorded; testing for it first
      // also keeps front() from an empty string.
      if (!v.is_string() || (!v.get<std::string>().empty() && v.get<std::string>().front() != '/'))
        return error =
                   "a mouse's \"object\" is not an object path (\"/Canvas/Button\"): " + v.dump(),
               false;
      ev.mouseObject = v.get<std::string>();
    } else {
      return error = "a mouse has no key \"" + key + "\" (phase, position, object)", false;
    }
  }
  return true;
}

// Fills ev from the keys of e and stops at the first bad one, leaving ev half filled for read to
// discard. ev must be new, because axes, buttons, keys and touches are appended. An event without
// "at" stays at time 0.
bool readEvent(const Json& e, TimelineEvent& ev, std::string& error) {
  if (!e.is_object()) {
    error = "an event is not an object";
    return false;
  }
  for (auto& [key, value] : e.items()) {
    if (key == "at") {
      if (!value.is_number() || value.get<double>() < 0) {
        error = "\"at\" is not a time in seconds";
        return false;
      }
      ev.at = value.get<double>();
    } else if (key == "axis") {
      if (!value.is_object()) return error = "\"axis\" is not an object of numbers", false;
      for (auto& [name, v] : value.items()) {
        if (!v.is_number()) return error = "axis \"" + name + "\" is not a number", false;
        ev.axes.emplace_back(name, v.get<float>());
      }
    } else if (key == "button" || key == "key") {
      if (!value.is_object()) return error = "\"" + key + "\" is not an object of booleans", false;
      for (auto& [name, v] : value.items()) {
        if (!v.is_boolean()) return error = key + " \"" + name + "\" is not true or false", false;
        if (key == "button") {
          ev.buttons.emplace_back(name, v.get<bool>());
        } else {
          // "Left Ctrl" becomes "left ctrl", while button and axis names keep their case. The cast
          // to unsigned char is needed because tolower is undefined for negative values other than
          // EOF.
          std::string lower = name;
          for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
          ev.keys.emplace_back(std::move(lower), v.get<bool>());
        }
      }
    } else if (key == "tilt") {
      float t[3];
      if (!readVec(value, 3, t)) return error = "\"tilt\" is not [x, y, z]", false;
      ev.setsTilt = true;
      ev.tilt = {t[0], t[1], t[2]};
    } else if (key == "touches") {
      if (!value.is_array()) return error = "\"touches\" is not an array", false;
      // The flag tells an empty array from no "touches" key at all: with [] applyDue still passes
      // an empty list to setTouches.
      ev.setsTouches = true;
      for (auto& t : value) {
        Touch touch;
        float p[2];
        if (!t.is_object() || !t.contains("position") || !readVec(t["position"], 2, p))
          return error = "a touch needs \"position\": [x, y]", false;
        touch.position = {p[0], p[1]};
        if (t.contains("fingerId")) {
          if (!t["fingerId"].is_number_integer())
            return error = "a touch's \"fingerId\" is not an integer", false;
          touch.fingerId = t["fingerId"].get<int>();
        }
        if (t.contains("delta") && readVec(t["delta"], 2, p)) touch.deltaPosition = {p[0], p[1]};
        if (t.contains("phase") && !readPhase(t["phase"], touch.phase))
          return error = "a touch's \"phase\" is not began, moved, stationary, ended or canceled",
                 false;
        ev.touches.push_back(touch);
      }
    } else if (key == "click") {
      if (!value.is_string()) return error = "\"click\" is not an object name or path", false;
      ev.click = value.get<std::string>();
    } else if (key == "message") {
      if (!value.is_object() || !value.contains("object") || !value.contains("operation") ||
          !value["object"].is_string() || !value["operation"].is_string())
        return error = "\"message\" needs \"object\" and \"operation\" strings", false;
      ev.sendsMessage = true;
      ev.message.objectName = value["object"].get<std::string>();
      ev.message.operation = value["operation"].get<std::string>();
      if (value.contains("argument")) {
        if (!value["argument"].is_string())
          return error = "a message's \"argument\" is not a string", false;
        ev.message.argument = value["argument"].get<std::string>();
      }
    } else if (key == "pointer") {
      static const std::pair<const char*, TimelineEvent::PointerPhase> phases[] = {
          {"down", TimelineEvent::PointerPhase::Down},
          {"drag", TimelineEvent::PointerPhase::Drag},
          {"up", TimelineEvent::PointerPhase::Up}};
      float p[2];
      if (!value.is_object() || !value.contains("object") || !value["object"].is_string() ||
          !value.contains("position") || !readVec(value["position"], 2, p))
        return error = "\"pointer\" needs an \"object\" and a \"position\": [x, y]", false;
      ev.pointerTarget = value["object"].get<std::string>();
      ev.pointerPosition = {p[0], p[1]};
      // Without a "phase" the event is a drag; a phase that is not a string matches no entry and
      // is refused.
      ev.pointerPhase = TimelineEvent::PointerPhase::Drag;
      if (value.contains("phase")) {
        const Json& phase = value["phase"];
        auto it =
            std::find_if(std::begin(phases), std::end(phases), [&phase](const auto& candidate) {
              return phase.is_string() && phase.get<std::string>() == candidate.first;
            });
        if (it == std::end(phases))
          return error = "a pointer's \"phase\" is not down, drag or up", false;
        ev.pointerPhase = it->second;
      }
    } else if (key == "type") {
      // The field name must not be empty, because an empty typeField is how applyDue knows that
      // there is nothing to type. An empty text is accepted.
      if (!value.is_object() || !value.contains("field") || !value["field"].is_string() ||
          !value.contains("text") || !value["text"].is_string() ||
          value["field"].get<std::string>().empty())
        return error = "\"type\" needs a \"field\" (object name or path) and a \"text\"", false;
      ev.typeField = value["field"].get<std::string>();
      ev.typeText = value["text"].get<std::string>();
    } else if (key == "mouse") {
      if (!readMouse(value, ev, error)) return false;
    } else {
      error = "unknown key \"" + key + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace

bool InputTimeline::read(const Json& data, std::string& error) {
  // Cleared before the first check, so after a failed read there are no events left and applyDue
  // does nothing.
  events_.clear();
  warnings_.clear();
  next_ = 0;
  mouseSkipped_ = false;
  if (!data.is_object() || !data.contains("events") || !data["events"].is_array()) {
    error = "a timeline is an object with an \"events\" array";
    return false;
  }
  const Json& events = data["events"];
  // The highest time so far, not the previous one: with events at 1, 3, 2 and 2.5 s, the last two
  // are both warned of against 3.
  double latest = 0;
  for (size_t i = 0; i < events.size(); ++i) {
    TimelineEvent ev;
    std::string why;
    if (!readEvent(events[i], ev, why)) {
      error = "events[" + std::to_string(i) + "]: " + why;
      events_.clear();
      return false;
    }
    const std::string where = "events[" + std::to_string(i) + "]: ";
    for (const auto& [name, value] : ev.axes)
      if (std::find(std::begin(kAxisNames), std::end(kAxisNames), name) == std::end(kAxisNames))
        warnings_.push_back(where + "no axis \"" + name + "\" (axes: " + listOf(kAxisNames) + ")");
    for (const auto& [name, value] : ev.buttons)
      if (std::find(std::begin(kButtonNames), std::end(kButtonNames), name) ==
          std::end(kButtonNames))
        warnings_.push_back(where + "no button \"" + name + "\" (buttons: " + listOf(kButtonNames) +
                            ")");
    for (const auto& [name, value] : ev.keys)
      if (!isKeyName(name))
        warnings_.push_back(where + "no key \"" + name +
                            "\" (keys: a-z, 0-9, f1-f12, escape, space, left, left ctrl, ...)");
    if (ev.at < latest)
      warnings_.push_back(where + "at " + Json(ev.at).dump() + " s comes after an event at " +
                          Json(latest).dump() + " s; events are played in time order");
    latest = std::max(latest, ev.at);
    events_.push_back(std::move(ev));
  }
  // The sort must be stable so that events with equal times keep their file order, such as a press
  // and a release both at 2 s. applyDue stops at the first event not yet due and depends on this
  // order.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const TimelineEvent& a, const TimelineEvent& b) { return a.at < b.at; });
  return true;
}

bool InputTimeline::readFile(const std::string& path, std::string& error) {
  Json data;
  if (!parseJsonFile(path, data, error)) return false;
  if (!read(data, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

void InputTimeline::pointer(const TimelineEvent& ev, EngineWorld& world) {
  SceneObject target = ev.pointerTarget.front() == '/' ? world.findByPath(ev.pointerTarget)
                                                       : world.find(ev.pointerTarget);
  if (!target) {
    world.log().warning("timeline: no object \"" + ev.pointerTarget + "\" for a pointer event");
    return;
  }
  // Kept across calls so that later drags and the release carry where the press began: down at
  // (100, 200), then drag at (150, 200), gives position (150, 200) with pressPosition (100, 200).
  // A down on a missing object has returned above and leaves the old value.
  if (ev.pointerPhase == TimelineEvent::PointerPhase::Down) pressPosition_ = ev.pointerPosition;
  PointerEvent event;
  event.position = ev.pointerPosition;
  event.pressPosition = pressPosition_;
  switch (ev.pointerPhase) {
    case TimelineEvent::PointerPhase::Down:
      world.pointerDown(target, event);
      break;
    case TimelineEvent::PointerPhase::Drag:
      world.pointerDrag(target, event);
      break;
    case TimelineEvent::PointerPhase::Up:
      world.pointerUp(target, event);
      break;
    case TimelineEvent::PointerPhase::None:
      break;
  }
}

void InputTimeline::mouse(const TimelineEvent& ev, EngineWorld& world, ScreenPointer& pointer) {
  // One scene serves both the pixel conversion and the hit test, so they agree on the screen: 0.5
  // across a width of 1280 is pixel 640.
  const PointerScene scene = pointer.scene(world);
  const Vec2 point{static_cast<float>(ev.mousePosition[0] * scene.screenSize.x),
                   static_cast<float>(ev.mousePosition[1] * scene.screenSize.y)};
  // By position, as the window routes it; where the screen differs from the recording's and
  // the point lands elsewhere, the recorded element still gets it.
  auto aimed = [&]() {
    // There are three outcomes. The element under the point is used when none was recorded or it
    // is the recorded one. The recorded one is used when the point lands elsewhere. When the
    // recorded one no longer exists, it is again whatever lies under the point, possibly nothing.
    // The last two log a warning.
    SceneObject hit = PointerRouter::targetAt(world, scene, point);
    if (ev.mouseObject.empty() || (hit && hit.path() == ev.mouseObject)) return hit;
    SceneObject recorded = world.findByPath(ev.mouseObject);
    const std::string what = std::string("timeline: the mouse ") + mousePhaseName(ev.mousePhase);
    if (!recorded) {
      world.log().warning(what + " was on " + ev.mouseObject + ", which is not there now");
      return hit;
    }
    world.log().warning(what + " lands on " + (hit ? hit.path() : std::string("nothing")) +
                        ", not on " + ev.mouseObject + "; it goes to " + ev.mouseObject);
    return recorded;
  };
  PointerRouter& router = pointer.router();
  switch (ev.mousePhase) {
    case MousePhase::Press:
      router.pressOn(world, aimed(), point);
      break;
    case MousePhase::Move:
      router.move(world, point);
      break;
    case MousePhase::Release:
      // With nothing held there is nothing to let go, and skipping aimed also avoids its warnings.
      if (router.held()) router.releaseOver(world, scene, aimed(), point);
      break;
    case MousePhase::None:
      break;
  }
}

void InputTimeline::applyDue(double runTime, EngineWorld& world, TimelineRecorder* recorder,
                             ScreenPointer* pointer) {
  // A window counts its run time in single-precision frame times (1/60 s is 5e-8 too long as
  // a float), so an event it recorded at frame N is due at frame N here too.
  const double due = runTime + 1e-9 + runTime * 1e-7;
  // At 10 s, frame 600 at 60 per second, float frame times are about 5.2e-7 s ahead; the slack is
  // about 1.0e-6 s, enough to cover that and far less than a frame. Several events due since the
  // last call are all applied now, before the same frame.
  while (next_ < events_.size() && events_[next_].at <= due) {
    const TimelineEvent& ev = events_[next_++];
    // The recorder gets the time of playing, which can be later than ev.at, and hears of the event
    // before it acts on the world.
    if (recorder) recorder->played(runTime, ev);
    Input& input = world.input();
    for (auto& [name, value] : ev.axes) input.setAxis(name, value);
    for (auto& [name, held] : ev.buttons) input.setButton(name, held);
    for (auto& [name, held] : ev.keys) input.setKey(name, held);
    if (ev.setsTilt) input.setTilt(ev.tilt);
    if (ev.setsTouches) input.setTouches(ev.touches);
    if (!ev.click.empty()) {
      SceneObject target =
          ev.click.front() == '/' ? world.findByPath(ev.click) : world.find(ev.click);
      if (target)
        world.click(target);
      else
        world.log().warning("timeline: no object \"" + ev.click + "\" to click");
    }
    if (ev.sendsMessage) world.deliver(ev.message);
    if (ev.pointerPhase != TimelineEvent::PointerPhase::None) this->pointer(ev, world);
    if (!ev.typeField.empty()) type(ev, world);
    if (ev.mousePhase != MousePhase::None) {
      if (pointer) {
        mouse(ev, world, *pointer);
      } else if (!mouseSkipped_) {
        // Set so that a timeline full of mouse moves warns once; read clears it. The other parts
        // of such an event have already been applied.
        mouseSkipped_ = true;
        world.log().warning("timeline: mouse events are played only on a screen; skipped");
      }
    }
  }
}

void InputTimeline::type(const TimelineEvent& ev, EngineWorld& world) {
  SceneObject target =
      ev.typeField.front() == '/' ? world.findByPath(ev.typeField) : world.find(ev.typeField);
  // A missing object gives an empty field, so the check below covers it together with fields that
  // are not interactable or not active.
  UiTextField field = target ? target.textField() : UiTextField();
  if (!field || !field->interactable || !target.activeInHierarchy()) {
    world.log().warning("timeline: no text field \"" + ev.typeField + "\" to type into");
    return;
  }
  // As a click on the field and the keys typed: at the end of what it holds, by its rules.
  field->caret = utf8Length(field->text);
  insertText(*field.state(), ev.typeText);
}

}  // namespace jr
