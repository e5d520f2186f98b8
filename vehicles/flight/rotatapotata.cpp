/*
 * Adds the two turns into one world-space angular velocity, overwriting the body's previous spin,
 * so both inputs at 0 stop it turning.
 */
#include "vehicles/flight/rotatapotata.h"

namespace jr {

void rotatapotata::onPhysicsStep() {
  PhysicsBody body = object().body();
  if (!body || !target) return;
  body.setAngularVelocity(target.up() * right + target.right() * up);
}

void rotatapotata::describe(ClassTable<rotatapotata>& t) {
  t.field("up", &rotatapotata::up)
      .field("right", &rotatapotata::right)
      .field("target", &rotatapotata::target);
}

}  // namespace jr
