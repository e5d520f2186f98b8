#include "mission/FailZone.h"

#include "mission/CheckpointGate.h"
#include "mission/FailScreenSpawner.h"

namespace jr {

void FailZone::onTriggerEnter(Collider other) {
  if (!isVehicleCollider(other, playerVehicle(world(), vehicle))) return;
  // Once per ending: the vehicle's other colliders, or one entering under the fail screen,
  // end nothing more; after a restart at a checkpoint it counts again.
  if (Game && !Game.activeSelf()) return;
  FailScreenSpawner::endRun(Game, btoom, reason);
}

void FailZone::describe(ClassTable<FailZone>& t) {
  t.field(JR_MEMBER(vehicle));
  t.field(JR_MEMBER(reason));
  t.field(JR_MEMBER(Game));
  t.field(JR_MEMBER(btoom));
}

}  // namespace jr
