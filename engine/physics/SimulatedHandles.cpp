// The simulation behind core's physics handles, on the Bullet world of each object's physics.
#include "engine/physics/SimulatedHandles.h"

#include <cassert>
#include <cmath>

#include "core/MathHelpers.h"
#include "core/SceneObject.h"
#include "engine/physics/BulletPose.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/store/ObjectHost.h"
#include "engine/store/ObjectRecord.h"
#include "engine/store/WorldPose.h"

namespace jr {

namespace {

// Serves core's physics handles from two sources: the Bullet rigid body while the object's runtime
// is in the world, and the component's stored values or the record's pose otherwise. Velocity,
// force and pose calls go through simulated() or runtimeOf(), which may first build the runtime by
// a world sync. Mass, mass centre and the flags are written to the component first, then applied
// to a runtime that already exists. Changes to a body's structure or a collider's attachment only
// set flags here. Wheel queries read what the wheel solve left in the wheel's runtime.
BodyComponent* bodyOf(ObjectRef ref) { return liveComponent<&ObjectRecord::body>(ref); }

/// The runtime behind a body; an object activated this frame gets its runtime built first,
/// so that a body made and pushed in the same frame is pushed.
BodyRuntime* runtimeOf(ObjectRef ref) {
  BodyComponent* body = bodyOf(ref);
  if (!body) return nullptr;
  // The field is read again after the sync, because building the runtime sets it. A record with no
  // host has no world to sync and gives null.
  if (!body->runtime && ref.record()->host) ref.record()->host->physics().impl().sync();
  return body->runtime;
}

// Null covers both a missing runtime and one held out of the world; callers then fall back to the
// component or the record's pose.
btRigidBody* simulated(ObjectRef ref) {
  BodyRuntime* runtime = runtimeOf(ref);
  return runtime && runtime->inWorld ? runtime->body.get() : nullptr;
}

// Turns the diagonal local inertia into world axes as R · diag(I) · Rᵀ; scaled() multiplies the
// columns of R, which is the first product. With I = (1, 2, 3) and a quarter turn about y the
// result is diag(3, 2, 1).
btMatrix3x3 worldInertia(const BodyRuntime& runtime) {
  const btMatrix3x3& basis = runtime.body->getWorldTransform().getBasis();
  return basis.scaled(runtime.localInertia) * basis.transpose();
}

// An index outside the record's collider list gives null, so a handle with a stale index acts as
// an empty one.
ColliderComponent* colliderOf(ObjectRef ref, int index) {
  ObjectRecord* record = liveRecord(ref);
  if (!record || index < 0 || index >= static_cast<int>(record->colliders.size())) return nullptr;
  return record->colliders[index].get();
}

WheelComponent* wheelOf(ObjectRef ref) { return liveComponent<&ObjectRecord::wheel>(ref); }

// A runtime counts only while it hangs on a body, since the wheel's frame is measured from its
// owner.
WheelRuntime* attachedRuntime(ObjectRef ref) {
  WheelComponent* wheel = wheelOf(ref);
  return wheel && wheel->runtime && wheel->runtime->owner ? wheel->runtime : nullptr;
}

/// Placement changed: the runtime's cached frame follows.
void replace(WheelComponent& wheel) {
  // Without an owner there is no body frame to place the wheel in, so the new centre stays in the
  // component alone.
  if (wheel.runtime && wheel.runtime->owner) wheel.runtime->world->placeWheel(*wheel.runtime);
}

// Holds no data of its own: all state lives in records, components and runtimes, so one instance
// can serve every world.
class BulletHandles final : public PhysicsSimulation {
 public:
  Vec3 bodyVelocity(ObjectRef ref) override;
  void bodySetVelocity(ObjectRef ref, Vec3 v) override;
  Vec3 bodyAngularVelocity(ObjectRef ref) override;
  void bodySetAngularVelocity(ObjectRef ref, Vec3 w) override;
  void bodySetMass(ObjectRef ref, float kg) override;
  Vec3 bodyCenterOfMass(ObjectRef ref) override;
  void bodySetCenterOfMass(ObjectRef ref, Vec3 local) override;
  void bodySetUseGravity(ObjectRef ref, bool on) override;
  void bodySetKinematic(ObjectRef ref, bool on) override;
  void bodySetFrozenRotation(ObjectRef ref, FrozenRotation frozen) override;
  Vec3 bodyPosition(ObjectRef ref) override;
  Quat bodyRotation(ObjectRef ref) override;
  void bodyAddForce(ObjectRef ref, Vec3 force, ForceMode mode) override;
  void bodyAddTorque(ObjectRef ref, Vec3 torque, ForceMode mode) override;
  void bodyAddForceAtPosition(ObjectRef ref, Vec3 force, Vec3 worldPoint, ForceMode mode) override;
  Vec3 bodyPointVelocity(ObjectRef ref, Vec3 worldPoint) override;
  void bodyMovePosition(ObjectRef ref, Vec3 worldPosition) override;
  void bodyMoveRotation(ObjectRef ref, Quat worldRotation) override;
  Vec3 bodyWorldGravity(ObjectRef ref) override;
  PhysicsBody colliderAttachedBody(ObjectRef ref, int index) override;
  void colliderSetEnabled(ObjectRef ref, int index, bool on) override;
  PhysicsBody wheelAttachedBody(ObjectRef ref) override;
  void wheelSetCenter(ObjectRef ref, Vec3 local) override;
  float wheelRpm(ObjectRef ref) override;
  bool wheelIsGrounded(ObjectRef ref) override;
  bool wheelGroundHit(ObjectRef ref, WheelGroundHit& hit) override;
  void wheelWorldPose(ObjectRef ref, Vec3& position, Quat& rotation) override;
};

Vec3 BulletHandles::bodyVelocity(ObjectRef ref) {
  if (btRigidBody* rb = simulated(ref)) return toJr(rb->getLinearVelocity());
  // A velocity set before the body is in the world is kept in the component and reads back from
  // there.
  BodyComponent* body = bodyOf(ref);
  return body ? body->velocity : Vec3{};
}

void BulletHandles::bodySetVelocity(ObjectRef ref, Vec3 v) {
  if (btRigidBody* rb = simulated(ref)) {
    // A simulated kinematic body is driven by its move targets, so a velocity given here is
    // dropped.
    if (rb->isKinematicObject()) return;
    rb->setLinearVelocity(toBt(v));
    // Bullet does not move a sleeping body, so it must be woken for the new velocity to show.
    rb->activate();
  } else if (BodyComponent* body = bodyOf(ref)) {
    body->velocity = v;
  }
}

Vec3 BulletHandles::bodyAngularVelocity(ObjectRef ref) {
  if (btRigidBody* rb = simulated(ref)) return toJr(rb->getAngularVelocity());
  BodyComponent* body = bodyOf(ref);
  return body ? body->angularVelocity : Vec3{};
}

void BulletHandles::bodySetAngularVelocity(ObjectRef ref, Vec3 w) {
  if (btRigidBody* rb = simulated(ref)) {
    if (rb->isKinematicObject()) return;
    rb->setAngularVelocity(toBt(w));
    rb->activate();
  } else if (BodyComponent* body = bodyOf(ref)) {
    body->angularVelocity = w;
  }
}

void BulletHandles::bodySetMass(ObjectRef ref, float kg) {
  assert(kg > 0 && "a body's mass must be positive");
  BodyComponent* body = bodyOf(ref);
  // Written as !(kg > 0) so that NaN is refused too where the assert is compiled out. It also
  // keeps the stored mass usable as the divisor of the next change.
  if (!body || !(kg > 0)) return;
  float before = body->mass;
  body->mass = kg;
  if (BodyRuntime* runtime = body->runtime) {
    // For a fixed shape inertia grows with mass, so it is rescaled, not recomputed: going from 2
    // kg to 5 kg multiplies each axis by 2.5. A kinematic body keeps the new value here without
    // passing it to Bullet.
    runtime->localInertia *= kg / before;
    if (!body->isKinematic) {
      runtime->body->setMassProps(kg, runtime->localInertia);
      // setMassProps stores the local inverse inertia only; the world tensor used for torques has
      // to be refreshed after it.
      runtime->body->updateInertiaTensor();
      runtime->world->applyGravity(*runtime);
    }
  }
}

Vec3 BulletHandles::bodyCenterOfMass(ObjectRef ref) {
  BodyComponent* body = bodyOf(ref);
  if (!body) return {};
  // A centre set by hand is returned at once, even while the runtime still uses the old one.
  if (body->centerOfMassSet || !body->runtime) return body->centerOfMass;
  return toJr(body->runtime->centerOfMass);
}

void BulletHandles::bodySetCenterOfMass(ObjectRef ref, Vec3 local) {
  BodyComponent* body = bodyOf(ref);
  if (!body) return;
  body->centerOfMass = local;
  body->centerOfMassSet = true;
  // Bullet keeps the mass centre at the body's origin, so moving it means shifting the shapes. The
  // runtime is only marked here; its own centerOfMass stays paired with the present Bullet body,
  // which bodyPosition relies on.
  if (body->runtime) body->runtime->structureDirty = true;
}

void BulletHandles::bodySetUseGravity(ObjectRef ref, bool on) {
  BodyComponent* body = bodyOf(ref);
  if (!body) return;
  body->useGravity = on;
  if (body->runtime) {
    body->runtime->world->applyGravity(*body->runtime);
    // A body asleep would otherwise not react to gravity being switched on.
    body->runtime->body->activate();
  }
}

void BulletHandles::bodySetKinematic(ObjectRef ref, bool on) {
  BodyComponent* body = bodyOf(ref);
  if (!body || body->isKinematic == on) return;
  body->isKinematic = on;
  // The component's flag changes now, the Bullet body does not. bodyAddForce obeys the new value
  // at once, while bodySetVelocity asks the Bullet body for its kind.
  if (body->runtime) body->runtime->structureDirty = true;
}

void BulletHandles::bodySetFrozenRotation(ObjectRef ref, FrozenRotation frozen) {
  BodyComponent* body = bodyOf(ref);
  if (!body) return;
  body->freezeRotation = frozen;
  if (BodyRuntime* runtime = body->runtime) {
    // The factor works on world axes: 0 keeps torques and impulses from turning the body about
    // that axis, 1 leaves it free.
    runtime->body->setAngularFactor(
        btVector3(frozen.x ? 0 : 1, frozen.y ? 0 : 1, frozen.z ? 0 : 1));
    // The factor affects later impulses only, so spin already present is masked here: (1, 2, 3)
    // with x and z frozen becomes (0, 2, 0).
    btVector3 w = runtime->body->getAngularVelocity();
    runtime->body->setAngularVelocity(w * runtime->body->getAngularFactor());
  }
}

Vec3 BulletHandles::bodyPosition(ObjectRef ref) {
  // Bullet's origin is the mass centre, so the offset, turned into world axes, is taken off. An
  // unrotated body at (0, 5, 0) with centre (0, 0.5, 0) gives (0, 4.5, 0).
  if (btRigidBody* rb = simulated(ref))
    return toJr(rb->getWorldTransform().getOrigin() -
                rb->getWorldTransform().getBasis() * ref.record()->body->runtime->centerOfMass);
  ObjectRecord* record = liveRecord(ref);
  return record ? toJr(worldTransformOf(*record).getOrigin()) : Vec3{};
}

Quat BulletHandles::bodyRotation(ObjectRef ref) {
  // The mass centre shifts the body's frame but does not turn it, so the rotation needs no
  // correction.
  if (btRigidBody* rb = simulated(ref)) return toJr(rb->getWorldTransform().getRotation());
  ObjectRecord* record = liveRecord(ref);
  return record ? toJr(worldTransformOf(*record).getRotation()) : Quat{};
}

void BulletHandles::bodyAddForce(ObjectRef ref, Vec3 force, ForceMode mode) {
  BodyComponent* body = bodyOf(ref);
  if (!body || body->isKinematic) return;
  btVector3 f = toBt(force);
  if (btRigidBody* rb = simulated(ref)) {
    switch (mode) {
      case ForceMode::Force:
        rb->applyCentralForce(f);
        break;
      case ForceMode::Acceleration:
        // Multiplying by mass cancels Bullet's division by it: 3 m/s² on 4 kg is applied as 12 N.
        rb->applyCentralForce(f * body->mass);
        break;
      case ForceMode::Impulse:
        rb->applyCentralImpulse(f);
        break;
      case ForceMode::VelocityChange:
        rb->setLinearVelocity(rb->getLinearVelocity() + f);
        break;
    }
    rb->activate();
    return;
  }
  // With no Bullet body, lasting forces add up in pendingForce, while impulses change the stored
  // velocity at once: 10 N·s on 4 kg adds 2.5 m/s. An acceleration is converted with the mass of
  // this moment.
  switch (mode) {
    case ForceMode::Force:
      body->pendingForce += force;
      break;
    case ForceMode::Acceleration:
      body->pendingForce += force * body->mass;
      break;
    case ForceMode::Impulse:
      body->velocity += force / body->mass;
      break;
    case ForceMode::VelocityChange:
      body->velocity += force;
      break;
  }
}

void BulletHandles::bodyAddTorque(ObjectRef ref, Vec3 torque, ForceMode mode) {
  BodyComponent* body = bodyOf(ref);
  if (!body || body->isKinematic) return;
  btVector3 t = toBt(torque);
  if (btRigidBody* rb = simulated(ref)) {
    // Read only after simulated() has succeeded, which proves that the runtime exists.
    BodyRuntime& runtime = *body->runtime;
    switch (mode) {
      case ForceMode::Force:
        rb->applyTorque(t);
        break;
      case ForceMode::Acceleration:
        // The torque is in world axes, so the inertia must be too before it can turn an angular
        // acceleration into a torque.
        rb->applyTorque(worldInertia(runtime) * t);
        break;
      case ForceMode::Impulse:
        rb->applyTorqueImpulse(t);
        break;
      case ForceMode::VelocityChange:
        // Writing the velocity bypasses the factor that Bullet applies to torques, so frozen axes
        // are masked by hand.
        rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor());
        break;
    }
    rb->activate();
    return;
  }
  // Not simulated yet: no inertia is known, so only torques in newtons wait for the step.
  if (mode == ForceMode::Force)
    body->pendingTorque += torque;
  else if (mode == ForceMode::VelocityChange)
    body->angularVelocity += torque;
}

void BulletHandles::bodyAddForceAtPosition(ObjectRef ref, Vec3 force, Vec3 worldPoint,
                                           ForceMode mode) {
  BodyComponent* body = bodyOf(ref);
  if (!body || body->isKinematic) return;
  btRigidBody* rb = simulated(ref);
  if (!rb) {
    bodyAddForce(ref, force, mode);
    return;
  }
  btVector3 f = toBt(force);
  // Bullet expects the arm from the mass centre in world axes, not from the object's position. A
  // force of 10 N along z with an arm of 2 m along x gives a torque of -20 about y.
  btVector3 arm = toBt(worldPoint) - rb->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      rb->applyForce(f, arm);
      break;
    case ForceMode::Acceleration:
      rb->applyForce(f * body->mass, arm);
      break;
    case ForceMode::Impulse:
      rb->applyImpulse(f, arm);
      break;
    case ForceMode::VelocityChange:
      // The factor makes the linear velocity change exactly f; the spin it adds still depends on
      // the inertia.
      rb->applyImpulse(f * body->mass, arm);
      break;
  }
  rb->activate();
}

