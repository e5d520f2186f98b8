// Copying and destroying physics components: a copy takes the settings, never the runtime;
// a component that goes while simulated takes its runtime with it.
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/BulletPose.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/store/ObjectRecord.h"

namespace jr {

// Copies the settings of bodies, colliders and wheels member by member, leaving `runtime` at its
// null default so that two components never share one simulated object. The destructors go the
// other way: a component that still has a runtime hands it to the world that owns it for removal.
BodyComponent::BodyComponent(const BodyComponent& o)
    : mass(o.mass),
      drag(o.drag),
      angularDrag(o.angularDrag),
      useGravity(o.useGravity),
      isKinematic(o.isKinematic),
      interpolate(o.interpolate),
      centerOfMass(o.centerOfMass),
      centerOfMassSet(o.centerOfMassSet),
      freezeRotation(o.freezeRotation),
      maxAngularVelocity(o.maxAngularVelocity) {
  // While simulated, the current velocities live in the Bullet body and the component's own fields
  // may be stale. Pending force and torque are not copied, so the copy starts without them.
  if (o.runtime) {
    velocity = toJr(o.runtime->body->getLinearVelocity());
    angularVelocity = toJr(o.runtime->body->getAngularVelocity());
  } else {
    velocity = o.velocity;
    angularVelocity = o.angularVelocity;
  }
}

BodyComponent::~BodyComponent() {
  if (runtime) runtime->world->destroyBody(*runtime);
}

// The mesh and height vectors are duplicated, so the copy does not depend on the source's
// lifetime. A new geometry setting must be added to this list, or copies silently get its default.
ColliderComponent::ColliderComponent(const ColliderComponent& o)
    : shape(o.shape),
      center(o.center),
      size(o.size),
      radius(o.radius),
      height(o.height),
      direction(o.direction),
      vertices(o.vertices),
      triangles(o.triangles),
      heights(o.heights),
      heightColumns(o.heightColumns),
      heightRows(o.heightRows),
      isTrigger(o.isTrigger),
      enabled(o.enabled) {}

ColliderComponent::~ColliderComponent() {
  if (runtime) runtime->world->destroyCollider(*runtime);
}

// Torques and steering are carried over as settings; spin, slip and contact belong to the runtime
// and are not.
WheelComponent::WheelComponent(const WheelComponent& o)
    : radius(o.radius),
      mass(o.mass),
      suspensionDistance(o.suspensionDistance),
      spring(o.spring),
      center(o.center),
      forwardFriction(o.forwardFriction),
      sidewaysFriction(o.sidewaysFriction),
      tyreForceHeight(o.tyreForceHeight),
      tyreForceHeightSet(o.tyreForceHeightSet),
      motorTorque(o.motorTorque),
      brakeTorque(o.brakeTorque),
      steerAngle(o.steerAngle) {}

WheelComponent::~WheelComponent() {
  if (runtime) runtime->world->destroyWheel(*runtime);
}

// The handle stores a position in record->colliders, so `index` has to match that position.
Collider ColliderRuntime::handle() const { return Collider(record->ref(), index); }

}  // namespace jr
