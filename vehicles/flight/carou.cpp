// carou: a simple stand-alone car that drives or flies from the project's input axes: a push along
// its nose, and turning by setting the angular velocity; in fly mode gravity is cancelled.
#include "vehicles/flight/carou.h"

#include <cmath>

namespace jr {

void carou::onCreate() { selfrigid = object().body(); }

void carou::onFrame() {
  const Input& input = world().input();
  forward = input.axis("yy");
  right = input.axis("xx");
  yaw = input.axis("Vertical");
  pitch = -input.axis("Horizontal");
}

void carou::onPhysicsStep() {
  if (!selfrigid) return;
  selfrigid.addForce(pose().forward() * (forward * speed), ForceMode::Force);
  if (!isfly) {
    const Vec3 spin = selfrigid.angularVelocity();
    // Only the turn about world up is replaced; tipping about x and z stays with the physics.
    selfrigid.setAngularVelocity({spin.x, right, spin.z});
    return;
  }
  const float gravity = std::fabs(selfrigid.worldGravity().y);
  // Acceleration mode ignores mass, so the lift matches gravity for a body of any weight; this
  // assumes gravity points down.
  selfrigid.addForce(Vec3::up() * gravity + Vec3::up() * up, ForceMode::Acceleration);
  selfrigid.setAngularVelocity({yaw, right, pitch});
}

void carou::describe(ClassTable<carou>& t) {
  t.field(JR_MEMBER(isfly))
      .field(JR_MEMBER(speed))
      .field(JR_MEMBER(forward))
      .field(JR_MEMBER(right))
      .field(JR_MEMBER(selfrigid))
      .field(JR_MEMBER(up))
      .field(JR_MEMBER(upspeed))
      .field(JR_MEMBER(yaw))
      .field(JR_MEMBER(pitch))
      .field(JR_MEMBER(constant))
      .field(JR_MEMBER(moveforward));
}

}  // namespace jr
