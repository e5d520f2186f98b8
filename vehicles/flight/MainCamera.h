// The camera the player looks through, for distance checks (hearing range, wheel detail).
#pragma once

#include "core/Core.h"

namespace jr {

/// The active object tagged "MainCamera", or a false handle when the scene has none.
inline SceneObject mainCamera(const World& world) { return world.findWithTag("MainCamera"); }

}  // namespace jr
