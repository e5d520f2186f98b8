// A rigid body on a scene object. Units: metres, seconds, kilograms, radians per second.
#pragma once

#include "core/ObjectRef.h"
#include "core/Quat.h"
#include "core/Vec.h"

namespace jr {

class SceneObject;

/// How a force or torque is applied; the numbers are the scene data's.
enum class ForceMode {
  Force = 0,           // mass-dependent, continuous over the step (N or N·m)
  Impulse = 1,         // mass-dependent, instant (N·s)
  VelocityChange = 2,  // mass-independent, instant (m/s)
  Acceleration = 5,    // mass-independent, continuous over the step (m/s²)
};

/// Rotation axes a body may not turn about.
struct FrozenRotation {
  bool x = false, y = false, z = false;
  constexpr bool operator==(const FrozenRotation&) const = default;
};

class PhysicsBody {
 public:
  constexpr PhysicsBody() = default;
  constexpr explicit PhysicsBody(ObjectRef ref) : ref_(ref) {}
  /// True when the object exists and has a body.
  explicit operator bool() const;
  ObjectRef ref() const { return ref_; }
  SceneObject object() const;

  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;  // world, rad/s
  void setAngularVelocity(Vec3 w);
  float mass() const;
  void setMass(float kg);
  /// Linear drag: each step the velocity is scaled by 1 / (1 + drag × step).
  float drag() const;
  void setDrag(float drag);
  float angularDrag() const;
  void setAngularDrag(float drag);
  Vec3 centerOfMass() const;  // body coordinates
  void setCenterOfMass(Vec3 local);
  bool useGravity() const;
  void setUseGravity(bool on);
  bool isKinematic() const;
  void setKinematic(bool on);
  bool interpolate() const;
  void setInterpolate(bool on);
  FrozenRotation frozenRotation() const;
  void setFrozenRotation(FrozenRotation frozen);
  float maxAngularVelocity() const;  // rad/s, default 7
  void setMaxAngularVelocity(float radPerSecond);

  Vec3 position() const;
  Quat rotation() const;

  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  /// Velocity of the body at a world point, angular part included.
  Vec3 pointVelocity(Vec3 worldPoint) const;

  /// Kinematic bodies: reach this pose at the next step, pushing what they meet.
  void movePosition(Vec3 worldPosition);
  void moveRotation(Quat worldRotation);

  /// The world's gravity vector (m/s²).
  Vec3 worldGravity() const;

 private:
  ObjectRef ref_;
};

}  // namespace jr
