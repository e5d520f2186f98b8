// rotatapotata: spins its own body about the axes of a target object: the angular velocity is
// replaced every physics step.
#include "vehicles/flight/rotatapotata.h"

namespace jr {

void rotatapotata::onPhysicsStep() {
  PhysicsBody body = object().body();
  if (!body || !target) return;
  body.setAngularVelocity(target.up() * right + target.right() * up);
}

void rotatapotata::describe(ClassTable<rotatapotata>& t) {
  t.field(JR_MEMBER(up)).field(JR_MEMBER(right)).field(JR_MEMBER(target));
}

}  // namespace jr
