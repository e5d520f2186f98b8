/*
 * Finds the car as the rig's parent in onCreate, so that must run before beforeFirstFrame clears
 * the parent. From then on only the physics step moves the rig.
 */
#include "cameras/CarCam.h"

namespace jr {

void CarCam::onCreate() {
  carCam = world().findWithTag("MainCamera").pose();
  rootNode = pose();
  car = rootNode.parent();
  carPhysics = car.object().body();
}

void CarCam::beforeFirstFrame() { rootNode.object().setParent(SceneObject(), true); }

void CarCam::onPhysicsStep() {
  if (!car || !rootNode) return;
  const float h = world().clock().physicsStep();
  rootNode.setPosition(Lerp(rootNode.position(), car.position(), cameraStickiness * h));
  Vec3 direction = car.forward();
  if (carPhysics) {
    const Vec3 velocity = carPhysics.velocity();
    // The second test matters when rotationThreshold is zero: a standing car would pass the first
    // with no direction to use.
    if (velocity.length() >= rotationThreshold && velocity.squaredLength() > 0)
      direction = velocity.normalized();
  }
  const Quat look = Quat::lookRotation(direction, Vec3::up());
  // From the look rotation back towards the old one: the rig turns almost at once.
  rootNode.setRotation(slerp(look, rootNode.rotation(), cameraRotationSpeed * h));
}

void CarCam::describe(ClassTable<CarCam>& t) {
  t.field(JR_MEMBER(rootNode));
  t.field(JR_MEMBER(carCam));
  t.field(JR_MEMBER(car));
  t.field(JR_MEMBER(carPhysics));
  t.field(JR_MEMBER(rotationThreshold));
  t.field(JR_MEMBER(cameraStickiness));
  t.field(JR_MEMBER(cameraRotationSpeed));
}

}  // namespace jr
