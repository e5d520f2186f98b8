// The SuspensionWheel handle: the wheel component of a live scene object and what its last
// physics step found.
#include "core/SuspensionWheel.h"

#include <cmath>

#include "core/MathHelpers.h"
#include "core/PhysicsBody.h"
#include "core/SceneObject.h"
#include "engine/physics/BulletPose.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/world/ObjectRecord.h"

namespace jr {

namespace {

WheelComponent* wheelOf(ObjectRef ref) { return liveComponent<&ObjectRecord::wheel>(ref); }

WheelRuntime* attachedRuntime(ObjectRef ref) {
  WheelComponent* wheel = wheelOf(ref);
  return wheel && wheel->runtime && wheel->runtime->owner ? wheel->runtime : nullptr;
}

/// Placement changed: the runtime's cached frame follows.
void replace(WheelComponent& wheel) {
  if (wheel.runtime && wheel.runtime->owner) wheel.runtime->world->placeWheel(*wheel.runtime);
}

}  // namespace

SuspensionWheel::operator bool() const { return wheelOf(ref_) != nullptr; }
SceneObject SuspensionWheel::object() const { return SceneObject(ref_); }

PhysicsBody SuspensionWheel::attachedBody() const {
  if (WheelRuntime* runtime = attachedRuntime(ref_))
    return PhysicsBody(runtime->owner->record->ref());
  if (!wheelOf(ref_)) return {};
  for (ObjectRecord* r = ref_.record(); r; r = r->parent)
    if (r->body) return PhysicsBody(r->ref());
  return {};
}

float SuspensionWheel::radius() const {
  WheelComponent* wheel = wheelOf(ref_);
  return wheel ? wheel->radius : 0;
}

void SuspensionWheel::setRadius(float metres) {
  if (WheelComponent* wheel = wheelOf(ref_); wheel && metres > 0) wheel->radius = metres;
}

float SuspensionWheel::mass() const {
  WheelComponent* wheel = wheelOf(ref_);
  return wheel ? wheel->mass : 0;
}

void SuspensionWheel::setMass(float kg) {
  if (WheelComponent* wheel = wheelOf(ref_); wheel && kg > 0) wheel->mass = kg;
}

float SuspensionWheel::suspensionDistance() const {
  WheelComponent* wheel = wheelOf(ref_);
  return wheel ? wheel->suspensionDistance : 0;
}

void SuspensionWheel::setSuspensionDistance(float metres) {
  if (WheelComponent* wheel = wheelOf(ref_); wheel && metres >= 0)
    wheel->suspensionDistance = metres;
}

SuspensionSpring SuspensionWheel::suspensionSpring() const {
  WheelComponent* wheel = wheelOf(ref_);
  return wheel ? wheel->spring : SuspensionSpring{};
}

void SuspensionWheel::setSuspensionSpring(SuspensionSpring spring) {
  if (WheelComponent* wheel = wheelOf(ref_)) wheel->spring = spring;
}

Vec3 SuspensionWheel::center() const {
  WheelComponent* wheel = wheelOf(ref_);
  return wheel ? wheel->center : Vec3{};
}

void SuspensionWheel::setCenter(Vec3 local) {
  if (WheelComponent* wheel = wheelOf(ref_)) {
    wheel->center = local;
    replace(*wheel);
  }
}

float SuspensionWheel::motorTorque() const {
  WheelComponent* wheel = wheelOf(ref_);
  return wheel ? wheel->motorTorque : 0;
}

void SuspensionWheel::setMotorTorque(float torque) {
  if (WheelComponent* wheel = wheelOf(ref_))
    wheel->motorTorque = std::isfinite(torque) ? torque : 0;
}

float SuspensionWheel::brakeTorque() const {
  WheelComponent* wheel = wheelOf(ref_);
  return wheel ? wheel->brakeTorque : 0;
}

void SuspensionWheel::setBrakeTorque(float torque) {
  if (WheelComponent* wheel = wheelOf(ref_))
    wheel->brakeTorque = std::isfinite(torque) && torque > 0 ? torque : 0;
}

float SuspensionWheel::steerAngle() const {
  WheelComponent* wheel = wheelOf(ref_);
  return wheel ? wheel->steerAngle : 0;
}

void SuspensionWheel::setSteerAngle(float degrees) {
  if (WheelComponent* wheel = wheelOf(ref_))
    wheel->steerAngle = std::isfinite(degrees) ? degrees : 0;
}

float SuspensionWheel::rpm() const {
  WheelComponent* wheel = wheelOf(ref_);
  return wheel && wheel->runtime ? wheel->runtime->spinSpeed * 60 / (2 * kPi) : 0;
}

FrictionCurve SuspensionWheel::forwardFriction() const {
  WheelComponent* wheel = wheelOf(ref_);
  return wheel ? wheel->forwardFriction : FrictionCurve{};
}

void SuspensionWheel::setForwardFriction(FrictionCurve curve) {
  if (WheelComponent* wheel = wheelOf(ref_)) wheel->forwardFriction = curve;
}

FrictionCurve SuspensionWheel::sidewaysFriction() const {
  WheelComponent* wheel = wheelOf(ref_);
  return wheel ? wheel->sidewaysFriction : FrictionCurve{};
}

void SuspensionWheel::setSidewaysFriction(FrictionCurve curve) {
  if (WheelComponent* wheel = wheelOf(ref_)) wheel->sidewaysFriction = curve;
}

float SuspensionWheel::tyreForceHeight() const {
  WheelComponent* wheel = wheelOf(ref_);
  if (!wheel) return 0;
  return wheel->tyreForceHeightSet ? wheel->tyreForceHeight : -wheel->radius;
}

void SuspensionWheel::setTyreForceHeight(float metres) {
  WheelComponent* wheel = wheelOf(ref_);
  if (!wheel || !std::isfinite(metres)) return;
  wheel->tyreForceHeight = metres;
  wheel->tyreForceHeightSet = true;
}

bool SuspensionWheel::isGrounded() const {
  WheelRuntime* runtime = attachedRuntime(ref_);
  return runtime && runtime->grounded;
}

bool SuspensionWheel::groundHit(WheelGroundHit& hit) const {
  WheelRuntime* runtime = attachedRuntime(ref_);
  if (!runtime || !runtime->grounded) return false;
  hit.point = toJr(runtime->point);
  hit.normal = toJr(runtime->normal);
  hit.forwardDir = toJr(runtime->forward);
  hit.sidewaysDir = toJr(runtime->sideways);
  hit.force = runtime->suspensionForce;
  hit.forwardSlip = runtime->forwardSlip;
  hit.sidewaysSlip = runtime->sidewaysSlip;
  hit.collider = runtime->groundCollider;
  return true;
}

void SuspensionWheel::worldPose(Vec3& position, Quat& rotation) const {
  WheelComponent* wheel = wheelOf(ref_);
  ObjectRecord* record = liveRecord(ref_);
  position = {};
  rotation = {};
  if (!wheel || !record) return;
  WheelRuntime* runtime = attachedRuntime(ref_);
  btTransform frame;
  btVector3 center;
  float scaleY = 1, spin = 0, compression = 0;
  if (runtime) {
    btTransform objectPose = runtime->owner->objectTransform();
    frame = objectPose * runtime->inBody;
    center = objectPose(runtime->centerInBody);
    scaleY = runtime->scaleY;
    spin = runtime->spinAngle;
    compression = runtime->grounded ? runtime->compression : 0;
  } else {
    WorldPose pose = worldPoseOf(*record);
    frame = transformOf(pose);
    center = frame(toBt(wheel->center) * toBt(pose.scale));
    scaleY = std::fabs(pose.scale.y);
  }
  btVector3 up = frame.getBasis().getColumn(1);
  position = toJr(center - up * (wheel->suspensionDistance * scaleY - compression));
  btQuaternion steer(btVector3(0, 1, 0), wheel->steerAngle * (kPi / 180));
  btQuaternion roll(btVector3(1, 0, 0), spin);
  rotation = toJr((frame.getRotation() * steer * roll).normalized());
}

}  // namespace jr
