// The Collider handle: one collider of a live scene object.
#include "core/Collider.h"

#include "core/PhysicsBody.h"
#include "core/SceneObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/store/PhysicsSimulation.h"

namespace jr {

namespace {

// Looks a collider up by object reference and slot index on each call that reads its state. A dead
// object, an index out of range or an empty slot gives null, which the getters turn into false.
// The flags are read straight from the component, while the attached body and switching on or off
// go through the physics simulation.
ColliderComponent* colliderOf(ObjectRef ref, int index) {
  ObjectRecord* record = liveRecord(ref);
  if (!record || index < 0 || index >= static_cast<int>(record->colliders.size())) return nullptr;
  return record->colliders[index].get();
}

}  // namespace

Collider::operator bool() const { return colliderOf(ref_, index_) != nullptr; }

SceneObject Collider::object() const { return SceneObject(ref_); }

PhysicsBody Collider::attachedBody() const {
  PhysicsSimulation* simulation = physicsSimulation();
  return simulation ? simulation->colliderAttachedBody(ref_, index_) : PhysicsBody{};
}

bool Collider::isTrigger() const {
  ColliderComponent* collider = colliderOf(ref_, index_);
  return collider && collider->isTrigger;
}

bool Collider::enabled() const {
  ColliderComponent* collider = colliderOf(ref_, index_);
  return collider && collider->enabled;
}

// Without a simulation this does nothing, and enabled() keeps its old answer.
void Collider::setEnabled(bool on) {
  if (PhysicsSimulation* simulation = physicsSimulation())
    simulation->colliderSetEnabled(ref_, index_, on);
}

}  // namespace jr
