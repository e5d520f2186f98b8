/*
 * Drives a kinematic body towards a rest point that placeBehindTarget and onPhysicsStep both take
 * from restPosition. The body is added in onCreate, and steps do nothing until it and a target
 * exist. placeBehindTarget writes the pose directly instead of easing.
 */
#include "cameras/CameraFollow.h"

namespace jr {

void CameraFollow::onCreate() {
  SelfRigidbody = object().addBody();
  SelfRigidbody.setKinematic(true);
  SelfRigidbody.setUseGravity(false);
  SelfRigidbody.setInterpolate(true);
}

Vec3 CameraFollow::restPosition() const {
  return Target.position() - Target.forward() * Distance + Target.up() * Height;
}

void CameraFollow::placeBehindTarget() {
  if (!Target) return;
  Pose own = pose();
  own.setPosition(restPosition());
  const Vec3 towards = (Target.position() - own.position()).normalized();
  // If Distance and Height are both zero the camera lands on the target, so it keeps its old
  // rotation.
  if (towards.squaredLength() > 0) own.setRotation(Quat::lookRotation(towards, Vec3::up()));
}

void CameraFollow::onPhysicsStep() {
  if (!Target || !SelfRigidbody) return;
  const float h = world().clock().physicsStep();
  const Vec3 targetPosition = Target.position();
  const Vec3 desired = restPosition();
  const Pose own = pose();
  // A step of 0.02 s at strength 25 gives 0.5, half the remaining gap.
  SelfRigidbody.movePosition(Lerp(own.position(), desired, h * MovementStrength));
  const Vec3 towards = (targetPosition - SelfRigidbody.position()).normalized();
  if (towards.squaredLength() == 0) return;  // sitting on the target: no direction to face
  // World up keeps the view level even though the rest point swings with the target's own axes.
  const Quat look = Quat::lookRotation(towards, Vec3::up());
  SelfRigidbody.moveRotation(nlerp(own.rotation(), look, h * RotationStrength));
}

void CameraFollow::describe(ClassTable<CameraFollow>& t) {
  t.field(JR_MEMBER(Target));
  t.field(JR_MEMBER(Distance));
  t.field(JR_MEMBER(Height));
  t.field(JR_MEMBER(MovementStrength));
  t.field(JR_MEMBER(RotationStrength));
  t.operation("placeBehindTarget", &CameraFollow::placeBehindTarget);
}

}  // namespace jr
