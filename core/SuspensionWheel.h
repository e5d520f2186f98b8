// The physics wheel of a vehicle: a suspension along the body's down axis and a tyre whose
// grip follows two friction curves.
//
// Slip units: forward slip is the difference of the tyre's rolling speed and the ground
// speed along the wheel's forward axis, in metres per second; sideways slip is the ground
// speed along the wheel's right axis, in metres per second. 5-15 is a clear slide; 35 a hard
// drift.
#pragma once

#include "core/Collider.h"
#include "core/ObjectRef.h"
#include "core/Quat.h"
#include "core/Vec.h"

namespace jr {

class SceneObject;
class PhysicsBody;

/// Tyre force over slip: rises from 0 to the extremum, then falls to the asymptote and stays.
/// The force is this value × stiffness × the suspension load.
struct FrictionCurve {
  float extremumSlip = 1.0f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 2.0f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.0f;
  constexpr bool operator==(const FrictionCurve&) const = default;
  /// Curve value (without stiffness) at |slip|.
  float evaluate(float slip) const;
};

/// Spring, damper and rest position of a suspension.
struct SuspensionSpring {
  float spring = 35000;         // N/m
  float damper = 4500;          // N·s/m
  float targetPosition = 0.5f;  // rest point as a fraction of the travel, 0 fully extended
  constexpr bool operator==(const SuspensionSpring&) const = default;
};

struct WheelGroundHit {
  Vec3 point;
  Vec3 normal;
  Vec3 forwardDir;
  Vec3 sidewaysDir;
  float force = 0;  // suspension force (N)
  float forwardSlip = 0;
  float sidewaysSlip = 0;
  Collider collider;
};

class SuspensionWheel {
 public:
  constexpr SuspensionWheel() = default;
  constexpr explicit SuspensionWheel(ObjectRef ref) : ref_(ref) {}
  explicit operator bool() const;
  ObjectRef ref() const { return ref_; }
  bool operator==(const SuspensionWheel& o) const { return ref_ == o.ref_; }
  SceneObject object() const;
  /// The body the wheel is attached to (its own object's or the nearest parent's).
  PhysicsBody attachedBody() const;

  float radius() const;
  void setRadius(float metres);
  float mass() const;
  void setMass(float kg);
  float suspensionDistance() const;  // metres of travel
  void setSuspensionDistance(float metres);
  SuspensionSpring suspensionSpring() const;
  void setSuspensionSpring(SuspensionSpring spring);
  /// Wheel centre in the wheel object's local space.
  Vec3 center() const;
  void setCenter(Vec3 local);

  float motorTorque() const;  // N·m, positive forward
  void setMotorTorque(float torque);
  float brakeTorque() const;  // N·m, never negative
  void setBrakeTorque(float torque);
  float steerAngle() const;  // degrees, positive to the right
  void setSteerAngle(float degrees);
  float rpm() const;

  FrictionCurve forwardFriction() const;
  void setForwardFriction(FrictionCurve curve);
  FrictionCurve sidewaysFriction() const;
  void setSidewaysFriction(FrictionCurve curve);
  /// Where the tyre's grip forces act on the body: metres along the suspension from the
  /// wheel centre, positive up. By default the ground contact (minus the radius); nearer the
  /// centre of mass the same grip rolls the body less.
  float tyreForceHeight() const;
  void setTyreForceHeight(float metres);

  bool isGrounded() const;
  /// The ground contact of the last physics step; false when the wheel is in the air.
  bool groundHit(WheelGroundHit& hit) const;
  /// Where the visible wheel sits: on the suspension, steered and spun.
  void worldPose(Vec3& position, Quat& rotation) const;

 private:
  ObjectRef ref_;
};

}  // namespace jr
