/*
 * Runs the car's drive one Move at a time: measure speed, derive revs and gear, turn the pedal
 * into throttle and brake, then pass torque, brake and steering to the wheels. The wheel pass
 * leaves mean skid, mean rpm and ground contact in fields that the next Move reads, so the order
 * of calls matters. The object's name selects the mode: "_Car" drives on every Move, any other
 * name only while grounded and slow. onCreate has to run before Move, since the gear code indexes
 * gearDistribution unchecked.
 */
#include "vehicles/flight/CarController.h"

#include <algorithm>
#include <string>

#include "vehicles/flight/Wheel.h"
#include "vehicles/flight/grounded.h"
#include "vehicles/flight/unaccel.h"

namespace jr {
namespace {

constexpr const char* kDriveName = "_Car";
constexpr const char* kFlyName = "_FlyCar";
// Above this speed value a car in fly mode leaves the wheels alone and flies.
constexpr float kFlyModeWheelSpeedLimit = 40;

// Pairs a JSON key with the float it sets, so read and write share one table. numGears is an int
// and is handled apart from it.
struct AdvancedMember {
  const char* name;
  float CarController::Advanced::*value;
};
constexpr AdvancedMember kAdvancedFloats[] = {
    {"burnoutSlipEffect", &CarController::Advanced::burnoutSlipEffect},
    {"burnoutTendency", &CarController::Advanced::burnoutTendency},
    {"spinoutSlipEffect", &CarController::Advanced::spinoutSlipEffect},
    {"sideSlideEffect", &CarController::Advanced::sideSlideEffect},
    {"downForce", &CarController::Advanced::downForce},
    {"gearDistributionBias", &CarController::Advanced::gearDistributionBias},
    {"steeringCorrection", &CarController::Advanced::steeringCorrection},
    {"oppositeLockSteeringCorrection", &CarController::Advanced::oppositeLockSteeringCorrection},
    {"reversingSpeedFactor", &CarController::Advanced::reversingSpeedFactor},
    {"skidGearLockFactor", &CarController::Advanced::skidGearLockFactor},
    {"accelChangeSmoothing", &CarController::Advanced::accelChangeSmoothing},
    {"gearFactorSmoothing", &CarController::Advanced::gearFactorSmoothing},
    {"revRangeBoundary", &CarController::Advanced::revRangeBoundary}};

}  // namespace

// Keys absent from the object keep their defaults. An unknown key or a non-number in a float entry
// is reported through r and skipped, and reading goes on with the next one.
CarController::Advanced FieldCodec<CarController::Advanced>::read(const Json& j, FieldReader& r) {
  CarController::Advanced a;
  if (!j.is_object()) {
    r.fail(std::string("expected an object of tuning values, found ") + detail::jsonTypeName(j));
    return a;
  }
  for (const auto& item : j.items()) {
    const std::string& key = item.key();
    if (key == "numGears") {
      a.numGears = FieldCodec<int>::read(item.value(), r);
      if (a.numGears < 1) r.fail("numGears must be at least 1, found " + item.value().dump());
      continue;
    }
    const AdvancedMember* m =
        std::find_if(std::begin(kAdvancedFloats), std::end(kAdvancedFloats),
                     [&key](const AdvancedMember& candidate) { return key == candidate.name; });
    if (m == std::end(kAdvancedFloats)) {
      r.fail("unknown tuning value \"" + key + "\"");
      continue;
    }
    if (!item.value().is_number()) {
      r.fail("expected a number in \"" + key + "\", found " + detail::jsonTypeName(item.value()));
      continue;
    }
    a.*(m->value) = item.value().get<float>();
  }
  return a;
}

Json FieldCodec<CarController::Advanced>::write(const CarController::Advanced& v, FieldReader*) {
  Json out = Json::object();
  for (const AdvancedMember& m : kAdvancedFloats) out[m.name] = v.*(m.value);
  out["numGears"] = v.numGears;
  return out;
}

void CarController::onCreate() {
  // Emptied first, so a repeated call does not list a wheel twice.
  wheels.clear();
  collectWheels(object());
  buildGearDistribution();
  // Off and on again, so that the wheels start from the positions the scene gave them.
  object().setActive(false);
  object().setActive(true);
  // Both limits are taken from the scene's maxSpeed and must be computed before deffaultsp
  // replaces it below. A scene value of 60 gives 3 here and, with a factor of 0.3, 18 for
  // reversing.
  smallSpeed = maxSpeed * 0.05f;
  maxReversingSpeed = maxSpeed * advanced.reversingSpeedFactor;
  maxSpeed = deffaultsp;
  maxTorque = deffault;
}

// Walks the whole tree below parent, depth first. The script of parent itself is not looked at.
void CarController::collectWheels(SceneObject parent) {
  for (int i = 0; i < parent.childCount(); ++i) {
    SceneObject child = parent.child(i);
    if (Wheel* w = child.script<Wheel>()) wheels.push_back(w);
    collectWheels(child);
  }
}

void CarController::buildGearDistribution() {
  const int gears = std::max(1, advanced.numGears);
  // Written back because revs divides by numGears and changeGear uses it as the upper bound.
  advanced.numGears = gears;
  const float bias = advanced.gearDistributionBias;
  // One entry more than there are gears, so that the top gear also has an upper threshold at
  // GearNum + 1.
  gearDistribution.assign(static_cast<size_t>(gears) + 1, 0.0f);
  for (int g = 0; g <= gears; ++g) {
    const float t = static_cast<float>(g) / static_cast<float>(gears);
    float entry;
    // A bias of 0.5 spaces the thresholds evenly; moving away from it blends in a cubic curve,
    // with the ends fixed at 0 and 1. With 5 gears and a bias of 0.2, entry 1 has t = 0.2 and
    // blends 0.6 of the way to 0.008, giving 0.0848.
    if (bias < 0.5f) {
      entry = Lerp(t, t * t * t, 1 - 2 * bias);
    } else {
      const float u = 1 - t;
      entry = Lerp(t, 1 - u * u * u, 2 * (bias - 0.5f));
    }
    gearDistribution[static_cast<size_t>(g)] = entry;
  }
}

void CarController::onEnabled() {
  if (PhysicsBody body = object().body()) body.setCenterOfMass({0, adjustCentreOfMass, 0});
}

void CarController::onFrame() {
  // The flag is a one-time request, cleared once handled. Only a torque above deffault and not
  // above accl is switched back here; the raised fly level lies above accl and is undone in Move.
  if (unaccel::uncar) {
    object().setName(kDriveName);
    if (deffault < maxTorque && maxTorque <= accl) accelerate();
    unaccel::uncar = false;
  }
  speedo = CurrentSpeed * 2;
}

// A toggle: with deffault 35 and accl 50, torque goes 35 to 50 and back to 35, while a fly level
// of 50.1 becomes 50. Top speed is switched by the same rule but on its own value.
void CarController::accelerate() {
  maxTorque = (maxTorque > accl || maxTorque == deffault) ? accl : deffault;
  maxSpeed = (maxSpeed > acclsp || maxSpeed == deffaultsp) ? acclsp : deffaultsp;
}

void CarController::normal() {
  if (maxTorque > deffault) {
    accelerate();
    object().setName(kDriveName);
  }
}

// Zeroes only the pedal in Move: throttle runs down and no brake is applied, while steering still
// works.
void CarController::Immobilize() { immobilized = true; }
void CarController::Reset() { immobilized = false; }

void CarController::Move(float steer, float input) {
  const std::string& name = object().name();
  const bool driveMode = name == kDriveName;
  if (name == kFlyName) {
    // The extra 0.1 marks the level as set by fly mode: it is above accl, which is how the
    // drive-mode branch below recognises it and returns it to normal. A level already boosted is
    // left as it is.
    if (maxTorque == deffault) maxTorque = accl + 0.1f;
    if (maxSpeed == deffaultsp) maxSpeed = acclsp + 0.1f;
  }
  if (driveMode) {
    if (maxTorque > accl) maxTorque = deffault;
    if (maxSpeed > acclsp) maxSpeed = deffaultsp;
  }
  const float dt = world().clock().frameTime();
  if (driveMode) {
    speedValues();
    if (immobilized) input = 0;
    revs();
  } else {
    if (!grounded::groundeds) return;
    speedValues();
    // speedo is 2 × CurrentSpeed as of the last onFrame, so the limit of 40 means a forward speed
    // of 20. Returning here gives the wheels no new torque, brake or steering.
    if (speedo >= kFlyModeWheelSpeedLimit) return;
    if (immobilized) input = 0;
    revs();
    keepDirectionInAir(dt);
  }
  // Downforce, gear and gear factor use the ground contact, skid and rpm of the previous wheel
  // pass, so they come before driveWheels resets those. convertInput must also precede it, because
  // it sets the throttle, brake and reversing flag that driveWheels applies.
  downforce();
  changeGear();
  gearFactor(dt);
  convertInput(input, dt);
  driveWheels(steer, dt);
}

void CarController::speedValues() {
  PhysicsBody body = object().body();
  CurrentSpeed = body ? pose().directionToLocal(body.velocity()).z : 0;
  // The reversing flag is still the one from the previous Move. At 30 of a top speed of 60 the
  // factor is 0.5 and the curved one 0.75.
  SpeedFactor = InverseLerp(0, reversing ? maxReversingSpeed : maxSpeed, std::abs(CurrentSpeed));
  const float u = 1 - SpeedFactor;
  curvedSpeedFactor = reversing ? 0 : 1 - u * u;
}

// Each gear has its own band of revs, and GearFactor places the revs inside it. Gear 2 of 5 with a
// boundary of 0.8 runs from 0.512 to 0.88, so a GearFactor of 0.5 gives 0.696.
void CarController::revs() {
  const float f = static_cast<float>(GearNum) / static_cast<float>(advanced.numGears);
  const float u = 1 - f;
  const float low = LerpUnclamped(0, advanced.revRangeBoundary, 1 - u * u);
  const float high = LerpUnclamped(advanced.revRangeBoundary, 1, f);
  RevsFactor = LerpUnclamped(low, high, GearFactor);
}

void CarController::downforce() {
  // Pushes along the car's own down axis, and only with a wheel on the ground. While reversing the
  // curved factor is 0, so the force is too.
  if (!anyOnGround) return;
  if (PhysicsBody body = object().body())
    body.addForce(-pose().up() * (curvedSpeedFactor * advanced.downForce), ForceMode::Force);
}

void CarController::changeGear() {
  if (reversing) return;
  const auto at = [this](int g) { return gearDistribution[static_cast<size_t>(g)]; };
  // At most one change happens per call: after a downshift the speed factor lies below the new
  // upper threshold, so the upshift test fails. GearNum stays within 0 and numGears - 1, which
  // keeps GearNum + 1 a valid index.
  if (GearNum > 0 && SpeedFactor < at(GearNum)) --GearNum;
  if (SpeedFactor > at(GearNum + 1) && AvgSkid < advanced.skidGearLockFactor &&
      GearNum < advanced.numGears - 1)
    ++GearNum;
}

void CarController::gearFactor(float dt) {
  // Places the wheel rpm, not the road speed, between the gear's two thresholds. With a smoothing
  // of 5 and a frame of 0.02 s, the factor closes a tenth of the gap per call.
  const float target = InverseLerp(gearDistribution[static_cast<size_t>(GearNum)],
                                   gearDistribution[static_cast<size_t>(GearNum) + 1],
                                   std::abs(AvgPowerWheelRpmFactor));
  GearFactor = Lerp(GearFactor, target, dt * advanced.gearFactorSmoothing);
}

void CarController::convertInput(float input, float dt) {
  reversing = false;
  float throttleTarget = 0;
  if (input > 0) {
    // A forward pedal brakes while the car still rolls backwards faster than smallSpeed, and
    // drives otherwise.
    if (CurrentSpeed > -smallSpeed) {
      throttleTarget = input;
      BrakeInput = 0;
    } else {
      BrakeInput = input;
    }
  } else {
    // A pedal of 0 also comes here: above smallSpeed the car coasts with no brake, below it
    // reversing is set with a throttle target of 0.
    if (CurrentSpeed > smallSpeed) {
      BrakeInput = -input;
    } else {
      BrakeInput = 0;
      throttleTarget = input;
      reversing = true;
    }
  }
  // At a smoothing of 2 per second, full throttle from 0 takes half a second.
  AccelInput = MoveTowards(AccelInput, throttleTarget, dt * advanced.accelChangeSmoothing);
}

void CarController::driveWheels(float steer, float dt) {
  AvgPowerWheelRpmFactor = 0;
  AvgSkid = 0;
  anyOnGround = false;
  int powered = 0;
  bool steered = false;
  for (Wheel* w : wheels) {
    SuspensionWheel wc = w->suspension;
    if (w->steerable) {
      // One angle for all steered wheels, moved once a step however many there are.
      if (!steered) turnSteering(steer, dt);
      steered = true;
      if (wc) wc.setSteerAngle(CurrentSteerAngle);
    }
    AvgSkid += w->SkidFactor;
    if (w->powered) {
      const float t = reversing ? SpeedFactor : curvedSpeedFactor;
      // Torque fades from maxTorque towards minTorque and is cut to 0 once the speed factor
      // reaches 1. With 35 and 10 at a factor of 0.5, forward drive gets 16.25 and reverse 22.5,
      // each scaled by the throttle.
      const float low = SpeedFactor < 1 ? minTorque : 0;
      if (wc) wc.setMotorTorque(Lerp(maxTorque, low, t) * AccelInput);
      // A wheel with a MaxRpm of 0 adds nothing, which avoids dividing by zero, but still counts
      // in the mean.
      if (w->MaxRpm != 0) AvgPowerWheelRpmFactor += w->Rpm / w->MaxRpm;
      ++powered;
    }
    if (wc) wc.setBrakeTorque(brakePower * BrakeInput);
    if (w->OnGround) anyOnGround = true;
  }
  // No powered wheel, or no wheel at all: the means are 0 rather than a division by zero.
  AvgPowerWheelRpmFactor = powered > 0 ? AvgPowerWheelRpmFactor / static_cast<float>(powered) : 0;
  AvgSkid = wheels.empty() ? 0 : AvgSkid / static_cast<float>(wheels.size());
}

void CarController::turnSteering(float steer, float dt) {
  float rate =
      Lerp(steeringResponseSpeed, steeringResponseSpeed * maxSpeedSteerResponse, curvedSpeedFactor);
  // At top speed a maximum angle of 28 with a fraction of 0.23 leaves 6.44 degrees.
  const float limit = Lerp(maxSteerAngle, maxSteerAngle * maxSpeedSteerAngle, curvedSpeedFactor);
  if (steer == 0) rate *= advanced.steeringCorrection;
  // Steering against the current angle is faster: at rest, 200 degrees per second times 4 gives
  // 800.
  if (Sign(steer) != Sign(CurrentSteerAngle)) rate *= advanced.oppositeLockSteeringCorrection;
  CurrentSteerAngle = MoveTowards(CurrentSteerAngle, limit * steer, rate * dt);
}

void CarController::keepDirectionInAir(float dt) {
  if (anyOnGround || !preserveDirectionWhileInAir) return;
  PhysicsBody body = object().body();
  if (!body) return;
  const Vec3 v = body.velocity();
  // At or below smallSpeed the velocity is too short to give a steady heading, so the rotation is
  // left alone.
  if (v.length() <= smallSpeed) return;
  // Each call turns a share dt of the way towards the velocity and damps the spin by the same
  // share.
  body.moveRotation(slerp(body.rotation(), Quat::lookRotation(v, Vec3::up()), dt));
  body.setAngularVelocity(Lerp(body.angularVelocity(), Vec3::zero(), dt));
}

void CarController::describe(ClassTable<CarController>& t) {
  t.field(JR_MEMBER(skido))
      .field(JR_MEMBER(accl))
      .field(JR_MEMBER(deffault))
      .field(JR_MEMBER(acclsp))
      .field(JR_MEMBER(deffaultsp))
      .field(JR_MEMBER(speedo))
      .field(JR_MEMBER(maxSteerAngle))
      .field(JR_MEMBER(steeringResponseSpeed))
      .field(JR_MEMBER(maxSpeedSteerAngle))
      .field(JR_MEMBER(maxSpeedSteerResponse))
      .field(JR_MEMBER(maxSpeed))
      .field(JR_MEMBER(maxTorque))
      .field(JR_MEMBER(minTorque))
      .field(JR_MEMBER(brakePower))
      .field(JR_MEMBER(adjustCentreOfMass))
      .field(JR_MEMBER(advanced))
      .field(JR_MEMBER(preserveDirectionWhileInAir))
      .field(JR_MEMBER(gearDistribution))
      .field(JR_MEMBER(wheels))
      .field(JR_MEMBER(accelBrake))
      .field(JR_MEMBER(smallSpeed))
      .field(JR_MEMBER(maxReversingSpeed))
      .field(JR_MEMBER(immobilized))
      .field(JR_MEMBER(anyOnGround))
      .field(JR_MEMBER(curvedSpeedFactor))
      .field(JR_MEMBER(reversing))
      .field(JR_MEMBER(targetAccelInput))
      .field(JR_MEMBER(GearNum))
      .field(JR_MEMBER(CurrentSpeed))
      .field(JR_MEMBER(CurrentSteerAngle))
      .field(JR_MEMBER(AccelInput))
      .field(JR_MEMBER(BrakeInput))
      .field(JR_MEMBER(GearFactor))
      .field(JR_MEMBER(AvgPowerWheelRpmFactor))
      .field(JR_MEMBER(AvgSkid))
      .field(JR_MEMBER(RevsFactor))
      .field(JR_MEMBER(SpeedFactor));
  t.operation("accelerate", &CarController::accelerate)
      .operation("normal", &CarController::normal)
      .operation("Immobilize", &CarController::Immobilize)
      .operation("Reset", &CarController::Reset);
}

}  // namespace jr
