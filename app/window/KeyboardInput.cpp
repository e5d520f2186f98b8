// Keyboard to key names, axes and buttons.
#include "app/window/KeyboardInput.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <cctype>
#include <iterator>

#include "core/Input.h"
#include "core/MathHelpers.h"

namespace jr {

namespace {

// Turns key events into named keys, buttons and ramped axes. keyChanged records held keys and
// reports names and buttons at once, while axes move only in updateAxes, once per frame, from the
// same held keys. One key may have several rows, so lookups walk the whole table instead of
// stopping at the first match for a key. releaseAll empties the held lists and leaves the axes to
// ramp back through later updateAxes calls.
constexpr KeyBinding kKeyBindings[] = {
    {SDLK_LEFT, "Horizontal", -1}, {SDLK_a, "Horizontal", -1}, {SDLK_RIGHT, "Horizontal", 1},
    {SDLK_d, "Horizontal", 1},     {SDLK_UP, "Vertical", 1},   {SDLK_w, "Vertical", 1},
    {SDLK_DOWN, "Vertical", -1},   {SDLK_s, "Vertical", -1},   {SDLK_UP, "Lift", 1},
    {SDLK_DOWN, "Lift", -1},       {SDLK_w, "Thrust", 1},      {SDLK_s, "Thrust", -1},
    {SDLK_SPACE, "Jump", 0},       {SDLK_LCTRL, "Fire1", 0},   {SDLK_f, "Wings", 0},
    {SDLK_b, "Boost", 0},          {SDLK_r, "Reset", 0},
};

bool bound(SDL_Keycode key) {
  return std::any_of(std::begin(kKeyBindings), std::end(kKeyBindings),
                     [&](const KeyBinding& b) { return b.key == key; });
}

// An unknown name gives the size of kAxisNames, which axisValue turns into 0.
size_t axisIndex(std::string_view name) {
  return static_cast<size_t>(std::find(std::begin(kAxisNames), std::end(kAxisNames), name) -
                             std::begin(kAxisNames));
}

}  // namespace

std::span<const KeyBinding> keyBindings() { return kKeyBindings; }

std::vector<std::string> keysFor(std::string_view input, int sign) {
  std::vector<std::string> keys;
  for (const KeyBinding& b : kKeyBindings)
    if (b.input == input && b.sign == sign) keys.push_back(keyNameOf(b.key));
  return keys;
}

std::string keyNameOf(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  // tolower is undefined for negative values, which bytes beyond ASCII can be as plain char; hence
  // the cast.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// From 0.5 towards -1 over 0.1 s, the signs differ, so it restarts at 0 and reaches -0.3. Towards
// 0 there is no jump: 0.5 eases to 0.2.
float rampAxis(float current, float target, float seconds) {
  if (target != 0 && current * target < 0) current = 0;
  return MoveTowards(current, target, kAxisRampPerSecond * seconds);
}

bool KeyboardInput::held(std::string_view input, int sign) const {
  for (const KeyBinding& b : kKeyBindings)
    if (b.input == input && b.sign == sign &&
        std::find(heldBound_.begin(), heldBound_.end(), b.key) != heldBound_.end())
      return true;
  return false;
}

void KeyboardInput::keyChanged(SDL_Keycode key, bool down, Input& input) {
  if (bound(key)) {
    // Erasing before adding keeps a key in the list at most once, so a single release removes it.
    // The list must be current before held is asked below.
    std::erase(heldBound_, key);
    if (down) heldBound_.push_back(key);
    // A button stays held while any of its keys is.
    for (const KeyBinding& b : kKeyBindings)
      if (b.key == key && b.sign == 0) input.setButton(b.input, held(b.input, 0));
  }
  std::string name = keyNameOf(key);
  if (name.empty()) return;
  // Bound keys get here too: a key with a binding is still readable by its name.
  input.setKey(name, down);
  std::erase(heldKeys_, name);
  if (down) heldKeys_.push_back(std::move(name));
}

void KeyboardInput::updateAxes(float seconds, Input& input) {
  axes_.resize(std::size(kAxisNames), 0.0f);
  for (size_t i = 0; i < std::size(kAxisNames); ++i) {
    const std::string_view name = kAxisNames[i];
    bool any = false;
    for (const KeyBinding& b : kKeyBindings) any = any || (b.input == name && b.sign != 0);
    if (!any) continue;  // an axis no key drives is left to the other front ends
    // Opposite keys held together cancel out: 1 - 1 gives a target of 0.
    const float target = static_cast<float>(held(name, 1)) - static_cast<float>(held(name, -1));
    axes_[i] = rampAxis(axes_[i], target, seconds);
    input.setAxis(name, axes_[i]);
  }
}

float KeyboardInput::axisValue(std::string_view name) const {
  const size_t i = axisIndex(name);
  return i < axes_.size() ? axes_[i] : 0.0f;
}

// Opposite keys held together still count as steering, although their axis rests at 0.
bool KeyboardInput::steering() const {
  for (SDL_Keycode key : heldBound_)
    for (const KeyBinding& b : kKeyBindings)
      if (b.key == key && b.sign != 0) return true;
  return std::any_of(axes_.begin(), axes_.end(), [](float v) { return v != 0; });
}

void KeyboardInput::releaseAll(Input& input) {
  std::vector<SDL_Keycode> wasHeld;
  // Emptying the list first means the next updateAxes finds no key held and aims each driven axis
  // at 0.
  wasHeld.swap(heldBound_);
  for (SDL_Keycode key : wasHeld)
    for (const KeyBinding& b : kKeyBindings)
      if (b.key == key && b.sign == 0) input.setButton(b.input, false);
  for (const std::string& name : heldKeys_) input.setKey(name, false);
  heldKeys_.clear();
}

}  // namespace jr