Vec3 BulletHandles::bodyPointVelocity(ObjectRef ref, Vec3 worldPoint) {
  if (btRigidBody* rb = simulated(ref))
    return toJr(rb->getVelocityInLocalPoint(toBt(worldPoint) - rb->getCenterOfMassPosition()));
  BodyComponent* body = bodyOf(ref);
  if (!body) return {};
  // The same rule, v + ω × r, with the arm taken from the object's position.
  return body->velocity + cross(body->angularVelocity, worldPoint - bodyPosition(ref));
}

void BulletHandles::bodyMovePosition(ObjectRef ref, Vec3 worldPosition) {
  BodyComponent* body = bodyOf(ref);
  if (!body) return;
  BodyRuntime* runtime = runtimeOf(ref);
  if (runtime && runtime->inWorld && body->isKinematic) {
    // The target waits for the step, where prepareBodies handles kinematic targets; a second call
    // before then replaces the first.
    runtime->hasMoveTarget = true;
    runtime->targetPosition = toBt(worldPosition);
    return;
  }
  // A dynamic body, or one not simulated: the object goes there now.
  ObjectRecord& record = *ref.record();
  btTransform pose = worldTransformOf(record);
  pose.setOrigin(toBt(worldPosition));
  setWorldTransform(record, pose);
  record.poseChangedOutsidePhysics = true;
}

