// The tables of the physics components of a scene-file object ("body", "colliders", "wheel"),
// read through FieldTable like every other component.
#pragma once

#include <nlohmann/json.hpp>

#include "core/FieldTable.h"
#include "engine/physics/PhysicsComponents.h"

namespace jr {

const FieldTable<BodyComponent>& bodyTable();
const FieldTable<WheelComponent>& wheelTable();
/// The keys of one collider shape, "shape" included.
const FieldTable<ColliderComponent>& colliderTable(ColliderComponent::Shape shape);

/// One collider: its "shape" first, then the keys of that shape.
void readCollider(const nlohmann::json& data, ColliderComponent& collider, FieldReader& r);

}  // namespace jr
