// Input state: held, went-down and went-up flags per name, touches and tilt.
#include "core/Input.h"

#include <algorithm>

namespace jr {
namespace {

// Returns null for a name that was never set, so each reader picks its own default. The maps'
// transparent hash and equality let `find` take the string_view without building a std::string.
template <class Map>
auto lookup(const Map& map, std::string_view name) -> const typename Map::mapped_type* {
  auto it = map.find(name);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

bool isKeyName(std::string_view name) {
  static constexpr std::string_view kNamed[] = {
      "escape",      "space",    "return",    "tab",       "backspace",  "delete",
      "insert",      "home",     "end",       "pageup",    "pagedown",   "left",
      "right",       "up",       "down",      "left ctrl", "right ctrl", "left shift",
      "right shift", "left alt", "right alt", "capslock",  "-",          "=",
      "[",           "]",        "\\",        ";",         "'",          "`",
      ",",           ".",        "/"};
  if (name.size() == 1 &&
      ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
    return true;
  // Function keys f1 to f12: "f12" builds n = 1, then 12, and passes, while "f13" and "f0" fail
  // the range check. A lone "f" has already matched as a letter above.
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
    int n = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return false;
      n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= 12;
  }
  return std::find(std::begin(kNamed), std::end(kNamed), name) != std::end(kNamed);
}

// An axis that was never set reads 0, and the stored value comes back unclamped.
float Input::axis(std::string_view name) const {
  const float* v = lookup(axes_, name);
  return v ? *v : 0.0f;
}

bool Input::button(std::string_view name) const {
  const Held* h = lookup(buttons_, name);
  return h && h->held;
}

// Stays true until endFrame() even if the button is released in the same frame, since a release
// leaves `down` standing.
bool Input::buttonDown(std::string_view name) const {
  const Held* h = lookup(buttons_, name);
  return h && h->down;
}

bool Input::key(std::string_view name) const {
  const Held* h = lookup(keys_, name);
  return h && h->held;
}

bool Input::keyDown(std::string_view name) const {
  const Held* h = lookup(keys_, name);
  return h && h->down;
}

bool Input::keyUp(std::string_view name) const {
  const Held* h = lookup(keys_, name);
  return h && h->up;
}

void Input::setAxis(std::string_view name, float value) {
  auto it = axes_.find(name);
  if (it == axes_.end())
    axes_.emplace(std::string(name), value);
  else
    it->second = value;
}

void Input::setButton(std::string_view name, bool held) { set(buttons_, name, held); }
void Input::setKey(std::string_view name, bool held) { set(keys_, name, held); }

// Turns a held state into edges: only a change raises a flag, and the flag stands until endFrame()
// clears it.
void Input::set(std::unordered_map<std::string, Held, Hash, std::equal_to<>>& map,
                std::string_view name, bool held) {
  auto it = map.find(name);
  // A new entry starts released, so a first call with `held` false raises no `up` flag.
  if (it == map.end()) it = map.emplace(std::string(name), Held{}).first;
  Held& h = it->second;
  // Writers may repeat the same state every frame; without this return a held key would go down
  // again each time.
  if (h.held == held) return;
  h.held = held;
  // Both flags may stand in one frame: a press and release between two frames is seen.
  (held ? h.down : h.up) = true;
}

// Must run after the frame's readers. `held` survives, so a key kept down still reads as held in
// the next frame.
void Input::endFrame() {
  for (auto& [name, h] : buttons_) h.down = h.up = false;
  for (auto& [name, h] : keys_) h.down = h.up = false;
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  // Lets a touch that is not written again count as begun for one frame only.
  for (Touch& t : touches_)
    if (t.phase == TouchPhase::Began) t.phase = TouchPhase::Stationary;
}

// Also drops touches and tilt, and held keys vanish without an `up` flag.
void Input::clear() { *this = Input{}; }

// Registering a name again keeps its current value.
void InputAxisRegistry::registerAxis(std::string_view name) {
  if (axes_.find(name) == axes_.end()) axes_.emplace(std::string(name), 0.0f);
}

bool InputAxisRegistry::hasAxis(std::string_view name) const {
  return axes_.find(name) != axes_.end();
}

void InputAxisRegistry::removeAxis(std::string_view name) {
  auto it = axes_.find(name);
  if (it != axes_.end()) axes_.erase(it);
}

// Creates a missing axis, so hasAxis() turns true even without registerAxis().
void InputAxisRegistry::setAxis(std::string_view name, float value) {
  auto it = axes_.find(name);
  if (it == axes_.end())
    axes_.emplace(std::string(name), value);
  else
    it->second = value;
}

float InputAxisRegistry::axis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

// Keeps only the held state; unlike Input, there are no down or up edges here.
void InputAxisRegistry::setButton(std::string_view name, bool held) {
  auto it = buttons_.find(name);
  if (it == buttons_.end())
    buttons_.emplace(std::string(name), held);
  else
    it->second = held;
}

bool InputAxisRegistry::button(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second;
}

void InputAxisRegistry::clear() {
  axes_.clear();
  buttons_.clear();
}

}  // namespace jr
