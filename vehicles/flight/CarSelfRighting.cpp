/*
 * Watches each frame for a car that is neither upright nor moving and calls RightCar once that has
 * lasted longer than waitTime. A manual request in reset is handled first; resetbut then closes
 * can, and the allowAgain routine opens it again after retime seconds.
 */
#include "vehicles/flight/CarSelfRighting.h"

namespace jr {

void CarSelfRighting::onCreate() { ru = object().body(); }

void CarSelfRighting::onFrame() {
  const float t = static_cast<float>(world().clock().time());
  if (reset) {
    resetbut();
    reset = false;
  }
  // Without a body the speed counts as 0, so only being upright renews lastOkTime.
  const float speed = ru ? ru.velocity().length() : 0;
  if (pose().up().y > 0 || speed > velocityThreshold) lastOkTime = t;
  // If the car was last fine at 10 s, a waitTime of 3 rights it after 13 s.
  if (t > lastOkTime + waitTime) RightCar();
}

void CarSelfRighting::RightCar() {
  if (object().name() != "_Car") return;
  Pose p = pose();
  p.setPosition(p.position() + Vec3::up());
  p.setRotation(Quat::lookRotation(p.forward(), Vec3::up()));
}

void CarSelfRighting::resetbut() {
  if (!can) return;
  if (ru && !(ru.velocity().length() < maxspeed)) return;
  Pose p = pose();
  const Vec3 at = p.position();
  p.setPosition({at.x, at.y + consta, at.z + consta * 0.5f});
  // Keeps only the heading; pitch and roll become 0.
  p.setLocalEulerAngles({0, p.localEulerAngles().y, 0});
  can = false;
  startRoutine(allowAgain());
}

TimedRoutine CarSelfRighting::allowAgain() {
  co_await waitSeconds(retime);
  can = true;
}

void CarSelfRighting::describe(ClassTable<CarSelfRighting>& t) {
  t.field(JR_MEMBER(retime))
      .field(JR_MEMBER(can))
      .field(JR_MEMBER(speedup))
      .field(JR_MEMBER(maxspeed))
      .field(JR_MEMBER(consta))
      .field(JR_MEMBER(ru))
      .field(JR_MEMBER(reset))
      .field(JR_MEMBER(waitTime))
      .field(JR_MEMBER(velocityThreshold))
      .field(JR_MEMBER(lastOkTime));
  t.operation("resetbut", &CarSelfRighting::resetbut)
      .operation("RightCar", &CarSelfRighting::RightCar);
}

}  // namespace jr
