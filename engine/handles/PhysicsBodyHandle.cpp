// The PhysicsBody handle: the body of a live scene object, simulated or waiting to be.
#include "core/PhysicsBody.h"

#include <cassert>

#include "core/SceneObject.h"
#include "engine/physics/BulletPose.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/world/EngineWorld.h"
#include "engine/world/ObjectRecord.h"

namespace jr {

namespace {

BodyComponent* bodyOf(ObjectRef ref) { return liveComponent<&ObjectRecord::body>(ref); }

/// The runtime behind a body; an object activated this frame gets its runtime built first,
/// so that a body made and pushed in the same frame is pushed.
BodyRuntime* runtimeOf(ObjectRef ref) {
  BodyComponent* body = bodyOf(ref);
  if (!body) return nullptr;
  if (!body->runtime && ref.record()->world) ref.record()->world->physics().impl().sync();
  return body->runtime;
}

btRigidBody* simulated(ObjectRef ref) {
  BodyRuntime* runtime = runtimeOf(ref);
  return runtime && runtime->inWorld ? runtime->body.get() : nullptr;
}

btMatrix3x3 worldInertia(const BodyRuntime& runtime) {
  const btMatrix3x3& basis = runtime.body->getWorldTransform().getBasis();
  return basis.scaled(runtime.localInertia) * basis.transpose();
}

}  // namespace

PhysicsBody::operator bool() const { return bodyOf(ref_) != nullptr; }
SceneObject PhysicsBody::object() const { return SceneObject(ref_); }

Vec3 PhysicsBody::velocity() const {
  if (btRigidBody* rb = simulated(ref_)) return toJr(rb->getLinearVelocity());
  BodyComponent* body = bodyOf(ref_);
  return body ? body->velocity : Vec3{};
}

void PhysicsBody::setVelocity(Vec3 v) {
  if (btRigidBody* rb = simulated(ref_)) {
    if (rb->isKinematicObject()) return;
    rb->setLinearVelocity(toBt(v));
    rb->activate();
  } else if (BodyComponent* body = bodyOf(ref_)) {
    body->velocity = v;
  }
}

Vec3 PhysicsBody::angularVelocity() const {
  if (btRigidBody* rb = simulated(ref_)) return toJr(rb->getAngularVelocity());
  BodyComponent* body = bodyOf(ref_);
  return body ? body->angularVelocity : Vec3{};
}

void PhysicsBody::setAngularVelocity(Vec3 w) {
  if (btRigidBody* rb = simulated(ref_)) {
    if (rb->isKinematicObject()) return;
    rb->setAngularVelocity(toBt(w));
    rb->activate();
  } else if (BodyComponent* body = bodyOf(ref_)) {
    body->angularVelocity = w;
  }
}

float PhysicsBody::mass() const {
  BodyComponent* body = bodyOf(ref_);
  return body ? body->mass : 0;
}

void PhysicsBody::setMass(float kg) {
  assert(kg > 0 && "a body's mass must be positive");
  BodyComponent* body = bodyOf(ref_);
  if (!body || !(kg > 0)) return;
  float before = body->mass;
  body->mass = kg;
  if (BodyRuntime* runtime = body->runtime) {
    runtime->localInertia *= kg / before;
    if (!body->isKinematic) {
      runtime->body->setMassProps(kg, runtime->localInertia);
      runtime->body->updateInertiaTensor();
      runtime->world->applyGravity(*runtime);
    }
  }
}

float PhysicsBody::drag() const {
  BodyComponent* body = bodyOf(ref_);
  return body ? body->drag : 0;
}

void PhysicsBody::setDrag(float drag) {
  if (BodyComponent* body = bodyOf(ref_)) body->drag = drag > 0 ? drag : 0;
}

float PhysicsBody::angularDrag() const {
  BodyComponent* body = bodyOf(ref_);
  return body ? body->angularDrag : 0;
}

void PhysicsBody::setAngularDrag(float drag) {
  if (BodyComponent* body = bodyOf(ref_)) body->angularDrag = drag > 0 ? drag : 0;
}

Vec3 PhysicsBody::centerOfMass() const {
  BodyComponent* body = bodyOf(ref_);
  if (!body) return {};
  if (body->centerOfMassSet || !body->runtime) return body->centerOfMass;
  return toJr(body->runtime->centerOfMass);
}

void PhysicsBody::setCenterOfMass(Vec3 local) {
  BodyComponent* body = bodyOf(ref_);
  if (!body) return;
  body->centerOfMass = local;
  body->centerOfMassSet = true;
  if (body->runtime) body->runtime->structureDirty = true;
}

bool PhysicsBody::useGravity() const {
  BodyComponent* body = bodyOf(ref_);
  return body && body->useGravity;
}

void PhysicsBody::setUseGravity(bool on) {
  BodyComponent* body = bodyOf(ref_);
  if (!body) return;
  body->useGravity = on;
  if (body->runtime) {
    body->runtime->world->applyGravity(*body->runtime);
    body->runtime->body->activate();
  }
}

bool PhysicsBody::isKinematic() const {
  BodyComponent* body = bodyOf(ref_);
  return body && body->isKinematic;
}

void PhysicsBody::setKinematic(bool on) {
  BodyComponent* body = bodyOf(ref_);
  if (!body || body->isKinematic == on) return;
  body->isKinematic = on;
  if (body->runtime) body->runtime->structureDirty = true;
}

bool PhysicsBody::interpolate() const {
  BodyComponent* body = bodyOf(ref_);
  return body && body->interpolate;
}

void PhysicsBody::setInterpolate(bool on) {
  if (BodyComponent* body = bodyOf(ref_)) body->interpolate = on;
}

FrozenRotation PhysicsBody::frozenRotation() const {
  BodyComponent* body = bodyOf(ref_);
  return body ? body->freezeRotation : FrozenRotation{};
}

void PhysicsBody::setFrozenRotation(FrozenRotation frozen) {
  BodyComponent* body = bodyOf(ref_);
  if (!body) return;
  body->freezeRotation = frozen;
  if (BodyRuntime* runtime = body->runtime) {
    runtime->body->setAngularFactor(
        btVector3(frozen.x ? 0 : 1, frozen.y ? 0 : 1, frozen.z ? 0 : 1));
    btVector3 w = runtime->body->getAngularVelocity();
    runtime->body->setAngularVelocity(w * runtime->body->getAngularFactor());
  }
}

float PhysicsBody::maxAngularVelocity() const {
  BodyComponent* body = bodyOf(ref_);
  return body ? body->maxAngularVelocity : 0;
}

void PhysicsBody::setMaxAngularVelocity(float radPerSecond) {
  if (BodyComponent* body = bodyOf(ref_))
    body->maxAngularVelocity = radPerSecond > 0 ? radPerSecond : 0;
}

Vec3 PhysicsBody::position() const {
  if (btRigidBody* rb = simulated(ref_))
    return toJr(rb->getWorldTransform().getOrigin() -
                rb->getWorldTransform().getBasis() * ref_.record()->body->runtime->centerOfMass);
  ObjectRecord* record = liveRecord(ref_);
  return record ? toJr(worldTransformOf(*record).getOrigin()) : Vec3{};
}

Quat PhysicsBody::rotation() const {
  if (btRigidBody* rb = simulated(ref_)) return toJr(rb->getWorldTransform().getRotation());
  ObjectRecord* record = liveRecord(ref_);
  return record ? toJr(worldTransformOf(*record).getRotation()) : Quat{};
}

void PhysicsBody::addForce(Vec3 force, ForceMode mode) {
  BodyComponent* body = bodyOf(ref_);
  if (!body || body->isKinematic) return;
  btVector3 f = toBt(force);
  if (btRigidBody* rb = simulated(ref_)) {
    switch (mode) {
      case ForceMode::Force:
        rb->applyCentralForce(f);
        break;
      case ForceMode::Acceleration:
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

void PhysicsBody::addRelativeForce(Vec3 localForce, ForceMode mode) {
  addForce(rotation() * localForce, mode);
}

void PhysicsBody::addTorque(Vec3 torque, ForceMode mode) {
  BodyComponent* body = bodyOf(ref_);
  if (!body || body->isKinematic) return;
  btVector3 t = toBt(torque);
  if (btRigidBody* rb = simulated(ref_)) {
    BodyRuntime& runtime = *body->runtime;
    switch (mode) {
      case ForceMode::Force:
        rb->applyTorque(t);
        break;
      case ForceMode::Acceleration:
        rb->applyTorque(worldInertia(runtime) * t);
        break;
      case ForceMode::Impulse:
        rb->applyTorqueImpulse(t);
        break;
      case ForceMode::VelocityChange:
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

void PhysicsBody::addRelativeTorque(Vec3 localTorque, ForceMode mode) {
  addTorque(rotation() * localTorque, mode);
}

void PhysicsBody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  BodyComponent* body = bodyOf(ref_);
  if (!body || body->isKinematic) return;
  btRigidBody* rb = simulated(ref_);
  if (!rb) {
    addForce(force, mode);
    return;
  }
  btVector3 f = toBt(force);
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
      rb->applyImpulse(f * body->mass, arm);
      break;
  }
  rb->activate();
}

Vec3 PhysicsBody::pointVelocity(Vec3 worldPoint) const {
  if (btRigidBody* rb = simulated(ref_))
    return toJr(rb->getVelocityInLocalPoint(toBt(worldPoint) - rb->getCenterOfMassPosition()));
  BodyComponent* body = bodyOf(ref_);
  if (!body) return {};
  return body->velocity + cross(body->angularVelocity, worldPoint - position());
}

void PhysicsBody::movePosition(Vec3 worldPosition) {
  BodyComponent* body = bodyOf(ref_);
  if (!body) return;
  BodyRuntime* runtime = runtimeOf(ref_);
  if (runtime && runtime->inWorld && body->isKinematic) {
    runtime->hasMoveTarget = true;
    runtime->targetPosition = toBt(worldPosition);
    return;
  }
  // A dynamic body, or one not simulated: the object goes there now.
  ObjectRecord& record = *ref_.record();
  btTransform pose = worldTransformOf(record);
  pose.setOrigin(toBt(worldPosition));
  setWorldTransform(record, pose);
  record.poseChangedOutsidePhysics = true;
}

void PhysicsBody::moveRotation(Quat worldRotation) {
  BodyComponent* body = bodyOf(ref_);
  if (!body) return;
  BodyRuntime* runtime = runtimeOf(ref_);
  if (runtime && runtime->inWorld && body->isKinematic) {
    runtime->hasRotationTarget = true;
    runtime->targetRotation = toBt(worldRotation).normalized();
    return;
  }
  ObjectRecord& record = *ref_.record();
  btTransform pose = worldTransformOf(record);
  pose.setRotation(toBt(worldRotation).normalized());
  setWorldTransform(record, pose);
  record.poseChangedOutsidePhysics = true;
}

Vec3 PhysicsBody::worldGravity() const {
  ObjectRecord* record = liveRecord(ref_);
  if (record && record->world) return record->world->physics().gravity();
  if (record && record->body && record->body->runtime)
    return toJr(record->body->runtime->world->gravity);
  return {0, -9.81f, 0};
}

}  // namespace jr
