// The PhysicsBody handle: reads and writes the body behind a live scene object.
#include "core/PhysicsBody.h"

#include "core/SceneObject.h"

namespace jr {

// Gives fixed answers for a body handle: the handle tests false, the queries return false, zero or
// default-constructed values, and the setters, forces and moves leave everything as it was.
// object() is the exception, as it builds a SceneObject from the stored `ref_`. Nothing here
// touches a BodyComponent or its runtime, so calls may come in any order.
PhysicsBody::operator bool() const { return false; }
SceneObject PhysicsBody::object() const { return SceneObject(ref_); }
Vec3 PhysicsBody::velocity() const { return {}; }
void PhysicsBody::setVelocity(Vec3) {}
Vec3 PhysicsBody::angularVelocity() const { return {}; }
void PhysicsBody::setAngularVelocity(Vec3) {}
// Zero is returned here, so a caller must not divide by the mass without testing it first.
float PhysicsBody::mass() const { return 0; }
// The argument is dropped, so a following mass() still returns 0.
void PhysicsBody::setMass(float) {}
float PhysicsBody::drag() const { return 0; }
void PhysicsBody::setDrag(float) {}
float PhysicsBody::angularDrag() const { return 0; }
void PhysicsBody::setAngularDrag(float) {}
Vec3 PhysicsBody::centerOfMass() const { return {}; }
void PhysicsBody::setCenterOfMass(Vec3) {}
bool PhysicsBody::useGravity() const { return false; }
void PhysicsBody::setUseGravity(bool) {}
bool PhysicsBody::isKinematic() const { return false; }
void PhysicsBody::setKinematic(bool) {}
bool PhysicsBody::interpolate() const { return false; }
void PhysicsBody::setInterpolate(bool) {}
FrozenRotation PhysicsBody::frozenRotation() const { return {}; }
void PhysicsBody::setFrozenRotation(FrozenRotation) {}
float PhysicsBody::maxAngularVelocity() const { return 0; }
void PhysicsBody::setMaxAngularVelocity(float) {}
Vec3 PhysicsBody::position() const { return {}; }
Quat PhysicsBody::rotation() const { return {}; }
void PhysicsBody::addForce(Vec3, ForceMode) {}
void PhysicsBody::addRelativeForce(Vec3, ForceMode) {}
void PhysicsBody::addTorque(Vec3, ForceMode) {}
void PhysicsBody::addRelativeTorque(Vec3, ForceMode) {}
void PhysicsBody::addForceAtPosition(Vec3, Vec3, ForceMode) {}
// The point has no influence; the result is the same default vector for any position.
Vec3 PhysicsBody::pointVelocity(Vec3) const { return {}; }
void PhysicsBody::movePosition(Vec3) {}
void PhysicsBody::moveRotation(Quat) {}
Vec3 PhysicsBody::worldGravity() const { return {}; }

}  // namespace jr
