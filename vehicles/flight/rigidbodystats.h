// Shows a body's velocities as fields and can float it: gravity cancelled plus a lift, and a
// push along the object's forward axis, every physics step.
#pragma once

#include "core/Core.h"

namespace jr {

class rigidbodystats : public SceneScript {
 public:
  Vec3 velocity;              // copy of the body's velocity, m/s
  Vec3 angular;               // copy of the body's angular velocity, rad/s
  PhysicsBody selfrigidbody;  // the body read and pushed
  float speedup = 0;          // lift on top of cancelled gravity, m/s²
  float speedforward = 0;     // push along the object's forward axis, N
  bool moveup = false;        // cancel gravity and lift

  void onFrame();
  void onPhysicsStep();

  static void describe(ClassTable<rigidbodystats>& t);
};

}  // namespace jr
