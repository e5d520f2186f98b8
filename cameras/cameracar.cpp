// cameracar: a camera that only turns to look at its target, smoothly or at once.
#include "cameras/cameracar.h"

namespace jr {

void cameracar::beforeFirstFrame() {
  if (PhysicsBody body = object().body()) body.setFrozenRotation({true, true, true});
}

void cameracar::afterFrame() {
  if (!target) return;
  Pose own = pose();
  const Vec3 towards = target.position() - own.position();
  // Too close to the target there is no usable direction, so the old rotation stays.
  if (towards.squaredLength() < 1e-12f) return;
  if (smooth) {
    const Quat look = Quat::lookRotation(towards, Vec3::up());
    own.setRotation(slerp(own.rotation(), look, world().clock().frameTime() * damping));
  } else {
    own.lookAt(target.position());
  }
}

void cameracar::describe(ClassTable<cameracar>& t) {
  t.field(JR_MEMBER(target));
  t.field(JR_MEMBER(damping));
  t.field(JR_MEMBER(smooth));
}

}  // namespace jr
