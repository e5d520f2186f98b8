// The road car's on-screen pedals, arrows and hand brake. The car runs in touch mode with the
// arrows (tilt steering switched off), and this script feeds it throttle, steering and the hand
// brake from the controls a finger (or the mouse) holds and from the keys, the stronger one
// counting, so the car drives alike from either.
#pragma once

#include "core/Core.h"
#include "vehicles/car/CarControllerV2.h"

namespace jr {

class DriveButtons : public SceneScript {
 public:
  SceneObject car;            // the road car these controls drive
  bool tiltSteering = false;  // leave the car steering by device tilt (arrows then hidden)
  bool gas = false;           // private state: gas pedal held
  bool brake = false;         // private state: brake pedal held
  bool left = false;          // private state: left arrow held
  bool right = false;         // private state: right arrow held
  bool handBrake = false;     // private state: hand brake held

  void pressGas() { gas = true; }
  void releaseGas() { gas = false; }
  void pressBrake() { brake = true; }
  void releaseBrake() { brake = false; }
  void pressLeft() { left = true; }
  void releaseLeft() { left = false; }
  void pressRight() { right = true; }
  void releaseRight() { right = false; }
  void pressHandBrake() { handBrake = true; }
  void releaseHandBrake() { handBrake = false; }

  void beforeFirstFrame();
  void onPhysicsStep();
  void onDisabled();

  static void describe(ClassTable<DriveButtons>& t);

  /// Throttle of the pedals: the brake (−1) wins over the gas (1).
  static constexpr float pedalValue(bool gas, bool brake) {
    return brake ? -1.0f : gas ? 1.0f : 0.0f;
  }
  /// Steering of the arrows: both held cancel out.
  static constexpr float steerValue(bool left, bool right) {
    return (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
  }

 private:
  CarControllerV2* controller();

  CarControllerV2* controller_ = nullptr;
};

}  // namespace jr
