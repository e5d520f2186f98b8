// rigidbodystats: shows a body's velocities as fields and can float it: gravity cancelled plus a
// lift, and a push along the object's forward axis, every physics step.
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
  t.field(JR_MEMBER(velocity))
      .field(JR_MEMBER(angular))
      .field(JR_MEMBER(selfrigidbody))
      .field(JR_MEMBER(speedup))
      .field(JR_MEMBER(speedforward))
      .field(JR_MEMBER(moveup));
}

}  // namespace jr
