// The Collider handle: one collider of a live scene object.
#include "core/Collider.h"

#include "core/PhysicsBody.h"
#include "core/SceneObject.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/world/ObjectRecord.h"

namespace jr {

namespace {

ColliderComponent* colliderOf(ObjectRef ref, int index) {
  ObjectRecord* record = liveRecord(ref);
  if (!record || index < 0 || index >= static_cast<int>(record->colliders.size())) return nullptr;
  return record->colliders[index].get();
}

}  // namespace

Collider::operator bool() const { return colliderOf(ref_, index_) != nullptr; }
SceneObject Collider::object() const { return SceneObject(ref_); }

PhysicsBody Collider::attachedBody() const {
  ColliderComponent* collider = colliderOf(ref_, index_);
  if (!collider) return {};
  if (collider->runtime && !collider->runtime->needsAttach) {
    BodyRuntime* owner = collider->runtime->owner;
    return owner ? PhysicsBody(owner->record->ref()) : PhysicsBody();
  }
  for (ObjectRecord* r = ref_.record(); r; r = r->parent)
    if (r->body) return PhysicsBody(r->ref());
  return {};
}

bool Collider::isTrigger() const {
  ColliderComponent* collider = colliderOf(ref_, index_);
  return collider && collider->isTrigger;
}

bool Collider::enabled() const {
  ColliderComponent* collider = colliderOf(ref_, index_);
  return collider && collider->enabled;
}

void Collider::setEnabled(bool on) {
  ColliderComponent* collider = colliderOf(ref_, index_);
  if (!collider || collider->enabled == on) return;
  collider->enabled = on;
  if (ColliderRuntime* runtime = collider->runtime) {
    runtime->needsAttach = true;
    runtime->world->attachNeeded = true;
  }
}

}  // namespace jr
