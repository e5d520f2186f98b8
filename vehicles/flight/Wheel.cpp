// Wheel: one wheel of the flying car, beside its physics wheel: lowers the tyre grip in side
// slides, spin-outs and burnouts, reports rpm, skid and ground contact to the drive controller,
// spins and steers the visible wheel, and leaves smoke and skid trails.
#include "vehicles/flight/Wheel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "vehicles/flight/CarController.h"
#include "vehicles/flight/MainCamera.h"

namespace jr {
namespace {

constexpr const char* kDetachedTrailsName = "Skid Trails - Detached";
constexpr float kTrailStartSkid = 0.9f;  // skid level at which a trail starts
constexpr float kTrailLifetime = 10;     // seconds an ended trail stays
constexpr float kTrailLift = 0.1f;       // metres above the contact a trail is laid
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Searches depth first: a child's whole subtree comes before its next sibling. The parent's own
// emitter is not considered, and an empty handle means none was found.
ParticleEmitter firstEmitterBelow(SceneObject parent) {
  for (int i = 0; i < parent.childCount(); ++i) {
    SceneObject child = parent.child(i);
    if (ParticleEmitter e = child.particles()) return e;
    if (ParticleEmitter e = firstEmitterBelow(child)) return e;
  }
  return {};
}

/// rpm of a wheel of this radius rolling at `metresPerSecond`; 0 for a wheel without size.
float rollingRpm(float metresPerSecond, float radius) {
  // Metres per second over the circumference gives turns per second: 31.4 m/s on a 0.5 m radius is
  // about 10 turns, or 600 rpm.
  return radius > 0 ? metresPerSecond / (kTwoPi * radius) * 60 : 0;
}

}  // namespace

void Wheel::beforeFirstFrame() {
  if (SceneObject parent = object().parent()) car = parent.script<CarController>();
  suspension = object().wheel();
  if (wheelModel) {
    originalWheelModelPosition = wheelModel.localPosition();
    // The wheel object moves onto the visible model, so the ground probe starts from the model's
    // place.
    pose().setPosition(wheelModel.position());
  }
  if (suspension) {
    sidewaysFriction = suspension.sidewaysFriction();
    forwardFriction = suspension.forwardFriction();
    // The starting stiffness is kept apart because grips() overwrites the curves each step;
    // scaling those instead would compound.
    sidewaysStiffness = sidewaysFriction.stiffness;
    forwardStiffness = 5 * forwardFriction.stiffness;
    rb = suspension.attachedBody();
    // Taken once, so a later change of the car's top speed does not reach MaxRpm.
    if (car) MaxRpm = rollingRpm(car->MaxSpeed(), suspension.radius());
  }
  skidSmokeSystem = firstEmitterBelow(object());
  // The holder is shared: the first wheel to get here creates it and the others reuse it.
  if (!skidTrailsDetachedParent)
    skidTrailsDetachedParent = world().createObject(kDetachedTrailsName).pose();
}

// The probe comes last, so grips(), skid() and trails() work with the contact and spring
// compression of an earlier step.
void Wheel::onPhysicsStep() {
  if (!car || !suspension || !rb) return;
  const float dt = world().clock().frameTime();
  const float speedFactor = car->SpeedFactor;
  // One read of the wheel's placement serves the whole step.
  const Pose p = pose();
  at_ = p.position();
  down_ = -(p.rotation() * Vec3::up());
  relativeVelocity = p.rotation().inverse() * rb.velocity();
  grips(speedFactor, dt);

  const float radius = suspension.radius();
  burnoutRpm = rollingRpm(car->MaxSpeed() * car->BurnoutTendency(), radius);
  const float rpm = suspension.rpm();
  // A burnout pulls the reported rpm up towards burnoutRpm: 200 with a burnoutRpm of 800 and a
  // factor of 0.5 reports 500.
  Rpm = burnoutRpm > rpm ? Lerp(rpm, burnoutRpm, burnoutFactor) : rpm;

  if (OnGround) skid(rb.velocity().length(), dt);
  // Runs in the air too, since losing contact is one of the things that end a trail.
  if (skidTrailPrefab) trails();
  // rpm × 360° / 60 s, kept within a turn so that a long drive keeps the angle precise.
  spinAngle = std::fmod(spinAngle + Rpm * 6 * dt, 360.0f);
  // Grip and rpm are done by now on every step. A thinned step keeps the last probed contact,
  // compression and model placement.
  if (thinnedOut()) return;
  probeGround();
  if (wheelModel) placeModel();
}

void Wheel::grips(float speedFactor, float dt) {
  const float maxSpeed = car->MaxSpeed();
  const float lateral = maxSpeed != 0 ? relativeVelocity.x * slideThreshold / maxSpeed : 0;
  // With slideThreshold 10 and a top speed of 60, sliding sideways at 6 m/s gives 1, scaled to
  // 0.75 at a speedFactor of 0.5.
  sideSlideFactorTarget = Clamp01(std::abs(lateral) * (speedFactor * 0.5f + 0.5f));
  // A slide takes hold at once but fades gradually, closing a share dt of the gap each step;
  // spinoutFactor below does the same.
  sideSlideFactor = sideSlideFactorTarget > sideSlideFactor
                        ? sideSlideFactorTarget
                        : Lerp(sideSlideFactor, sideSlideFactorTarget, dt);

  const float turnRate = rb.angularVelocity().length() * kRadToDeg;  // degrees per second
  spinoutFactorTarget = Clamp01(turnRate * 0.01f * ((1 - speedFactor) * 0.5f + 0.5f));
  // Weighted by speed plus, on a powered wheel, AccelInput, so turning on the spot without either
  // counts as no spin-out.
  spinoutFactorTarget = Lerp(0, spinoutFactorTarget, speedFactor + (powered ? car->AccelInput : 0));
  spinoutFactor = spinoutFactorTarget > spinoutFactor
                      ? spinoutFactorTarget
                      : Lerp(spinoutFactor, spinoutFactorTarget, dt);

  const float maxTorque = car->MaxTorque();
  accelAmount = maxTorque != 0 ? suspension.motorTorque() / maxTorque : 0;
  // span is both the torque share where a burnout begins and the divisor: a tendency of 0.4 and an
  // accelAmount of 0.9 give (0.9 - 0.6) / 0.6 = 0.5.
  const float span = 1 - car->BurnoutTendency();
  burnoutFactor = powered && span > 0 ? (accelAmount - span) / span : 0;

  burnoutGrip = Lerp(1, 1 - car->BurnoutSlipEffect(), burnoutFactor);
  spinoutGrip = Lerp(1, 1 - car->SpinoutSlipEffect(), spinoutFactor);
  sideSlideGrip = Lerp(1, 1 - car->SideSlideEffect(), sideSlideFactor);
  // Only the worst loss counts sideways; the three are not multiplied. Forward grip below uses
  // burnoutGrip alone.
  minGrip = std::min({burnoutGrip, spinoutGrip, sideSlideGrip});
  // A compression of 0.4 leaves grip unchanged; 0 scales it by 0.36 and 1 by 2.56.
  const float c = springCompression + 0.6f;
  springCompressionGripModifier = c * c;

  sidewaysFriction.stiffness = springCompressionGripModifier * minGrip * sidewaysStiffness;
  forwardFriction.stiffness = forwardStiffness * burnoutGrip * springCompressionGripModifier;
  // The curves are working copies, so the new stiffness takes effect only once it is handed back.
  suspension.setSidewaysFriction(sidewaysFriction);
  suspension.setForwardFriction(forwardFriction);
}

void Wheel::skid(float speed, float dt) {
  // The strongest cause sets the level; a full slide or spin-out reaches 1 at 20 m/s.
  skidFactorTarget =
      std::max({2 * burnoutFactor, sideSlideFactor * speed * 0.05f, spinoutFactor * speed * 0.05f});
  // Drops slight skids: a level up to about 0.09 becomes 0, while 1 stays 1.
  skidFactorTarget = Clamp01(skidFactorTarget * 1.1f - 0.1f);
  // Changes by at most 2 per second, so going from 0 to full skid takes half a second.
  SkidFactor = MoveTowards(SkidFactor, skidFactorTarget, 2 * dt);
  if (!skidSmokeSystem) return;
  particleEmit += SkidFactor * dt;
  // A larger particleRate means less smoke: at full skid, the default of 3 gives roughly one
  // particle every three seconds.
  if (particleEmit > particleRate) {
    particleEmit = 0;
    skidSmokeSystem.object().pose().setPosition(at_ + down_ * suspension.radius());
    skidSmokeSystem->emit(1);
  }
}

void Wheel::trails() {
  // A trail runs for as long as the wheel skids hard on the ground, then stays behind.
  if (SkidFactor > kTrailStartSkid && OnGround) {
    if (leavingSkidTrail) return;
    SceneObject copy = world().instantiate(skidTrailPrefab);
    if (copy) {
      copy.setParent(object(), false);
      copy.pose().setLocalPosition({0, -(suspension.radius() - kTrailLift), 0});
      skidTrail = copy.pose();
    }
    // Set even when no copy was made, so a failed one is not tried again until this skid ends.
    leavingSkidTrail = true;
  } else if (leavingSkidTrail) {
    // The handle is empty when no copy was made; there is then nothing to detach.
    if (SceneObject trail = skidTrail.object()) {
      trail.setParent(skidTrailsDetachedParent.object(), true);
      trail.destroy(kTrailLifetime);
    }
    skidTrail = {};
    leavingSkidTrail = false;
  }
}

// True means skip the rest of this step. Without a camera nothing is thinned.
bool Wheel::thinnedOut() {
  SceneObject camera = mainCamera(world());
  if (!camera) return false;
  const float d2 = (camera.pose().position() - at_).squaredLength();
  const float near2 = loQualDist * loQualDist;
  if (d2 <= near2) return false;
  // The chance to run falls from 1 at loQualDist to 0.2 at twice that. It is linear in squared
  // distance: with the default 100, 150 m gives about 0.67.
  const float p = Lerp(1, 0.2f, InverseLerp(near2, 4 * near2, d2));
  return world().random().value() >= p;
}

void Wheel::probeGround() {
  const float radius = suspension.radius();
  const float travel = suspension.suspensionDistance();
  RayQuery ray;
  ray.origin = at_;
  ray.direction = down_;
  // Reaches the bottom of the tyre at full extension.
  ray.length = travel + radius;
  ray.hitTriggers = false;
  ray.skipBody = rb.ref();  // the car's own colliders are no ground
  if (world().raycast(ray, hit)) {
    // With radius 0.35 and travel 0.2, a hit at 0.45 gives a position of -0.1 and a compression of
    // 0.25.
    suspensionSpringPos = radius - hit.distance;
    springCompression = InverseLerp(-travel, travel, suspensionSpringPos);
    OnGround = true;
  } else {
    OnGround = false;
    springCompression = 0;
    suspensionSpringPos = -travel;
    // skid() does not run in the air, so the old level would otherwise stay and keep being
    // reported.
    SkidFactor = 0;
  }
}

void Wheel::placeModel() {
  // Offset from the starting position, not the current one, so the steps do not add up.
  wheelModel.setLocalPosition(originalWheelModelPosition + Vec3{0, suspensionSpringPos, 0});
  // Steer about up, then spin about x: two half-angle rotations about unit axes.
  const float steerHalf = suspension.steerAngle() * (kDegToRad / 2);
  const float spinHalf = spinAngle * (kDegToRad / 2);
  const Quat steer{0, std::sin(steerHalf), 0, std::cos(steerHalf)};
  const Quat spin{std::sin(spinHalf), 0, 0, std::cos(spinHalf)};
  // Spin is applied first, in the wheel's own frame; the other order would tilt the steering axis
  // as the wheel rolls.
  wheelModel.setLocalRotation(steer * spin);
}

// hit, at_ and down_ stay out of the table; they are refilled while stepping.
void Wheel::describe(ClassTable<Wheel>& t) {
  t.field(JR_MEMBER(wheelModel))
      .field(JR_MEMBER(skidTrailPrefab))
      .field(JR_MEMBER(loQualDist))
      .field(JR_MEMBER(steerable))
      .field(JR_MEMBER(powered))
      .field(JR_MEMBER(particleRate))
      .field(JR_MEMBER(slideThreshold))
      .field(JR_MEMBER(spinAngle))
      .field(JR_MEMBER(particleEmit))
      .field(JR_MEMBER(sidewaysStiffness))
      .field(JR_MEMBER(forwardStiffness))
      .field(JR_MEMBER(spinoutFactor))
      .field(JR_MEMBER(sideSlideFactor))
      .field(JR_MEMBER(springCompression))
      .field(JR_MEMBER(skidSmokeSystem))
      .field(JR_MEMBER(rb))
      .field(JR_MEMBER(sidewaysFriction))
      .field(JR_MEMBER(forwardFriction))
      .field(JR_MEMBER(skidTrail))
      .field(JR_MEMBER(leavingSkidTrail))
      .field(JR_MEMBER(relativeVelocity))
      .field(JR_MEMBER(sideSlideFactorTarget))
      .field(JR_MEMBER(spinoutFactorTarget))
      .field(JR_MEMBER(accelAmount))
      .field(JR_MEMBER(burnoutFactor))
      .field(JR_MEMBER(burnoutGrip))
      .field(JR_MEMBER(spinoutGrip))
      .field(JR_MEMBER(sideSlideGrip))
      .field(JR_MEMBER(minGrip))
      .field(JR_MEMBER(springCompressionGripModifier))
      .field(JR_MEMBER(burnoutRpm))
      .field(JR_MEMBER(skidFactorTarget))
      .field(JR_MEMBER(ignore))
      .field(JR_MEMBER(originalWheelModelPosition))
      .field(JR_MEMBER(Rpm))
      .field(JR_MEMBER(MaxRpm))
      .field(JR_MEMBER(SkidFactor))
      .field(JR_MEMBER(OnGround))
      .field(JR_MEMBER(Hub))
      .field(JR_MEMBER(suspension))
      .field(JR_MEMBER(car))
      .field(JR_MEMBER(suspensionSpringPos));
  t.staticField(JR_MEMBER(skidTrailsDetachedParent), Pose{});
}

}  // namespace jr
