// The PhysicsBody handle: the body of a live scene object, simulated or waiting to be. Its
// settings are read and written here; what the simulation holds is asked of it.
#include "core/PhysicsBody.h"

#include <cassert>

#include "core/SceneObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/store/PhysicsSimulation.h"

namespace jr {

namespace {

// Reads and writes a body through its object reference, looked up anew on each call, in two ways.
// Plain settings such as drag come from the body component and work without a simulation. Motion,
// pose, centre of mass, forces and the settings the simulation must hear about go through
// physicsSimulation(). When the component or the simulation they need is not there, getters return
// zero, false or a default value and setters do nothing.
BodyComponent* bodyOf(ObjectRef ref) { return liveComponent<&ObjectRecord::body>(ref); }

}  // namespace

PhysicsBody::operator bool() const { return bodyOf(ref_) != nullptr; }

SceneObject PhysicsBody::object() const { return SceneObject(ref_); }

// A zero here can mean a body at rest or no simulation at all.
Vec3 PhysicsBody::velocity() const {
  PhysicsSimulation* simulation = physicsSimulation();
  return simulation ? simulation->bodyVelocity(ref_) : Vec3{};
}

void PhysicsBody::setVelocity(Vec3 v) {
  if (PhysicsSimulation* simulation = physicsSimulation()) simulation->bodySetVelocity(ref_, v);
}

Vec3 PhysicsBody::angularVelocity() const {
  PhysicsSimulation* simulation = physicsSimulation();
  return simulation ? simulation->bodyAngularVelocity(ref_) : Vec3{};
}

void PhysicsBody::setAngularVelocity(Vec3 w) {
  if (PhysicsSimulation* simulation = physicsSimulation())
    simulation->bodySetAngularVelocity(ref_, w);
}

float PhysicsBody::mass() const {
  BodyComponent* body = bodyOf(ref_);
  return body ? body->mass : 0;
}

// mass() reads the component, but the change goes through the simulation, so without one the old
// mass stays. Gravity, kinematic and frozen rotation are split the same way.
void PhysicsBody::setMass(float kg) {
  if (PhysicsSimulation* simulation = physicsSimulation()) simulation->bodySetMass(ref_, kg);
}

float PhysicsBody::drag() const {
  BodyComponent* body = bodyOf(ref_);
  return body ? body->drag : 0;
}

// Written straight to the component, with negative values and NaN stored as 0, since neither is
// greater than 0: -0.5 becomes 0 and 0.3 stays 0.3.
void PhysicsBody::setDrag(float drag) {
  if (BodyComponent* body = bodyOf(ref_)) body->drag = drag > 0 ? drag : 0;
}

float PhysicsBody::angularDrag() const {
  BodyComponent* body = bodyOf(ref_);
  return body ? body->angularDrag : 0;
}

// Has the same floor of 0 as setDrag.
void PhysicsBody::setAngularDrag(float drag) {
  if (BodyComponent* body = bodyOf(ref_)) body->angularDrag = drag > 0 ? drag : 0;
}

Vec3 PhysicsBody::centerOfMass() const {
  PhysicsSimulation* simulation = physicsSimulation();
  return simulation ? simulation->bodyCenterOfMass(ref_) : Vec3{};
}

void PhysicsBody::setCenterOfMass(Vec3 local) {
  if (PhysicsSimulation* simulation = physicsSimulation())
    simulation->bodySetCenterOfMass(ref_, local);
}

bool PhysicsBody::useGravity() const {
  BodyComponent* body = bodyOf(ref_);
  return body && body->useGravity;
}

void PhysicsBody::setUseGravity(bool on) {
  if (PhysicsSimulation* simulation = physicsSimulation()) simulation->bodySetUseGravity(ref_, on);
}

bool PhysicsBody::isKinematic() const {
  BodyComponent* body = bodyOf(ref_);
  return body && body->isKinematic;
}

void PhysicsBody::setKinematic(bool on) {
  if (PhysicsSimulation* simulation = physicsSimulation()) simulation->bodySetKinematic(ref_, on);
}

bool PhysicsBody::interpolate() const {
  BodyComponent* body = bodyOf(ref_);
  return body && body->interpolate;
}

// Goes straight to the component; the simulation is not told.
void PhysicsBody::setInterpolate(bool on) {
  if (BodyComponent* body = bodyOf(ref_)) body->interpolate = on;
}

FrozenRotation PhysicsBody::frozenRotation() const {
  BodyComponent* body = bodyOf(ref_);
  return body ? body->freezeRotation : FrozenRotation{};
}

void PhysicsBody::setFrozenRotation(FrozenRotation frozen) {
  if (PhysicsSimulation* simulation = physicsSimulation())
    simulation->bodySetFrozenRotation(ref_, frozen);
}

float PhysicsBody::maxAngularVelocity() const {
  BodyComponent* body = bodyOf(ref_);
  return body ? body->maxAngularVelocity : 0;
}

// A limit of 0 or less is stored as 0, not as a mark for no limit.
void PhysicsBody::setMaxAngularVelocity(float radPerSecond) {
  if (BodyComponent* body = bodyOf(ref_))
    body->maxAngularVelocity = radPerSecond > 0 ? radPerSecond : 0;
}

// Asks the simulation, not the scene object, for the position; without one it is the default
// vector, not the object's own place.
Vec3 PhysicsBody::position() const {
  PhysicsSimulation* simulation = physicsSimulation();
  return simulation ? simulation->bodyPosition(ref_) : Vec3{};
}

Quat PhysicsBody::rotation() const {
  PhysicsSimulation* simulation = physicsSimulation();
  return simulation ? simulation->bodyRotation(ref_) : Quat{};
}

void PhysicsBody::addForce(Vec3 force, ForceMode mode) {
  if (PhysicsSimulation* simulation = physicsSimulation())
    simulation->bodyAddForce(ref_, force, mode);
}

// Turns the force from the body's axes to the world's, then takes the path of addForce. On a body
// turned half way round the y axis, a local (0, 0, 5) becomes a world (0, 0, -5). The rotation is
// read at the time of the call, so a lasting push has to be turned again each time.
void PhysicsBody::addRelativeForce(Vec3 localForce, ForceMode mode) {
  addForce(rotation() * localForce, mode);
}

void PhysicsBody::addTorque(Vec3 torque, ForceMode mode) {
  if (PhysicsSimulation* simulation = physicsSimulation())
    simulation->bodyAddTorque(ref_, torque, mode);
}

// The torque's axis is turned into world space just as addRelativeForce turns a force; the mode is
// passed on unchanged.
void PhysicsBody::addRelativeTorque(Vec3 localTorque, ForceMode mode) {
  addTorque(rotation() * localTorque, mode);
}

// Both the force and the point are in world space; a local force must be turned by rotation()
// first.
void PhysicsBody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  if (PhysicsSimulation* simulation = physicsSimulation())
    simulation->bodyAddForceAtPosition(ref_, force, worldPoint, mode);
}

Vec3 PhysicsBody::pointVelocity(Vec3 worldPoint) const {
  PhysicsSimulation* simulation = physicsSimulation();
  return simulation ? simulation->bodyPointVelocity(ref_, worldPoint) : Vec3{};
}

// Hands the target to the simulation and does not write the object's pose here.
void PhysicsBody::movePosition(Vec3 worldPosition) {
  if (PhysicsSimulation* simulation = physicsSimulation())
    simulation->bodyMovePosition(ref_, worldPosition);
}

void PhysicsBody::moveRotation(Quat worldRotation) {
  if (PhysicsSimulation* simulation = physicsSimulation())
    simulation->bodyMoveRotation(ref_, worldRotation);
}

Vec3 PhysicsBody::worldGravity() const {
  PhysicsSimulation* simulation = physicsSimulation();
  return simulation ? simulation->bodyWorldGravity(ref_) : Vec3{};
}

}  // namespace jr
