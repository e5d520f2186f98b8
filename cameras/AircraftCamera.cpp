/*
 * Each frame afterFrame turns the camera first, then finds its point behind the target, casts a
 * line to it and moves by one of three rules: towards an obstacle, onto the lag limit, or by plain
 * damping. The count of blocked seconds carries over between frames and decides when the obstacle
 * rule takes over. placeBehindTarget skips the damping and clears that count.
 */
#include "cameras/AircraftCamera.h"

#include <algorithm>

namespace jr {
namespace {

/// True when `object` is `root` or lies below it.
bool isWithin(SceneObject object, SceneObject root) {
  for (; object; object = object.parent())
    if (object == root) return true;
  return false;
}

}  // namespace

// Casts repeatedly along the line, restarting just past each hit that belongs to the target, so
// the result adds up the skipped stretches. Running out of casts also gives -1, which the caller
// treats as a clear line.
float AircraftCamera::obstacleDistance(Vec3 from, Vec3 direction, float length) const {
  const SceneObject own = target.object();
  RayQuery query;
  query.direction = direction;
  query.hitTriggers = false;
  constexpr float kPastHit = 1e-3f;  // metres: restart just beyond a skipped collider's surface
  constexpr int kMostSkips = 8;      // bounds the casts of a target with many parts
  float travelled = 0;
  for (int cast = 0; cast <= kMostSkips && travelled < length; ++cast) {
    query.origin = from + direction * travelled;
    query.length = length - travelled;
    RayHit hit;
    if (!world().raycast(query, hit)) return -1;
    const SceneObject hitObject(hit.object);
    const PhysicsBody body = hit.collider.attachedBody();
    // The second test covers a target that is itself a child of the object carrying the body: the
    // hull's colliders are then not below the target but still count as its own.
    const bool ownPart = isWithin(hitObject, own) || (body && isWithin(own, body.object()));
    if (!ownPart) return travelled + hit.distance;
    travelled += hit.distance + kPastHit;
  }
  return -1;
}

void AircraftCamera::placeBehindTarget() {
  if (!target) return;
  Pose camera = pose();
  const Vec3 targetPosition = target.position();
  const Vec3 targetUp = target.up();
  const Vec3 targetForward = target.forward();
  camera.setPosition(targetPosition + targetUp * height - targetForward * distance);
  camera.lookAt(targetPosition + targetForward * lookAtDistance, targetUp);
  // Without this, blocked time from the old place could trigger the move to an obstacle too early.
  hitTime = 0;
}

void AircraftCamera::afterFrame() {
  if (!target) return;
  const float dt = world().clock().frameTime();
  Pose camera = pose();
  const Vec3 targetPosition = target.position();
  const Vec3 targetUp = target.up();
  const Vec3 targetForward = target.forward();

  const Vec3 cameraUp = camera.up();
  // Only a fraction of the turn between the two ups is applied: at 1/60 s and a damping of 2,
  // about 1/30 of it.
  const Quat turn = nlerp(Quat::identity(), Quat::fromTo(cameraUp, targetUp), rotationDamping * dt);
  const Vec3 up = turn.rotate(cameraUp);
  const float angle = angleBetween(up, targetUp);
  camera.lookAt(targetPosition + targetForward * lookAtDistance, up);

  // An angle of 45 leaves half the height, 3.5 of 7; from 90 on it is zero and the camera sits
  // straight behind.
  const float h = height * (1 - std::min(1.0f, angle / 90));
  const Vec3 offset = targetUp * h - targetForward * distance;
  const Vec3 desired = targetPosition + offset;
  const float offsetLength = offset.length();
  const Vec3 direction = offset.normalized();

  float blockedAt = -1;
  // With no offset there is no direction to cast along.
  if (offsetLength > 0) blockedAt = obstacleDistance(targetPosition, direction, offsetLength);
  hitTime = blockedAt >= 0 ? hitTime + dt : 0;

  const Vec3 position = camera.position();
  if (hitTime > barierTimeout) {
    const Vec3 blockPoint = targetPosition + direction * blockedAt;
    camera.setPosition(Lerp(position, blockPoint, pivotDamping * fastPivotDampingMultiplyer * dt));
    return;
  }
  const Vec3 lag = desired - position;
  const float lagLength = lag.length();
  // The 1% margin leaves tiny overshoots to the damping. With a limit of 7 and a lag of 10, the
  // factor 0.7 puts the camera 7 from the desired point.
  if (maxPositionDiff > 0 && lagLength - maxPositionDiff > maxPositionDiff * 0.01f) {
    // The point maxPositionDiff from the desired point, on the line towards the camera.
    camera.setPosition(Lerp(desired, position, maxPositionDiff / lagLength));
  } else {
    camera.setPosition(Lerp(position, desired, pivotDamping * dt));
  }
}

void AircraftCamera::describe(ClassTable<AircraftCamera>& t) {
  t.field(JR_MEMBER(target));
  t.field(JR_MEMBER(distance));
  t.field(JR_MEMBER(height));
  t.field(JR_MEMBER(rotationDamping));
  t.field(JR_MEMBER(pivotDamping));
  t.field(JR_MEMBER(fastPivotDampingMultiplyer));
  t.field(JR_MEMBER(maxPositionDiff));
  t.field(JR_MEMBER(lookAtDistance));
  t.field(JR_MEMBER(barierTimeout));
  t.field(JR_MEMBER(hitTime));
  t.operation("placeBehindTarget", &AircraftCamera::placeBehindTarget);
}

}  // namespace jr
