// The suspension wheel step: ground casts, spring and damper, tyre grip and wheel spin.
//
// Sections: per-wheel ground cast and suspension impulse; the forward block (tyre, spin and
// brake of one wheel, solved exactly); the vehicle solve; spin of wheels in the air.
#include "engine/physics/WheelSolver.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/MathHelpers.h"
#include "engine/physics/GroundCaster.h"
#include "engine/physics/PhysicsRuntime.h"
#include "engine/store/ObjectRecord.h"

namespace jr {

namespace {

/// Share of the bottomed-out travel recovered per step by the bump stop.
constexpr float kBumpRecovery = 0.2f;

/// Grip value of a curve for the next step: the extremum while the tyre held (its slip
/// stayed within the extremum slip), the curve at the slip once it slides.
float gripValue(const FrictionCurve& curve, float lastSlip) {
  float slip = std::fabs(lastSlip);
  return slip <= curve.extremumSlip ? curve.extremumValue : curve.evaluate(slip);
}

btVector3 scaledBy(const btVector3& a, const btVector3& factor) { return a * factor; }

}  // namespace

// --- Ground cast and suspension -----------------------------------------------------------

void WheelSolver::placeProbe(const btTransform& objectPose, const WheelRuntime& wheel,
                             Probe& probe) const {
  btMatrix3x3 basis = objectPose.getBasis() * wheel.inBody.getBasis();
  probe.up = basis.getColumn(1);
  probe.straight = basis.getColumn(2);
  probe.right = basis.getColumn(0);
  probe.radius = wheel.component->radius * wheel.scaleY;
  probe.travel = wheel.component->suspensionDistance * wheel.scaleY;
  probe.center = objectPose(wheel.centerInBody);
  probe.end = probe.center - probe.up * (probe.travel + probe.radius);
}

void WheelSolver::castWheel(BodyRuntime& vehicle, WheelRuntime& wheel, const Probe& probe,
                            const GroundCaster& caster, float dt, const btVector3& v,
                            const btVector3& w) {
  const WheelComponent& settings = *wheel.component;
  btRigidBody& body = *vehicle.body;
  const btVector3& up = probe.up;
  const btVector3& right = probe.right;
  btVector3 wheelForward = probe.straight;
  if (settings.steerAngle != 0) {
    float steer = settings.steerAngle * (kPi / 180);
    wheelForward = probe.straight * std::cos(steer) + right * std::sin(steer);
  }
  float radius = probe.radius;
  float travel = probe.travel;

  CastHit hit;
  if (!caster.castAmong(nearby_, probe.center, probe.end, wheel.castLayers, hit)) {
    wheel.grounded = false;
    wheel.compression = 0;
    wheel.suspensionForce = 0;
    wheel.forwardSlip = 0;
    wheel.sidewaysSlip = 0;
    wheel.groundCollider = {};
    wheel.forwardImpulse = wheel.sidewaysImpulse = 0;
    return;
  }

  // Slots are reused from step to step, so only what is not written below is reset.
  if (contactCount_ == contacts_.size()) contacts_.emplace_back();
  Contact& c = contacts_[contactCount_++];
  c.bumpBias = 0;
  c.bumpImpulse = 0;
  c.wheel = &wheel;
  c.ground = hit.groundBody;
  c.up = up;
  c.normal = hit.normal;
  c.radius = radius;
  btVector3 com = body.getCenterOfMassPosition();
  c.r = hit.point - com;
  c.rTyre = settings.tyreForceHeightSet
                ? c.r + up * (radius + settings.tyreForceHeight * wheel.scaleY)
                : c.r;
  c.groundVelocity =
      c.ground ? c.ground->getVelocityInLocalPoint(hit.point - c.ground->getCenterOfMassPosition())
               : btVector3(0, 0, 0);

  // Tyre axes in the ground plane.
  c.forward = wheelForward - c.normal * c.normal.dot(wheelForward);
  if (c.forward.length2() < 1e-8f) c.forward = c.normal.cross(right).cross(c.normal);
  c.forward.normalize();
  c.sideways = c.normal.cross(c.forward).normalized();

  const btMatrix3x3& invInertia = body.getInvInertiaTensorWorld();
  const btVector3& angularFactor = body.getAngularFactor();
  float invMass = body.getInvMass();
  auto response = [&](const btVector3& arm, const btVector3& axis, btVector3& rAxis,
                      btVector3& angular) {
    rAxis = arm.cross(axis);
    angular = scaledBy(invInertia * rAxis, angularFactor);
    float k = invMass + rAxis.dot(angular);
    return k > 1e-12f ? 1 / k : 0.0f;
  };
  c.forwardMass = response(c.rTyre, c.forward, c.rForward, c.forwardAngular);
  c.sidewaysMass = response(c.rTyre, c.sideways, c.rSideways, c.sidewaysAngular);
  c.normalMass = response(c.r, c.normal, c.rNormal, c.normalAngular);

  // Suspension: compression measured from full extension along the cast.
  float distance = hit.fraction * (travel + radius);
  float compression = travel + radius - distance;
  c.bottomed = compression > travel;
  if (c.bottomed) c.bumpBias = kBumpRecovery * (compression - travel) / dt;
  float springTravel = std::min(compression, travel);

  btVector3 pointVelocity = v + w.cross(c.r) - c.groundVelocity;
  float upAlongNormal = std::max(up.dot(c.normal), 0.3f);
  float compressionSpeed = -pointVelocity.dot(c.normal) / upAlongNormal;
  float springForce =
      settings.spring.spring * (springTravel - settings.spring.targetPosition * travel);
  float damperForce = settings.spring.damper * compressionSpeed;
  // An explicit damper on a light body would overshoot: never more than stops the motion.
  float damperLimit = c.normalMass * std::fabs(compressionSpeed) / dt;
  damperForce = std::clamp(damperForce, -damperLimit, damperLimit);
  float force = std::max(springForce + damperForce, 0.0f);

  wheel.grounded = true;
  wheel.point = hit.point;
  wheel.normal = c.normal;
  wheel.forward = c.forward;
  wheel.sideways = c.sideways;
  wheel.compression = std::min(compression, travel);
  wheel.suspensionForce = force;
  wheel.groundCollider = hit.collider ? hit.collider->handle() : Collider{};
  wheel.suspensionImpulse = up * (force * dt);

  c.rimMass = 0.5f * settings.mass;  // a disc: inertia m r² / 2 over r²
  c.forwardLimit = gripValue(settings.forwardFriction, wheel.forwardSlip) *
                   settings.forwardFriction.stiffness * force * dt;
  c.sidewaysLimit = gripValue(settings.sidewaysFriction, wheel.sidewaysSlip) *
                    settings.sidewaysFriction.stiffness * force * dt;
}

// --- Forward block ----------------------------------------------------------------------

// Tyre impulse λ (on the chassis along forward, its reaction on the rim) and the brake's rim
// impulse are solved together from the state without this wheel's impulses: chassis contact
// speed u0, rim speed q0. The slip q − u falls as λ grows, so the λ that zeroes it (within
// the brake's three regimes: holding, slipping while rolling forward or backward) clamped to
// the tyre's limit is the solution.
void WheelSolver::solveForward(Contact& c, btVector3& v, btVector3& w, float invMass) const {
  float u = (v + w.cross(c.rTyre) - c.groundVelocity).dot(c.forward);
  float u0 = u - c.forwardImpulse / c.forwardMass;
  float q0 = c.rimSpeed + (c.forwardImpulse - c.brakeImpulse) / c.rimMass;
  const float invSum = c.invSum;
  const float brakeSpeed = c.brakeSpeed;

  float impulse = -c.forwardMass * u0;  // brake holds the rim at rest
  if (std::fabs(q0 - impulse / c.rimMass) > brakeSpeed) {
    float rolling = (q0 - u0 - brakeSpeed) * invSum;  // brake slips, rim turning forward
    impulse = q0 - rolling / c.rimMass > brakeSpeed ? rolling : (q0 - u0 + brakeSpeed) * invSum;
  }
  impulse = std::clamp(impulse, -c.forwardLimit, c.forwardLimit);
  float rimAfterTyre = q0 - impulse / c.rimMass;
  float brake = std::clamp(-c.rimMass * rimAfterTyre, -c.brakeLimit, c.brakeLimit);

  float delta = impulse - c.forwardImpulse;
  v += c.forward * (delta * invMass);
  w += c.forwardAngular * delta;
  c.forwardImpulse = impulse;
  c.brakeImpulse = brake;
  // A brake within its limit holds the rim exactly still, whatever the rounding of the sum.
  c.rimSpeed = std::fabs(brake) < c.brakeLimit ? 0 : rimAfterTyre + brake / c.rimMass;
}

// --- Vehicle solve ------------------------------------------------------------------------

void WheelSolver::spinInAir(WheelRuntime& wheel, float dt) {
  const WheelComponent& settings = *wheel.component;
  // A wheel squashed to nothing by its object's scale still has a little inertia, so that a
  // torque never divides by zero.
  float inertia = std::max(
      0.5f * settings.mass * settings.radius * settings.radius * wheel.scaleY * wheel.scaleY,
      1e-6f);
  float spin = wheel.spinSpeed + settings.motorTorque * dt / inertia;
  float brakeSpeed = std::fabs(settings.brakeTorque) * dt / inertia;
  wheel.spinSpeed = std::fabs(spin) <= brakeSpeed ? 0 : spin - std::copysign(brakeSpeed, spin);
  wheel.brakeImpulse = 0;
}

void WheelSolver::step(BodyRuntime& vehicle, const GroundCaster& caster, float dt) {
  if (vehicle.wheels.empty() || dt <= 0) return;
  btRigidBody& body = *vehicle.body;
  bool simulated = !body.isStaticOrKinematicObject();
  float invMass = body.getInvMass();
  btVector3 v = body.getLinearVelocity();
  btVector3 w = body.getAngularVelocity();

  // One broadphase query for all the vehicle's casts, then each cast tests what it found.
  contactCount_ = 0;
  probes_.resize(vehicle.wheels.size());
  btTransform objectPose = vehicle.objectTransform();
  btVector3 boxMin(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), boxMax = -boxMin;
  for (size_t i = 0; i < vehicle.wheels.size(); ++i) {
    Probe& probe = probes_[i];
    placeProbe(objectPose, *vehicle.wheels[i], probe);
    boxMin.setMin(probe.center);
    boxMin.setMin(probe.end);
    boxMax.setMax(probe.center);
    boxMax.setMax(probe.end);
  }
  caster.gather(boxMin, boxMax, false, &vehicle, nearby_);
  for (size_t i = 0; i < vehicle.wheels.size(); ++i) {
    WheelRuntime& wheel = *vehicle.wheels[i];
    wheel.suspensionImpulse.setZero();
    castWheel(vehicle, wheel, probes_[i], caster, dt, v, w);
  }
  if (!simulated) {
    for (WheelRuntime* wheel : vehicle.wheels) spinInAir(*wheel, dt);
    return;
  }

  // The solve works on the velocities at the end of the step: this step's gravity, applied
  // forces and suspension impulses included. Holding those at zero slip is what keeps a
  // parked car from creeping.
  btVector3 linearPrediction = (body.getGravity() + body.getTotalForce() * invMass) * dt;
  btVector3 angularPrediction = body.getInvInertiaTensorWorld() * body.getTotalTorque() * dt;
  btVector3 sv = v + linearPrediction;
  btVector3 sw = w + angularPrediction;
  const btVector3& angularFactor = body.getAngularFactor();
  for (Contact& c : std::span(contacts_.data(), contactCount_)) {
    const btVector3& impulse = c.wheel->suspensionImpulse;
    sv += impulse * invMass;
    sw += scaledBy(body.getInvInertiaTensorWorld() * c.r.cross(impulse), angularFactor);
  }

  for (WheelRuntime* wheel : vehicle.wheels)
    if (!wheel->grounded) spinInAir(*wheel, dt);

  // Warm start from the last step's impulses, within this step's limits.
  for (Contact& c : std::span(contacts_.data(), contactCount_)) {
    const WheelComponent& settings = *c.wheel->component;
    c.rimSpeed = c.wheel->spinSpeed * c.radius + settings.motorTorque * dt / (c.rimMass * c.radius);
    c.brakeLimit = std::fabs(settings.brakeTorque) * dt / c.radius;
    c.forwardImpulse = std::clamp(c.wheel->forwardImpulse, -c.forwardLimit, c.forwardLimit);
    c.sidewaysImpulse = std::clamp(c.wheel->sidewaysImpulse, -c.sidewaysLimit, c.sidewaysLimit);
    c.brakeImpulse = std::clamp(c.wheel->brakeImpulse, -c.brakeLimit, c.brakeLimit);
    c.rimSpeed += (c.brakeImpulse - c.forwardImpulse) / c.rimMass;
    c.invSum = 1 / (1 / c.rimMass + 1 / c.forwardMass);
    c.brakeSpeed = c.brakeLimit / c.rimMass;
    sv += (c.forward * c.forwardImpulse + c.sideways * c.sidewaysImpulse) * invMass;
    sw += c.forwardAngular * c.forwardImpulse + c.sidewaysAngular * c.sidewaysImpulse;
  }

  for (int pass = 0; pass < iterations; ++pass) {
    for (Contact& c : std::span(contacts_.data(), contactCount_)) {
      if (c.bottomed) {
        float approach = (sv + sw.cross(c.r) - c.groundVelocity).dot(c.normal);
        float total = std::max(c.bumpImpulse + c.normalMass * (c.bumpBias - approach), 0.0f);
        float delta = total - c.bumpImpulse;
        c.bumpImpulse = total;
        sv += c.normal * (delta * invMass);
        sw += c.normalAngular * delta;
      }
      solveForward(c, sv, sw, invMass);
      float slide = (sv + sw.cross(c.rTyre) - c.groundVelocity).dot(c.sideways);
      float total =
          std::clamp(c.sidewaysImpulse - c.sidewaysMass * slide, -c.sidewaysLimit, c.sidewaysLimit);
      float delta = total - c.sidewaysImpulse;
      c.sidewaysImpulse = total;
      sv += c.sideways * (delta * invMass);
      sw += c.sidewaysAngular * delta;
    }
  }

  for (Contact& c : std::span(contacts_.data(), contactCount_)) {
    WheelRuntime& wheel = *c.wheel;
    btVector3 pointVelocity = sv + sw.cross(c.rTyre) - c.groundVelocity;
    wheel.spinSpeed = c.rimSpeed / c.radius;
    wheel.forwardSlip = c.rimSpeed - pointVelocity.dot(c.forward);
    wheel.sidewaysSlip = pointVelocity.dot(c.sideways);
    wheel.forwardImpulse = c.forwardImpulse;
    wheel.sidewaysImpulse = c.sidewaysImpulse;
    wheel.brakeImpulse = c.brakeImpulse;
    if (c.ground && !c.ground->isStaticOrKinematicObject()) {
      btVector3 total = wheel.suspensionImpulse + c.forward * c.forwardImpulse +
                        c.sideways * c.sidewaysImpulse + c.normal * c.bumpImpulse;
      c.ground->activate();
      c.ground->applyImpulse(-total, wheel.point - c.ground->getCenterOfMassPosition());
    }
  }

  body.setLinearVelocity(sv - linearPrediction);
  body.setAngularVelocity(sw - angularPrediction);
  for (WheelRuntime* wheel : vehicle.wheels) {
    // fmod is dear and rarely needed: only once per turn does the angle wrap.
    float angle = wheel->spinAngle + wheel->spinSpeed * dt;
    wheel->spinAngle = std::fabs(angle) < 2 * kPi ? angle : std::fmod(angle, 2 * kPi);
  }
}

}  // namespace jr
