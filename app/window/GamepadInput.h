// A game controller as the game reads it, as the keyboard's pairs of keys: the left stick to
// the axes "Horizontal" and "Vertical" and, as W and S, "Thrust"; the triggers (right forward,
// left back) to "Vertical" too and, as the up and down arrows, "Lift"; the right stick to the
// tilt a phone would report; A, B, Y, X and Back to the buttons "Jump", "Fire1", "Wings",
// "Boost" and "Reset". Whichever of the keyboard and the pad is pushed further drives an axis.
#pragma once

#include "core/Vec.h"

struct _SDL_GameController;

namespace jr {

class Input;

/// A stick or trigger reading from SDL's -32768..32767 to -1..1 with a dead zone around rest
/// (the remaining travel rescaled so the axis still reaches 1).
float padAxis(int raw);
inline constexpr float kPadDeadZone = 0.15f;

struct PadReading {
  int leftX = 0, leftY = 0, rightX = 0, rightY = 0;  // SDL's raw stick values, y down
  int leftTrigger = 0, rightTrigger = 0;             // 0..32767
  bool a = false, b = false, y = false, x = false, back = false;
};

struct PadAxes {
  float horizontal = 0, vertical = 0;
  float thrust = 0, lift = 0;  // the stick's forward travel alone, the triggers' alone
  Vec3 tilt{0, 0, -1};         // at rest: lying flat, screen up
};
PadAxes padAxesOf(const PadReading& reading);

class GamepadInput {
 public:
  GamepadInput() = default;
  ~GamepadInput();
  GamepadInput(const GamepadInput&) = delete;
  GamepadInput& operator=(const GamepadInput&) = delete;

  /// A controller was plugged in (SDL's device index); the first one is used.
  void added(int deviceIndex);
  /// A controller went away (SDL's instance id).
  void removed(int instanceId);
  bool connected() const { return pad_ != nullptr; }

  /// After the keyboard has written its axes: the pad's, where it is pushed further.
  void apply(Input& input);
  /// The same from a reading, for a pad the caller read itself.
  void apply(const PadReading& reading, Input& input);

 private:
  _SDL_GameController* pad_ = nullptr;
  PadReading last_;  // the buttons as last applied
};

}  // namespace jr
