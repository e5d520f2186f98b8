// Installs the simulation that core's physics handles reach (engine/store/PhysicsSimulation.h).
#pragma once

#include "engine/store/PhysicsSimulation.h"

namespace jr {

/// Makes this engine's physics the one the handles ask; every physics world calls it.
void installBulletHandles();

}  // namespace jr
