// A body camera behind and above its target along the target's own axes: it banks and pitches
// with the vehicle, moved as a kinematic body every physics step.
#pragma once

#include "core/Core.h"

namespace jr {

class CameraFollow : public SceneScript {
 public:
  Pose Target;                  // the followed object
  float Distance = 5;           // behind the target, along its forward axis
  float Height = 2.5f;          // above the target, along its up axis
  float MovementStrength = 25;  // position follow rate, 1/s
  float RotationStrength = 10;  // rotation follow rate, 1/s

  /// Puts the camera at once where it follows from, behind and above the target and facing
  /// it, as when a scene hands the camera to another vehicle.
  void placeBehindTarget();

  void onCreate();
  void onPhysicsStep();

  static void describe(ClassTable<CameraFollow>& t);

 private:
  /// Where the camera follows from: behind the target along its forward axis, above it along
  /// its up axis.
  Vec3 restPosition() const;

  PhysicsBody SelfRigidbody;  // the kinematic body on the camera's own object
};

}  // namespace jr
