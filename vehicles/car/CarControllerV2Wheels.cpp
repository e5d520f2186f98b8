// The road car's visible wheels and body: each mesh sits where its wheel meets the ground
// (or hangs at full droop), spins with the wheel and turns with the steering; the drift
// angle follows the rear-right tyre's slide; the chassis leans with pitch and yaw rates.
#include "vehicles/car/CarControllerV2.h"

namespace jr {

namespace {

constexpr float kDegreesPerSecondPerRpm = 6;  // 360° per turn ÷ 60 s per minute
constexpr float kBurnoutSpinFactor = 2;  // a burnout shows the driven wheels spinning twice as fast
constexpr float kBurnoutBelowSpeed = 20;  // speed readout (about km/h)
// A wheel in the air holds a tenth of Brake, so it does not spin freely when it lands.
constexpr float kAirborneBrakeDivisor = 10;
constexpr float kDriftAngleLimit = 35;     // degrees: the largest drift the meshes show
constexpr float kDriftFollowRate = 2;      // 1/s: how fast the drift angle follows the slide
constexpr float kSteeringWheelRatio = -6;  // model turns per road-wheel turn, opposite in sign
constexpr float kPitchLeanRate = 5;        // 1/s: how fast the chassis leans into pitch
constexpr float kPitchLeanLimit = 3;       // degrees
constexpr float kYawLeanRate = 3;          // 1/s: and into a turn
constexpr float kYawLeanLimit = 5;         // degrees

struct MeshRay {
  Vec3 origin;
  Vec3 up;
  bool hit = false;
  RayHit result;
};

/// Casts from the wheel centre down the wheel's up axis over suspension travel and radius.
MeshRay castBelow(const World& world, const SuspensionWheel& wheel, float scaleY) {
  Pose wheelPose = wheel.object().pose();
  MeshRay ray;
  ray.origin = wheelPose.pointToWorld(wheel.center());
  ray.up = wheelPose.up();
  RayQuery query;
  query.origin = ray.origin;
  query.direction = -ray.up;
  query.length = (wheel.suspensionDistance() + wheel.radius()) * scaleY;
  query.hitTriggers = false;  // trigger volumes are not ground
  ray.hit = world.raycast(query, ray.result);
  return ray;
}

}  // namespace

float CarControllerV2::spinFactor(bool axleDriven) const {
  bool burnout = axleDriven && Speed < kBurnoutBelowSpeed && motorInput > 0 && canBurnout;
  return burnout ? kBurnoutSpinFactor * kDegreesPerSecondPerRpm : kDegreesPerSecondPerRpm;
}

void CarControllerV2::placeWheelMesh(const SuspensionWheel& wheel, Pose& mesh, float scaleY) {
  MeshRay ray = castBelow(world(), wheel, scaleY);
  if (ray.hit) {
    // The car's own body below the wheel says nothing about the ground.
    if (SceneObject(ray.result.object).layer() == carColliderLayer_) return;
    mesh.setPosition(ray.result.point + ray.up * wheel.radius() * scaleY);
  } else {
    mesh.setPosition(ray.origin - ray.up * wheel.suspensionDistance() * scaleY);
  }
}

void CarControllerV2::WheelAlign() {
  const float dt = world().clock().frameTime();
  const float scaleY = pose().localScale().y;
  const float drift = driftSteerTerm();
  const float frontSpin = spinFactor(fwd);
  const float rearSpin = spinFactor(rwd);

  auto frontWheel = [&](SuspensionWheel& wheel, Pose& mesh, float& spin) {
    placeWheelMesh(wheel, mesh, scaleY);
    spin += wheel.rpm() * frontSpin * dt;
    Quat rotation = wheel.object().pose().rotation();
    mesh.setRotation(rotation * Quat::fromEuler(spin, wheel.steerAngle() + drift, rotation.z));
  };
  // Rear meshes turn by the previous frame's spin, then advance it.
  auto rearWheel = [&](SuspensionWheel& wheel, Pose& mesh, float& spin) {
    placeWheelMesh(wheel, mesh, scaleY);
    Quat rotation = wheel.object().pose().rotation();
    mesh.setRotation(rotation * Quat::fromEuler(spin, 0, rotation.z));
    spin += wheel.rpm() * rearSpin * dt;
  };
  frontWheel(Wheel_FL, FrontLeftWheelT, RotationValueFL);
  frontWheel(Wheel_FR, FrontRightWheelT, RotationValueFR);
  rearWheel(Wheel_RL, RearLeftWheelT, RotationValueRL);
  rearWheel(Wheel_RR, RearRightWheelT, RotationValueRR);

  for (int i = 0; i < extraWheelCount_; ++i) {
    SuspensionWheel& wheel = ExtraRearWheels[i];
    Pose& mesh = ExtraRearWheelsT[i];
    MeshRay ray = castBelow(world(), wheel, scaleY);
    if (ray.hit) {
      mesh.setPosition(ray.result.point + ray.up * wheel.radius() * scaleY);
    } else {
      mesh.setPosition(ray.origin - ray.up * wheel.suspensionDistance() * scaleY);
      wheel.setBrakeTorque(Brake / kAirborneBrakeDivisor);  // kept after landing
    }
    Quat rotation = wheel.object().pose().rotation();
    mesh.setRotation(rotation * Quat::fromEuler(RotationValueExtra[i], 0, rotation.z));
    RotationValueExtra[i] += wheel.rpm() * kDegreesPerSecondPerRpm * dt;
  }

  WheelGroundHit rearRight;
  if (!Wheel_RR.groundHit(rearRight)) rearRight = WheelGroundHit{};
  driftAngle = Lerp(driftAngle, Clamp(rearRight.sidewaysSlip, -kDriftAngleLimit, kDriftAngleLimit),
                    kDriftFollowRate * dt);

  if (SteeringWheel) {
    float roadWheelAngle = Wheel_FL.steerAngle() + driftSteerTerm();
    SteeringWheel.setRotation(pose().rotation() *
                              Quat::fromEuler(0, 0, roadWheelAngle * kSteeringWheelRatio));
  }
}

void CarControllerV2::Chassis() {
  const float dt = world().clock().frameTime();
  Vec3 spin = object().body().angularVelocity();
  verticalLean = Clamp(Lerp(verticalLean, spin.x * chassisVerticalLean, dt * kPitchLeanRate),
                       -kPitchLeanLimit, kPitchLeanLimit);
  horizontalLean = Clamp(Lerp(horizontalLean, spin.y * chassisHorizontalLean, dt * kYawLeanRate),
                         -kYawLeanLimit, kYawLeanLimit);
  Pose body = chassis.pose();
  Quat current = body.localRotation();
  body.setLocalRotation(Quat::fromEuler(verticalLean, current.y, horizontalLean));
}

}  // namespace jr