void BulletHandles::bodyMoveRotation(ObjectRef ref, Quat worldRotation) {
  BodyComponent* body = bodyOf(ref);
  if (!body) return;
  BodyRuntime* runtime = runtimeOf(ref);
  if (runtime && runtime->inWorld && body->isKinematic) {
    // Position and rotation have flags of their own, so one can be given without the other.
    runtime->hasRotationTarget = true;
    runtime->targetRotation = toBt(worldRotation).normalized();
    return;
  }
  ObjectRecord& record = *ref.record();
  btTransform pose = worldTransformOf(record);
  // The pose's origin is the object's position, so the object turns about that point and not about
  // its mass centre.
  pose.setRotation(toBt(worldRotation).normalized());
  setWorldTransform(record, pose);
  record.poseChangedOutsidePhysics = true;
}

Vec3 BulletHandles::bodyWorldGravity(ObjectRef ref) {
  ObjectRecord* record = liveRecord(ref);
  if (record && record->host) return record->host->physics().gravity();
  if (record && record->body && record->body->runtime)
    return toJr(record->body->runtime->world->gravity);
  // With no world to ask, the answer is the gravity a new world starts with.
  return {0, -9.81f, 0};
}

PhysicsBody BulletHandles::colliderAttachedBody(ObjectRef ref, int index) {
  ColliderComponent* collider = colliderOf(ref, index);
  if (!collider) return {};
  // While needsAttach is set the stored owner may be out of date, so the nearest body up the
  // parent chain is given instead.
  if (collider->runtime && !collider->runtime->needsAttach) {
    BodyRuntime* owner = collider->runtime->owner;
    return owner ? PhysicsBody(owner->record->ref()) : PhysicsBody();
  }
  for (ObjectRecord* r = ref.record(); r; r = r->parent)
    if (r->body) return PhysicsBody(r->ref());
  return {};
}

