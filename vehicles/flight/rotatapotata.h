// Spins its own body about the axes of a target object: the angular velocity is replaced every
// physics step.
#pragma once

#include "core/Core.h"

namespace jr {

class rotatapotata : public SceneScript {
 public:
  float up = 0;     // rad/s about the target's right axis
  float right = 0;  // rad/s about the target's up axis
  Pose target;      // the object whose axes are used

  void onPhysicsStep();

  static void describe(ClassTable<rotatapotata>& t);
};

}  // namespace jr
