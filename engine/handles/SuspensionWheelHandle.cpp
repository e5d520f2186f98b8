// The SuspensionWheel handle: the wheel component of a live scene object; what its last
// physics step found is asked of the simulation.
#include "core/SuspensionWheel.h"

#include <cmath>

#include "core/PhysicsBody.h"
#include "core/SceneObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/store/PhysicsSimulation.h"

namespace jr {

namespace {

// Reads and writes a wheel's settings on its component, and asks the physics simulation for what a
// step determines, such as rpm, ground contact and world pose. The component is looked up afresh
// on each use; when it is missing, getters give zero or a default value and setters do nothing. A
// missing simulation likewise gives empty results.
WheelComponent* wheelOf(ObjectRef ref) { return liveComponent<&ObjectRecord::wheel>(ref); }

}  // namespace

SuspensionWheel::operator bool() const { return wheelOf(ref_) != nullptr; }

SceneObject SuspensionWheel::object() const { return SceneObject(ref_); }

PhysicsBody SuspensionWheel::attachedBody() const {
  PhysicsSimulation* simulation = physicsSimulation();
  // The simulation finds the body, so without one the result is an empty handle even if the wheel
  // exists.
  return simulation ? simulation->wheelAttachedBody(ref_) : PhysicsBody{};
}

float SuspensionWheel::radius() const {
  WheelComponent* wheel = wheelOf(ref_);
  return wheel ? wheel->radius : 0;
}

void SuspensionWheel::setRadius(float metres) {
  // Zero, negative and NaN radii fail the test and leave the old one. A new radius also moves the
  // result of tyreForceHeight() as long as no height was set.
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

// Zero is accepted here, unlike for radius and mass: it means a wheel without suspension travel.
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
  // The centre is set through the simulation, not on the component, so without a simulation the
  // call changes nothing, although center() still reads the component.
  if (PhysicsSimulation* simulation = physicsSimulation()) simulation->wheelSetCenter(ref_, local);
}

float SuspensionWheel::motorTorque() const {
  WheelComponent* wheel = wheelOf(ref_);
  return wheel ? wheel->motorTorque : 0;
}

void SuspensionWheel::setMotorTorque(float torque) {
  // A torque that is NaN or infinite becomes 0 instead of leaving the old value, so a failed
  // calculation does not keep the motor driving on a stale torque.
  if (WheelComponent* wheel = wheelOf(ref_))
    wheel->motorTorque = std::isfinite(torque) ? torque : 0;
}

float SuspensionWheel::brakeTorque() const {
  WheelComponent* wheel = wheelOf(ref_);
  return wheel ? wheel->brakeTorque : 0;
}

void SuspensionWheel::setBrakeTorque(float torque) {
  // Braking has no direction, so a negative torque is stored as 0: -50 gives 0, while 50 stays 50.
  if (WheelComponent* wheel = wheelOf(ref_))
    wheel->brakeTorque = std::isfinite(torque) && torque > 0 ? torque : 0;
}

float SuspensionWheel::steerAngle() const {
  WheelComponent* wheel = wheelOf(ref_);
  return wheel ? wheel->steerAngle : 0;
}

void SuspensionWheel::setSteerAngle(float degrees) {
  // A finite angle is kept without wrapping or limits, so 370 stays 370.
  if (WheelComponent* wheel = wheelOf(ref_))
    wheel->steerAngle = std::isfinite(degrees) ? degrees : 0;
}

float SuspensionWheel::rpm() const {
  PhysicsSimulation* simulation = physicsSimulation();
  // Without a simulation the result is 0, which cannot be told from a wheel standing still.
  return simulation ? simulation->wheelRpm(ref_) : 0;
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
  // Until a height is set, the result follows the radius: a radius of 0.4 gives -0.4.
  return wheel->tyreForceHeightSet ? wheel->tyreForceHeight : -wheel->radius;
}

void SuspensionWheel::setTyreForceHeight(float metres) {
  WheelComponent* wheel = wheelOf(ref_);
  if (!wheel || !std::isfinite(metres)) return;
  wheel->tyreForceHeight = metres;
  // The separate flag lets 0 count as a chosen height. Nothing here clears it, so from now on the
  // height no longer follows the radius.
  wheel->tyreForceHeightSet = true;
}

bool SuspensionWheel::isGrounded() const {
  PhysicsSimulation* simulation = physicsSimulation();
  return simulation ? simulation->wheelIsGrounded(ref_) : false;
}

bool SuspensionWheel::groundHit(WheelGroundHit& hit) const {
  PhysicsSimulation* simulation = physicsSimulation();
  // Without a simulation the hit is not written, so read it only when the result is true.
  return simulation ? simulation->wheelGroundHit(ref_, hit) : false;
}

void SuspensionWheel::worldPose(Vec3& position, Quat& rotation) const {
  // Both outputs keep their old values when there is no simulation, so callers should initialise
  // them first.
  if (PhysicsSimulation* simulation = physicsSimulation())
    simulation->wheelWorldPose(ref_, position, rotation);
}

}  // namespace jr
