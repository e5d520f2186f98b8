// The Collider handle: one collider of a live scene object.
#include "core/Collider.h"

#include "core/PhysicsBody.h"
#include "core/SceneObject.h"

namespace jr {

Collider::operator bool() const { return false; }
SceneObject Collider::object() const { return SceneObject(ref_); }
PhysicsBody Collider::attachedBody() const { return PhysicsBody(); }
bool Collider::isTrigger() const { return false; }
bool Collider::enabled() const { return false; }
void Collider::setEnabled(bool) {}

}  // namespace jr
