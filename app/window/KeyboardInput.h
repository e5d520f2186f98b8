// The keyboard as the game reads it: keys by lower-case name, and the project's axes and
// buttons from one table of bindings (kKeyBindings). Axes ramp towards the keys held.
#pragma once

#include <SDL_keycode.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace jr {

class Input;

/// The key's name as scripts ask for it: SDL's name in lower case ("escape", "l", "left",
/// "space", "left ctrl"); empty for a key without a name.
std::string keyNameOf(SDL_Keycode key);

/// One step of an axis towards `target` (-1, 0 or 1): it moves at kAxisRampPerSecond, and a
/// reversal starts from zero at once so that steering answers without lag.
float rampAxis(float current, float target, float seconds);
inline constexpr float kAxisRampPerSecond = 3;  // full scale in a third of a second

/// What a key drives: one end of a named axis (sign -1 or 1) or a named button (sign 0).
struct KeyBinding {
  SDL_Keycode key;
  std::string_view input;  // a name of kAxisNames or kButtonNames
  int sign;
};

/// Every key the game gives a meaning beyond its name. A key may drive several axes: the up
/// arrow is both "Vertical" (a car's gas) and "Lift" (a helicopter's climb).
std::span<const KeyBinding> keyBindings();

/// The names of the keys that drive `input` at `sign` (0 for a button), in table order.
std::vector<std::string> keysFor(std::string_view input, int sign);

class KeyboardInput {
 public:
  /// A key went down or up (repeats of a held key are ignored by the caller).
  void keyChanged(SDL_Keycode key, bool down, Input& input);
  /// Advances the axes by one frame of `seconds` and writes them to `input`.
  void updateAxes(float seconds, Input& input);
  /// Lets every key go, as when the window loses the keyboard.
  void releaseAll(Input& input);

  /// A key bound to an axis is held or an axis has not yet ramped back to rest.
  bool steering() const;
  float horizontal() const { return axisValue("Horizontal"); }
  float vertical() const { return axisValue("Vertical"); }

 private:
  float axisValue(std::string_view name) const;
  bool held(std::string_view input, int sign) const;

  std::vector<SDL_Keycode> heldBound_;  // bound keys held down
  std::vector<std::string> heldKeys_;   // names, so that losing focus can let them go
  std::vector<float> axes_;             // per kAxisNames entry
};

}  // namespace jr
