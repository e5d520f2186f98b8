// The SuspensionWheel handle: the wheel component of a live scene object.
#include "core/SuspensionWheel.h"

#include "core/SceneObject.h"

namespace jr {

// Gives the wheel handle fixed, empty answers for everything but its object. The bool conversion
// is false for every handle, getters return zero or default-built values, and setters drop their
// argument, so a value set here does not read back. Only object() uses the stored ref_, and no
// call reaches a wheel component or its runtime.
SuspensionWheel::operator bool() const { return false; }
SceneObject SuspensionWheel::object() const { return SceneObject(ref_); }
float SuspensionWheel::radius() const { return 0; }
void SuspensionWheel::setRadius(float) {}
float SuspensionWheel::mass() const { return 0; }
void SuspensionWheel::setMass(float) {}
float SuspensionWheel::suspensionDistance() const { return 0; }
void SuspensionWheel::setSuspensionDistance(float) {}
SuspensionSpring SuspensionWheel::suspensionSpring() const { return {}; }
void SuspensionWheel::setSuspensionSpring(SuspensionSpring) {}
Vec3 SuspensionWheel::center() const { return {}; }
void SuspensionWheel::setCenter(Vec3) {}
float SuspensionWheel::motorTorque() const { return 0; }
void SuspensionWheel::setMotorTorque(float) {}
float SuspensionWheel::brakeTorque() const { return 0; }
void SuspensionWheel::setBrakeTorque(float) {}
float SuspensionWheel::steerAngle() const { return 0; }
void SuspensionWheel::setSteerAngle(float) {}
float SuspensionWheel::rpm() const { return 0; }
FrictionCurve SuspensionWheel::forwardFriction() const { return {}; }
void SuspensionWheel::setForwardFriction(FrictionCurve) {}
FrictionCurve SuspensionWheel::sidewaysFriction() const { return {}; }
void SuspensionWheel::setSidewaysFriction(FrictionCurve) {}
bool SuspensionWheel::isGrounded() const { return false; }
// The false result tells the caller that its hit structure was not filled.
bool SuspensionWheel::groundHit(WheelGroundHit&) const { return false; }
// Both outputs are overwritten, so a caller never keeps stale values in them.
void SuspensionWheel::worldPose(Vec3& position, Quat& rotation) const {
  position = {};
  rotation = {};
}

}  // namespace jr
