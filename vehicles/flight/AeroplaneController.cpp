/*
 * Changes the engine's power ceiling as boosts start, decay and end, and turns pilot input into
 * forces and torques on the physics body. The boost operations and the frame hook share
 * maxEnginePower and the two boost flags; Move reads that ceiling when it computes thrust. Inside
 * Move the helpers hand results on through member fields: measured angles feed the self-levelling,
 * the levelled inputs feed the torques, and the alignment factor from the velocity pull scales
 * both lift and torque. Their order therefore matters.
 */
#include "vehicles/flight/AeroplaneController.h"

#include <cmath>

#include "vehicles/flight/grounded.h"
#include "vehicles/flight/unaccel.h"

namespace jr {
namespace {

constexpr const char* kFlyName = "_FlyCar";
constexpr float kGroundPitchEffect = 0.33f;  // a softer nose on the runway
constexpr float kAltitudeProbeOffset = 10;   // metres below the car the altitude ray starts

}  // namespace

// Works as a toggle on the power itself, not on the flags. With the defaults the first call lifts
// 40 to 80; a call at any point above 40, even after the boost has settled at 60, drops back to
// 40.
void AeroplaneController::accelerate() {
  if (maxEnginePower > deffault) {
    maxEnginePower = deffault;
    boostnow = boosting = false;
  } else {
    maxEnginePower = boostvalue;
    boostnow = boosting = true;
  }
}

void AeroplaneController::normal() {
  if (maxEnginePower > deffault) {
    boostnow = boosting = false;
    maxEnginePower = deffault;
  }
}

TimedRoutine AeroplaneController::boost() {
  if (!boostnow) co_return;
  co_await waitSeconds(boosttime);
  boosting = true;
}

void AeroplaneController::startBoost() { startRoutine(boost()); }

void AeroplaneController::accel() { gas = true; }
void AeroplaneController::deaccel() { gas = false; }
void AeroplaneController::braking() { brake = true; }
void AeroplaneController::unbraking() { brake = false; }
void AeroplaneController::Immobilize() { immobilized = true; }
void AeroplaneController::Reset() { immobilized = false; }

// The drag values saved here are the base that drag() builds on in each step; starting from the
// body's current drag instead would compound the increase.
void AeroplaneController::beforeFirstFrame() {
  maxEnginePower = deffault;
  if (PhysicsBody body = object().body()) {
    originalDrag = body.drag();
    originalAngularDrag = body.angularDrag();
  }
}

void AeroplaneController::onFrame() {
  // A one-shot request shared through a static flag: it cancels any extra power and is cleared
  // here, so it acts once.
  if (unaccel::unfly) {
    if (maxEnginePower > deffault) {
      maxEnginePower = deffault;
      boostnow = boosting = false;
    }
    unaccel::unfly = false;
  }
  if (boosting) {
    if (maxEnginePower > accl) {
      // With the defaults, 80 falls by 10 per second and reaches 60 after about two seconds. The
      // last subtraction may land slightly below accl; the next frame's else branch sets it
      // exactly and clears both flags.
      maxEnginePower -= world().clock().frameTime() * boostspeed;
      if (!boostnow) maxEnginePower = deffault;
    } else {
      maxEnginePower = accl;
      boostnow = boosting = false;
    }
  }
  // Overwritten each frame, so a lasting change to the airborne pitch gain belongs in pitcho.
  pitchEffect = grounded::groundeds ? kGroundPitchEffect : pitcho;
}

void AeroplaneController::Move(float roll, float pitch, float yaw, float throttle, bool airBrakes) {
  // Under any other name the step ends before anything is computed, and the read-outs keep their
  // last values.
  if (object().name() != kFlyName) return;
  PhysicsBody body = object().body();
  if (!body) return;
  readAxes();
  const float dt = world().clock().frameTime();
  RollInput = Clamp(roll, -1.0f, 1.0f);
  PitchInput = Clamp(pitch, -1.0f, 1.0f);
  YawInput = Clamp(yaw, -1.0f, 1.0f);
  ThrottleInput = Clamp(throttle, -1.0f, 1.0f);
  AirBrakes = airBrakes;
  measureAngles();
  autoLevel();
  engine(dt);
  drag(body);
  aerodynamicPull(body, dt);
  readAxes();  // the pull has turned the car a little
  forces(body);
  torques(body);
  // Stored after the helpers have run, so they use the speed from the preceding step. It starts at
  // 0, so the first step gives no lift, torque or angular drag.
  ForwardSpeed = std::max(0.0f, dot(body.velocity(), forward_));
  altitude();
}

void AeroplaneController::readAxes() {
  const Pose p = pose();
  position_ = p.position();
  rotation_ = p.rotation();
  forward_ = rotation_ * Vec3::forward();
  right_ = rotation_ * Vec3::right();
  up_ = rotation_ * Vec3::up();
}

// Compares the car with its own heading flattened to the horizontal, seen in local axes. A nose
// 30° up gives a PitchAngle of about -0.52, and a lowered right wing gives a positive RollAngle.
void AeroplaneController::measureAngles() {
  Vec3 flat{forward_.x, 0, forward_.z};
  if (flat.squaredLength() <= 0) return;  // nose straight up or down: keep the last angles
  flat = flat.normalized();
  const Quat toLocal = rotation_.inverse();
  const Vec3 l = toLocal * flat;
  PitchAngle = std::atan2(l.y, l.z);
  const Vec3 r = toLocal * cross(Vec3::up(), flat);
  RollAngle = std::atan2(r.y, r.x);
}

// Levelling replaces an input only when it is exactly 0, so the slightest stick movement switches
// it off for that axis. In a 30° bank with the nose level, the pitch input becomes -(0.5 * 0.5 *
// 0.5) = -0.125, which is nose-up.
void AeroplaneController::autoLevel() {
  bankedTurnAmount = std::sin(RollAngle);
  if (RollInput == 0) RollInput = -RollAngle * autoRollLevel;
  if (PitchInput == 0)
    PitchInput = -PitchAngle * autoPitchLevel -
                 std::abs(bankedTurnAmount * bankedTurnAmount * autoTurnPitch);
}

void AeroplaneController::engine(float dt) {
  if (immobilized) ThrottleInput = -0.5f;
  if (grounded::groundeds) {
    Throttle = 0;
    EnginePower = 0;
    return;
  }
  // The input moves the throttle rather than setting it: at the default rate, full input takes
  // about 3.3 seconds from 0 to 1, and the immobilized -0.5 needs about 6.7 seconds to close it.
  Throttle = Clamp01(Throttle + ThrottleInput * dt * throttleChangeSpeed);
  EnginePower = Throttle * maxEnginePower;
}

void AeroplaneController::drag(PhysicsBody& body) {
  const float extra = body.velocity().length() * dragIncreaseFactor;
  // Air brakes multiply the whole sum, base drag included.
  body.setDrag(AirBrakes ? (originalDrag + extra) * airBrakesEffect : originalDrag + extra);
  body.setAngularDrag(originalAngularDrag * ForwardSpeed);
}

void AeroplaneController::aerodynamicPull(PhysicsBody& body, float dt) {
  const Vec3 v = body.velocity();
  if (v.squaredLength() <= 0) return;
  const Vec3 forward = forward_;
  const float along = dot(forward, v.normalized());
  // Squaring gives 1 along the nose, 0.25 at 60° off it and 0 when sliding sideways.
  aeroFactor = along * along;
  const Vec3 pulled =
      Lerp(v, forward * ForwardSpeed, aeroFactor * ForwardSpeed * aerodynamicEffect * dt);
  body.setVelocity(pulled);
  // A zero vector has no direction to look along, so the rotation is left alone then.
  if (pulled.squaredLength() > 0)
    body.moveRotation(slerp(rotation_, Quat::lookRotation(pulled, up_), aerodynamicEffect * dt));
}

void AeroplaneController::forces(PhysicsBody& body) {
  Vec3 f = forward_ * EnginePower;
  if (!iscar) {
    // Perpendicular to both the flight path and the wings, so lift tilts with the bank and points
    // straight up in level flight.
    const Vec3 liftDirection = cross(body.velocity(), right_).normalized();
    // The InverseLerp term falls from 1 at rest to 0 at zeroLiftSpeed. At 150 m/s, with the
    // defaults and full alignment, lift is 150 * 150 * 0.002 * 0.5 = 22.5.
    const float liftPower = ForwardSpeed * ForwardSpeed * lift *
                            InverseLerp(zeroLiftSpeed, 0, ForwardSpeed) * aeroFactor;
    f += liftDirection * liftPower;
  }
  body.addForce(f, ForceMode::Force);
}

void AeroplaneController::torques(PhysicsBody& body) {
  Vec3 t;
  if (!iscar) {
    t += right_ * (PitchInput * pitchEffect);
    t += up_ * (YawInput * yawEffect);
    t += forward_ * (-RollInput * rollEffect);
    // Turns the nose towards the lowered wing, without any yaw input.
    t += up_ * (bankedTurnAmount * bankedTurnEffect);
  } else {
    t += up_ * (RollInput * rollEffect);
  }
  // Scaling by speed and alignment means the controls do nothing at a standstill or in a fully
  // sideways slide.
  body.addTorque(t * (ForwardSpeed * aeroFactor), ForceMode::Force);
}

void AeroplaneController::altitude() {
  RayQuery ray;
  ray.origin = position_ - Vec3::up() * kAltitudeProbeOffset;
  ray.direction = Vec3::down();
  ray.skipBody = object().ref();
  RayHit hit;
  // The start offset is added back so the height counts from the car: a hit 25 metres below the
  // ray's start reads 35.
  Altitude = world().raycast(ray, hit) ? hit.distance + kAltitudeProbeOffset : position_.y;
}

void AeroplaneController::describe(ClassTable<AeroplaneController>& t) {
  t.field(JR_MEMBER(pitcho))
      .field(JR_MEMBER(wait_next_boost))
      .field(JR_MEMBER(boostnow))
      .field(JR_MEMBER(boosting))
      .field(JR_MEMBER(boostspeed))
      .field(JR_MEMBER(boosttime))
      .field(JR_MEMBER(boostvalue))
      .field(JR_MEMBER(accl))
      .field(JR_MEMBER(deffault))
      .field(JR_MEMBER(iscar))
      .field(JR_MEMBER(gas))
      .field(JR_MEMBER(brake))
      .field(JR_MEMBER(thr))
      .field(JR_MEMBER(maxEnginePower))
      .field(JR_MEMBER(lift))
      .field(JR_MEMBER(zeroLiftSpeed))
      .field(JR_MEMBER(rollEffect))
      .field(JR_MEMBER(pitchEffect))
      .field(JR_MEMBER(yawEffect))
      .field(JR_MEMBER(bankedTurnEffect))
      .field(JR_MEMBER(aerodynamicEffect))
      .field(JR_MEMBER(autoTurnPitch))
      .field(JR_MEMBER(autoRollLevel))
      .field(JR_MEMBER(autoPitchLevel))
      .field(JR_MEMBER(airBrakesEffect))
      .field(JR_MEMBER(throttleChangeSpeed))
      .field(JR_MEMBER(dragIncreaseFactor))
      .field(JR_MEMBER(originalDrag))
      .field(JR_MEMBER(originalAngularDrag))
      .field(JR_MEMBER(aeroFactor))
      .field(JR_MEMBER(immobilized))
      .field(JR_MEMBER(bankedTurnAmount))
      .field(JR_MEMBER(Altitude))
      .field(JR_MEMBER(Throttle))
      .field(JR_MEMBER(AirBrakes))
      .field(JR_MEMBER(ForwardSpeed))
      .field(JR_MEMBER(EnginePower))
      .field(JR_MEMBER(RollAngle))
      .field(JR_MEMBER(PitchAngle))
      .field(JR_MEMBER(RollInput))
      .field(JR_MEMBER(PitchInput))
      .field(JR_MEMBER(YawInput))
      .field(JR_MEMBER(ThrottleInput));
  // The name "boost" is bound to startBoost, which passes the coroutine to startRoutine.
  t.operation("accelerate", &AeroplaneController::accelerate)
      .operation("normal", &AeroplaneController::normal)
      .operation("boost", &AeroplaneController::startBoost)
      .operation("accel", &AeroplaneController::accel)
      .operation("deaccel", &AeroplaneController::deaccel)
      .operation("braking", &AeroplaneController::braking)
      .operation("unbraking", &AeroplaneController::unbraking)
      .operation("Immobilize", &AeroplaneController::Immobilize)
      .operation("Reset", &AeroplaneController::Reset);
}

}  // namespace jr
