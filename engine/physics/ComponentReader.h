// The tables of the physics components of a scene-file object ("body", "colliders", "wheel"),
// read through FieldTable like every other component.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "core/FieldTable.h"
#include "engine/physics/PhysicsComponents.h"

namespace jr {

const FieldTable<BodyComponent>& bodyTable();
const FieldTable<WheelComponent>& wheelTable();
/// The keys of one collider shape, "shape" included.
const FieldTable<ColliderComponent>& colliderTable(ColliderComponent::Shape shape);

/// A height grid: at least two rows of at least two numbers, every row as long as the first,
/// into `heights` row by row. False, with the error on `r`, for anything else.
bool readHeightGrid(const nlohmann::json& j, FieldReader& r, std::vector<float>& heights, int& rows,
                    int& columns);

/// One collider: its "shape" first, then the keys of that shape.
void readCollider(const nlohmann::json& data, ColliderComponent& collider, FieldReader& r);

}  // namespace jr
