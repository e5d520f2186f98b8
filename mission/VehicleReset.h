// The vehicle reset shared by the crash respawn and the in-game menu: the vehicle goes back to
// a set pose at rest, and boost, jets, wings, siren and their toggle buttons are switched off.
#pragma once

#include "core/Core.h"

namespace jr {

/// What one reset acts on; every reference may be missing and is then skipped.
struct VehicleResetTargets {
  Pose positioncar;   // the pose the vehicle goes back to
  SceneObject car;    // the player's vehicle, with its body
  SceneObject wings;  // carries wingsanim
  SceneObject accl;   // toggle buttons: a UiImage with a green toggle
  SceneObject fly;
  SceneObject siren;
  SceneObject turbines;  // carries the turbines script
  SceneObject sirenobj;  // carries the siren script
};

/// Runs the reset in its fixed order: release flags, toggle buttons, siren, jets, pose,
/// velocities, wings.
void resetVehicle(const VehicleResetTargets& targets);

/// The reset of a script that names its targets in fields of the same names (the crash
/// respawn and the in-game menu both do).
template <class Script>
void resetVehicleOf(const Script& s) {
  resetVehicle({.positioncar = s.positioncar,
                .car = s.car,
                .wings = s.wings,
                .accl = s.accl,
                .fly = s.fly,
                .siren = s.siren,
                .turbines = s.turbines,
                .sirenobj = s.sirenobj});
}

}  // namespace jr
