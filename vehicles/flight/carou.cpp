/*
 * Samples the axes every frame into fields, which the physics step then applies, so a step uses
 * the latest frame's input.
 */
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
  t.field("isfly", &carou::isfly)
      .field("speed", &carou::speed)
      .field("forward", &carou::forward)
      .field("right", &carou::right)
      .field("selfrigid", &carou::selfrigid)
      .field("up", &carou::up)
      .field("upspeed", &carou::upspeed)
      .field("yaw", &carou::yaw)
      .field("pitch", &carou::pitch)
      .field("constant", &carou::constant)
      .field("moveforward", &carou::moveforward);
}

}  // namespace jr