void BulletHandles::colliderSetEnabled(ObjectRef ref, int index, bool on) {
  ColliderComponent* collider = colliderOf(ref, index);
  if (!collider || collider->enabled == on) return;
  collider->enabled = on;
  if (ColliderRuntime* runtime = collider->runtime) {
    // Both flags are set: this one marks the collider, the next tells the world that something
    // waits to be attached.
    runtime->needsAttach = true;
    runtime->world->attachNeeded = true;
  }
}

PhysicsBody BulletHandles::wheelAttachedBody(ObjectRef ref) {
  if (WheelRuntime* runtime = attachedRuntime(ref))
    return PhysicsBody(runtime->owner->record->ref());
  // Without this test an object with no wheel would report the body of a parent.
  if (!wheelOf(ref)) return {};
  for (ObjectRecord* r = ref.record(); r; r = r->parent)
    if (r->body) return PhysicsBody(r->ref());
  return {};
}

void BulletHandles::wheelSetCenter(ObjectRef ref, Vec3 local) {
  if (WheelComponent* wheel = wheelOf(ref)) {
    wheel->center = local;
    replace(*wheel);
  }
}

float BulletHandles::wheelRpm(ObjectRef ref) {
  WheelComponent* wheel = wheelOf(ref);
  // Converts radians per second to turns per minute: 2π rad/s is 60 rpm.
  return wheel && wheel->runtime ? wheel->runtime->spinSpeed * 60 / (2 * kPi) : 0;
}

