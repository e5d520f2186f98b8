/*
 * Reads velocities once per frame for display and applies forces in the physics step; neither does
 * anything without a body.
 */
#include "vehicles/flight/rigidbodystats.h"

#include <cmath>

namespace jr {

void rigidbodystats::onFrame() {
  if (!selfrigidbody) return;
  velocity = selfrigidbody.velocity();
  angular = selfrigidbody.angularVelocity();
}

void rigidbodystats::onPhysicsStep() {
  if (!selfrigidbody) return;
  if (moveup) {
    const float gravity = std::fabs(selfrigidbody.worldGravity().y);
    // Given as an acceleration, the lift does not depend on mass, whereas the push below is a
    // force and moves a heavy body less.
    selfrigidbody.addForce(Vec3::up() * gravity + Vec3::up() * speedup, ForceMode::Acceleration);
  }
  selfrigidbody.addForce(pose().forward() * speedforward, ForceMode::Force);
}

void rigidbodystats::describe(ClassTable<rigidbodystats>& t) {
  t.field("velocity", &rigidbodystats::velocity)
      .field("angular", &rigidbodystats::angular)
      .field("selfrigidbody", &rigidbodystats::selfrigidbody)
      .field("speedup", &rigidbodystats::speedup)
      .field("speedforward", &rigidbodystats::speedforward)
      .field("moveup", &rigidbodystats::moveup);
}

}  // namespace jr
