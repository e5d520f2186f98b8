// A checkpoint on the route: when the keeper's vehicle drives through its trigger and every
// earlier checkpoint has been passed, the keeper's count goes up by one and the gate hides.
#pragma once

#include "core/Core.h"
#include "mission/checkpoint.h"

namespace jr {

class CheckpointGate : public SceneScript {
 public:
  ScriptHandle<checkpoint> keeper;  // the mission's checkpoint keeper
  int order = 0;                    // 0 for the first checkpoint of the route, 1 the next, ...
  SceneObject next;                 // shown when this gate is passed (the next gate); optional
  bool hideWhenPassed = true;       // this gate's object goes inactive once passed

  /// True once this gate has counted.
  bool passed() const { return passed_; }

  void beforeFirstFrame();
  void onTriggerEnter(Collider other);

  static void describe(ClassTable<CheckpointGate>& t);

 private:
  bool passed_ = false;
};

/// True when `part` is `vehicle` or lies below it (a wheel, a body collider).
bool isPartOf(SceneObject part, SceneObject vehicle);
/// True when a collider that entered a trigger belongs to `vehicle` or moves with its body.
bool isVehicleCollider(Collider other, SceneObject vehicle);
/// The player's vehicle as the mission's volumes see it: `given` when set, else the keeper's,
/// else the object named "Truck" (the flying car renames itself "_Car" once it starts).
SceneObject playerVehicle(World& world, SceneObject given, const checkpoint* keeper = nullptr);

}  // namespace jr