bool BulletHandles::wheelIsGrounded(ObjectRef ref) {
  WheelRuntime* runtime = attachedRuntime(ref);
  return runtime && runtime->grounded;
}

// Reports the contact of the last wheel step; hit is left untouched when the result is false.
bool BulletHandles::wheelGroundHit(ObjectRef ref, WheelGroundHit& hit) {
  WheelRuntime* runtime = attachedRuntime(ref);
  if (!runtime || !runtime->grounded) return false;
  hit.point = toJr(runtime->point);
  hit.normal = toJr(runtime->normal);
  hit.forwardDir = toJr(runtime->forward);
  hit.sidewaysDir = toJr(runtime->sideways);
  hit.force = runtime->suspensionForce;
  hit.forwardSlip = runtime->forwardSlip;
  hit.sidewaysSlip = runtime->sidewaysSlip;
  hit.collider = runtime->groundCollider;
  return true;
}

void BulletHandles::wheelWorldPose(ObjectRef ref, Vec3& position, Quat& rotation) {
  WheelComponent* wheel = wheelOf(ref);
  ObjectRecord* record = liveRecord(ref);
  position = {};
  rotation = {};
  if (!wheel || !record) return;
  WheelRuntime* runtime = attachedRuntime(ref);
  btTransform frame;
  btVector3 center;
  float scaleY = 1, spin = 0, compression = 0;
  if (runtime) {
    btTransform objectPose = runtime->owner->objectTransform();
    frame = objectPose * runtime->inBody;
    center = objectPose(runtime->centerInBody);
    scaleY = runtime->scaleY;
    spin = runtime->spinAngle;
    // A wheel in the air hangs at full extension.
    compression = runtime->grounded ? runtime->compression : 0;
  } else {
    WorldPose pose = worldPoseOf(*record);
    frame = transformOf(pose);
    center = frame(toBt(wheel->center) * toBt(pose.scale));
    scaleY = std::fabs(pose.scale.y);
  }
  btVector3 up = frame.getBasis().getColumn(1);
  // The wheel sits below its mount by the travel not yet compressed: 0.3 m of travel with 0.1 m
  // compressed puts it 0.2 m down. Compression is already in world scale, so only the component's
  // distance is multiplied by scaleY.
  position = toJr(center - up * (wheel->suspensionDistance * scaleY - compression));
  btQuaternion steer(btVector3(0, 1, 0), wheel->steerAngle * (kPi / 180));
  btQuaternion roll(btVector3(1, 0, 0), spin);
  // The product acts from right to left: the wheel rolls about its axle, then steers about the
  // upright axis, then follows the frame. With steer and roll swapped, the steering axis would
  // tumble with the spin.
  rotation = toJr((frame.getRotation() * steer * roll).normalized());
}

}  // namespace

void installBulletHandles() {
  // Built on the first call and kept until the program ends, so the installed pointer stays valid
  // and repeated calls install the same object.
  static BulletHandles handles;
  installPhysicsSimulation(&handles);
}

}  // namespace jr
