// copypos: each time it is enabled, puts its object at another object's pose, optionally with that
// object's velocity.
#include "mission/copypos.h"

namespace jr {

void copypos::onEnabled() {
  if (!cop) return;
  pose().setPosition(cop.position());
  pose().setRotation(cop.rotation());
  if (!velocit) return;
  // The velocity is copied only when both objects have a body.
  PhysicsBody own = object().body();
  PhysicsBody source = cop.object().body();
  if (own && source) own.setVelocity(source.velocity());
}

void copypos::describe(ClassTable<copypos>& t) {
  t.field(JR_MEMBER(cop));
  t.field(JR_MEMBER(velocit));
}

}  // namespace jr
