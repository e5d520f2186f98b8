// The road car's drive train: the gear table from the torque curve, the gear choice, the
// left/right torque split and the engine step (speed, stabiliser, drag, steering lock,
// engine speed, reversing and drive torque).
#include <cassert>
#include <cmath>

#include "vehicles/car/CarControllerV2.h"

namespace jr {

namespace {
constexpr const char* kNoCurveMessage =
    "You DID NOT CREATE any engine torque curve keys!, Please create 1 key at least...";

// `Speed` is the body's speed in m/s times this: a rough km/h for the dashboard. Every speed
// threshold of the car (here and in the other parts) is in that readout, not in m/s.
constexpr float kSpeedReadoutPerMetrePerSecond = 3;
// rpm: the largest left/right wheel-speed difference the torque split reacts to.
constexpr float kDifferentialDifferenceLimit = 100;
// rpm added to the rear wheels' sum, so that two equal wheels both get their full torque.
constexpr float kDifferentialSlack = 5;
// The key time of a gear is spread over this many times the top speed, so the low gears lower
// the engine speed only a little.
constexpr float kGearTimeSpan = 3;
// N·m of yaw torque per unit of stabilizerAssistance at full throttle and full lock.
constexpr float kStabiliserTorquePerAssist = 10;
// Below this speed (readout) the drag follows the acceleration; above it stays small and fixed.
constexpr float kAccelerationDragBelowSpeed = 100;
// m/s² of forward acceleration that gives a drag of 1: a hard start is damped, coasting not.
constexpr float kAccelerationPerDrag = 30;
constexpr float kHighSpeedDrag = 0.04f;  // keeps the top speed from creeping up
// The steering lock below LowestSpeedSteerAngleAtSpeed: tighter turns when manoeuvring.
constexpr float kLowSpeedLockBoost = 1.5f;
constexpr float kSteerLockRate = 5;       // 1/s: how fast the lock follows its target
constexpr float kFrontWheelsMean = 0.5f;  // the engine speed is the two front wheels' mean
// rpm: negative input with the front-left wheel slower than this reverses; faster, it brakes.
constexpr float kReverseBelowWheelRpm = 50;
constexpr float kReverseTopSpeed = 30;    // readout: no reverse torque above it
constexpr float kReverseTorqueShare = 3;  // reverse gets a third of EngineTorque
}  // namespace

void CarControllerV2::GearInit() {
  GearRatio.assign(EngineTorqueCurve.keyCount(), 0.0f);
  for (int i = 0; i < EngineTorqueCurve.keyCount(); ++i) {
    GearRatio[i] = EngineTorqueCurve.key(i).value;
  }
}

void CarControllerV2::ShiftGears() {
  // The highest key whose value lies above the curve's value at this speed; none keeps the
  // gear. Speed is still the previous step's.
  float torqueFactor = EngineTorqueCurve.evaluate(Speed);
  for (int i = 0; i < EngineTorqueCurve.keyCount(); ++i) {
    if (torqueFactor < EngineTorqueCurve.key(i).value) CurrentGear = i;
  }
}

void CarControllerV2::Differantial() {
  if (!useDifferantial) {
    differantialRatioRight = 1;
    differantialRatioLeft = 1;
    return;
  }
  // The rear wheels measure the split for either drive type.
  float rpmRight = Wheel_RR.rpm();
  float rpmLeft = Wheel_RL.rpm();
  float sum = rpmRight + rpmLeft;
  differantialDifference = Clamp(std::fabs(rpmRight) - std::fabs(rpmLeft),
                                 -kDifferentialDifferenceLimit, kDifferentialDifferenceLimit);
  if (sum == 0) {  // both quotients are infinite
    differantialRatioRight = 1;
    differantialRatioLeft = 1;
    return;
  }
  differantialRatioRight =
      Lerp(0.0f, 1.0f, (differantialDifference + (sum + kDifferentialSlack)) / sum);
  differantialRatioLeft =
      Lerp(0.0f, 1.0f, ((sum + kDifferentialSlack) - differantialDifference) / sum);
}

void CarControllerV2::Engine() {
  World& w = world();
  const float stepTime = w.clock().frameTime();
  const int keys = EngineTorqueCurve.keyCount();
  const bool hasGears = keys >= 2;

  int gear = 0;
  if (hasGears) {
    gear = Clamp(CurrentGear, 0, keys - 1);
    float a = -EngineTorqueCurve.key(gear).time;
    if (gear == keys - 2) a /= gearShiftRate;
    gearTimeMultiplier = a / (maxSpeed * kGearTimeSpan) + 1;
  } else {
    gearTimeMultiplier = 1;
    w.log().error(kNoCurveMessage);
  }

  PhysicsBody body = object().body();
  Vec3 velocity = body.velocity();
  Speed = velocity.length() * kSpeedReadoutPerMetrePerSecond;

  // With throttle and a right turn this yaws the car further right.
  body.addRelativeTorque(
      {0, motorInput * steerInput * (stabilizerAssistance * kStabiliserTorquePerAssist), 0},
      ForceMode::Force);

  float forwardVelocity = pose().directionToLocal(velocity).z;
  acceleration = (forwardVelocity - lastVelocity) / w.clock().physicsStep();
  lastVelocity = forwardVelocity;

  body.setDrag(Speed < kAccelerationDragBelowSpeed
                   ? Clamp(acceleration / kAccelerationPerDrag, 0.0f, 1.0f)
                   : kHighSpeedDrag);

  float lockTarget;
  if (Speed > HighSpeedSteerAngleAtSpeed) {
    lockTarget = HighSpeedSteerAngle;
  } else {
    lockTarget = defSteerAngle;
    if (Speed < LowestSpeedSteerAngleAtSpeed) lockTarget *= kLowSpeedLockBoost;
  }
  SteerAngle = Lerp(SteerAngle, lockTarget, stepTime * kSteerLockRate);

  // The right wheel counts only throttle, the left the raw input.
  float rpmFrontLeft = Wheel_FL.rpm();
  float base = std::fabs(Wheel_FR.rpm() * gearShiftRate * Clamp01(motorInput) +
                         rpmFrontLeft * gearShiftRate * motorInput) *
               kFrontWheelsMean;
  if (hasGears) {
    assert(GearRatio.size() == static_cast<size_t>(keys) &&
           "EngineTorqueCurve changed after the gear table was built");
    float ratio = GearRatio.empty()
                      ? 1.0f
                      : GearRatio[Clamp(gear, 0, static_cast<int>(GearRatio.size()) - 1)];
    EngineRPM = base * ratio * gearTimeMultiplier + MinEngineRPM;
  } else {
    EngineRPM = gearTimeMultiplier * base + MinEngineRPM;
  }

  reversing = motorInput < 0 && rpmFrontLeft < kReverseBelowWheelRpm;
  engineSound();

  float curveValue = EngineTorqueCurve.evaluate(Speed);
  if (rwd) driveAxle(Wheel_RL, Wheel_RR, curveValue);
  if (fwd) driveAxle(Wheel_FL, Wheel_FR, curveValue);
}

void CarControllerV2::driveAxle(SuspensionWheel& left, SuspensionWheel& right, float curveValue) {
  if (Speed > maxSpeed) {
    left.setMotorTorque(0);
    right.setMotorTorque(0);
  } else if (!reversing) {
    // Negative input while still rolling forward gives no torque; the brakes act instead.
    left.setMotorTorque(EngineTorque * Clamp(motorInput * differantialRatioLeft, 0.0f, 1.0f) *
                        curveValue);
    right.setMotorTorque(EngineTorque * Clamp(motorInput * differantialRatioRight, 0.0f, 1.0f) *
                         curveValue);
  }
  if (reversing) {
    float torque =
        Speed < kReverseTopSpeed ? motorInput * EngineTorque / kReverseTorqueShare : 0.0f;
    left.setMotorTorque(torque);
    right.setMotorTorque(torque);
  }
}

}  // namespace jr
