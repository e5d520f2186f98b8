// Keyboard to key names, axes and buttons.
#include "app/window/KeyboardInput.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <cctype>

#include "core/Input.h"
#include "core/MathHelpers.h"

namespace jr {

std::string keyNameOf(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  // The cast matters because tolower is undefined for negative values, which a plain char can hold
  // for non-ASCII bytes of SDL's UTF-8 names.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// From 0.6 towards -1 over 0.1 s, the product is negative, so current drops to 0 and then moves
// 0.3, giving -0.3. With a target of 0 there is no drop: the axis ramps down from where it is.
float rampAxis(float current, float target, float seconds) {
  if (target != 0 && current * target < 0) current = 0;
  return MoveTowards(current, target, kAxisRampPerSecond * seconds);
}

void KeyboardInput::keyChanged(SDL_Keycode key, bool down, Input& input) {
  switch (key) {
    case SDLK_LEFT:
    case SDLK_a:
      held_[Left] = down;
      break;
    case SDLK_RIGHT:
    case SDLK_d:
      held_[Right] = down;
      break;
    case SDLK_UP:
    case SDLK_w:
      held_[Up] = down;
      break;
    case SDLK_DOWN:
    case SDLK_s:
      held_[Down] = down;
      break;
    case SDLK_SPACE:
      jump_ = down;
      input.setButton("Jump", down);
      break;
    case SDLK_LCTRL:
      fire_ = down;
      input.setButton("Fire1", down);
      break;
    default:
      break;
  }
  // Keys handled in the switch reach this too, so space sets both the button "Jump" and the key
  // "space".
  std::string name = keyNameOf(key);
  if (name.empty()) return;
  input.setKey(name, down);
  // Erasing before adding keeps a name in the list at most once, even if two downs arrive in a
  // row.
  std::erase(heldKeys_, name);
  if (down) heldKeys_.push_back(std::move(name));
}

void KeyboardInput::updateAxes(float seconds, Input& input) {
  auto target = [&](Direction negative, Direction positive) {
    // Opposite directions held together cancel to 0, so the axis ramps back to rest.
    return static_cast<float>(held_[positive]) - static_cast<float>(held_[negative]);
  };
  horizontal_ = rampAxis(horizontal_, target(Left, Right), seconds);
  vertical_ = rampAxis(vertical_, target(Down, Up), seconds);
  input.setAxis("Horizontal", horizontal_);
  input.setAxis("Vertical", vertical_);
}

bool KeyboardInput::steering() const {
  for (bool h : held_)
    if (h) return true;
  return horizontal_ != 0 || vertical_ != 0;
}

// The axes are not zeroed here: with the held flags cleared, later updateAxes calls ramp them
// down.
void KeyboardInput::releaseAll(Input& input) {
  for (bool& h : held_) h = false;
  if (jump_) input.setButton("Jump", false);
  if (fire_) input.setButton("Fire1", false);
  jump_ = fire_ = false;
  for (const std::string& name : heldKeys_) input.setKey(name, false);
  heldKeys_.clear();
}

}  // namespace jr
