// What core's physics handles (PhysicsBody, Collider, SuspensionWheel) ask of the simulation
// that runs their objects: everything that reads or moves a simulated body, a collider's place
// in it and what a wheel's last step found. The handles read and write plain settings
// themselves. An engine's physics installs its simulation once; until then the handles see
// none, and what they would ask of it reads as nothing and does nothing.
#pragma once

#include "core/Collider.h"
#include "core/ObjectRef.h"
#include "core/PhysicsBody.h"
#include "core/Quat.h"
#include "core/SuspensionWheel.h"
#include "core/Vec.h"

namespace jr {

class PhysicsSimulation {
 public:
  // Each call names the object by reference (and a collider by its index); a reference to a
  // gone object or one without the component reads as nothing and does nothing.
  virtual Vec3 bodyVelocity(ObjectRef ref) = 0;
  virtual void bodySetVelocity(ObjectRef ref, Vec3 v) = 0;
  virtual Vec3 bodyAngularVelocity(ObjectRef ref) = 0;
  virtual void bodySetAngularVelocity(ObjectRef ref, Vec3 w) = 0;
  virtual void bodySetMass(ObjectRef ref, float kg) = 0;
  virtual Vec3 bodyCenterOfMass(ObjectRef ref) = 0;
  virtual void bodySetCenterOfMass(ObjectRef ref, Vec3 local) = 0;
  virtual void bodySetUseGravity(ObjectRef ref, bool on) = 0;
  virtual void bodySetKinematic(ObjectRef ref, bool on) = 0;
  virtual void bodySetFrozenRotation(ObjectRef ref, FrozenRotation frozen) = 0;
  virtual Vec3 bodyPosition(ObjectRef ref) = 0;
  virtual Quat bodyRotation(ObjectRef ref) = 0;
  virtual void bodyAddForce(ObjectRef ref, Vec3 force, ForceMode mode) = 0;
  virtual void bodyAddTorque(ObjectRef ref, Vec3 torque, ForceMode mode) = 0;
  virtual void bodyAddForceAtPosition(ObjectRef ref, Vec3 force, Vec3 worldPoint,
                                      ForceMode mode) = 0;
  virtual Vec3 bodyPointVelocity(ObjectRef ref, Vec3 worldPoint) = 0;
  virtual void bodyMovePosition(ObjectRef ref, Vec3 worldPosition) = 0;
  virtual void bodyMoveRotation(ObjectRef ref, Quat worldRotation) = 0;
  virtual Vec3 bodyWorldGravity(ObjectRef ref) = 0;
  virtual PhysicsBody colliderAttachedBody(ObjectRef ref, int index) = 0;
  virtual void colliderSetEnabled(ObjectRef ref, int index, bool on) = 0;
  virtual PhysicsBody wheelAttachedBody(ObjectRef ref) = 0;
  virtual void wheelSetCenter(ObjectRef ref, Vec3 local) = 0;
  virtual float wheelRpm(ObjectRef ref) = 0;
  virtual bool wheelIsGrounded(ObjectRef ref) = 0;
  virtual bool wheelGroundHit(ObjectRef ref, WheelGroundHit& hit) = 0;
  virtual void wheelWorldPose(ObjectRef ref, Vec3& position, Quat& rotation) = 0;

 protected:
  ~PhysicsSimulation() = default;
};

/// The installed simulation, or null.
PhysicsSimulation* physicsSimulation();
void installPhysicsSimulation(PhysicsSimulation* simulation);

}  // namespace jr
