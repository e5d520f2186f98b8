// The keyboard as the game reads it: keys by lower-case name, the axes "Horizontal" (left and
// right arrows, a and d) and "Vertical" (up and down arrows, w and s) ramped towards the keys
// held, and the buttons "Jump" (space) and "Fire1" (left ctrl).
#pragma once

#include <SDL_keycode.h>

#include <string>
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

class KeyboardInput {
 public:
  /// A key went down or up (repeats of a held key are ignored by the caller).
  void keyChanged(SDL_Keycode key, bool down, Input& input);
  /// Advances the axes by one frame of `seconds` and writes them to `input`.
  void updateAxes(float seconds, Input& input);
  /// Lets every key go, as when the window loses the keyboard.
  void releaseAll(Input& input);

  /// A direction key is held or an axis has not yet ramped back to rest.
  bool steering() const;
  float horizontal() const { return horizontal_; }
  float vertical() const { return vertical_; }

 private:
  enum Direction { Left, Right, Up, Down, DirectionCount };
  bool held_[DirectionCount] = {};
  bool jump_ = false, fire_ = false;
  std::vector<std::string> heldKeys_;  // names, so that losing focus can let them go
  float horizontal_ = 0, vertical_ = 0;
};

}  // namespace jr
