// The road car's brakes and tyre grip: service, holding and hand brake, and the sideways
// stiffness that the handbrake drops and drift mode eases.
#include <cmath>

#include "vehicles/car/CarControllerV2.h"

namespace jr {

namespace {
constexpr float kDriftRearStiffness = 0.1f;  // rear grip target while drifting and steering
constexpr float kHoldingBrakeDivisor = 10;   // share of Brake that holds a car without throttle
// The hand brake holds the front wheels at half the rear's torque: the rear locks and slides,
// the front keeps some steering.
constexpr float kFrontHandbrakeFactor = 0.5f;
// 1/s: how fast the sideways grip returns to its set-up stiffness after the hand brake.
constexpr float kGripRecoveryRate = 2;
}  // namespace

void CarControllerV2::SetWheelFrictions() {
  if (wheelsReady_) {
    RearLeftFriction = Wheel_RL.sidewaysFriction();
    RearRightFriction = Wheel_RR.sidewaysFriction();
    FrontLeftFriction = Wheel_FL.sidewaysFriction();
    FrontRightFriction = Wheel_FR.sidewaysFriction();
    // The right-hand wheels are taken to match the left ones.
    StiffnessRear = RearLeftFriction.stiffness;
    StiffnessFront = FrontLeftFriction.stiffness;
  }
  RotationValueExtra.assign(ExtraRearWheels.size(), 0.0f);
  defSteerAngle = SteerAngle;
}

void CarControllerV2::Braking() {
  const float dt = world().clock().frameTime();
  bool handbrake = world().input().button("Jump") || andHandBrake;
  if (handbrake) {
    Wheel_RL.setBrakeTorque(Brake);
    Wheel_RR.setBrakeTorque(Brake);
    Wheel_FL.setBrakeTorque(Brake * kFrontHandbrakeFactor);
    Wheel_FR.setBrakeTorque(Brake * kFrontHandbrakeFactor);
    RearLeftFriction.stiffness = handbrakeStiffness;
    RearRightFriction.stiffness = handbrakeStiffness;
    FrontLeftFriction.stiffness = handbrakeStiffness;
    FrontRightFriction.stiffness = handbrakeStiffness;
  } else {
    float torque = 0;
    if (motorInput == 0) {
      torque = Brake / kHoldingBrakeDivisor;
    } else if (motorInput < 0 && Wheel_FL.rpm() > 0) {
      torque = Brake * std::fabs(motorInput);  // braking while still rolling forward
    }
    Wheel_FL.setBrakeTorque(torque);
    Wheel_FR.setBrakeTorque(torque);
    Wheel_RL.setBrakeTorque(torque);
    Wheel_RR.setBrakeTorque(torque);

    float rearTarget = StiffnessRear;
    float rearRate = kGripRecoveryRate * dt;
    float frontRate = kGripRecoveryRate * dt;
    if (driftMode && steerInput != 0) {
      rearTarget = kDriftRearStiffness;
    } else if (driftMode) {
      rearRate = dt;  // grip comes back at half the usual rate after a drift
      frontRate = dt;
    }
    RearLeftFriction.stiffness = Lerp(RearLeftFriction.stiffness, rearTarget, rearRate);
    RearRightFriction.stiffness = Lerp(RearRightFriction.stiffness, rearTarget, rearRate);
    FrontLeftFriction.stiffness = Lerp(FrontLeftFriction.stiffness, StiffnessFront, frontRate);
    FrontRightFriction.stiffness = Lerp(FrontRightFriction.stiffness, StiffnessFront, frontRate);
  }
  Wheel_FL.setSidewaysFriction(FrontLeftFriction);
  Wheel_FR.setSidewaysFriction(FrontRightFriction);
  Wheel_RL.setSidewaysFriction(RearLeftFriction);
  Wheel_RR.setSidewaysFriction(RearRightFriction);
}

}  // namespace jr
