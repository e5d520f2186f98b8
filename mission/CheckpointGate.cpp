/*
 * Counts the vehicle through gates in route order. Each gate compares its order with the keeper's
 * shared n, and a counted pass raises n and shows the next gate. The free functions find the
 * vehicle and match colliders to it, for other volumes too.
 */
#include "mission/CheckpointGate.h"

namespace jr {

bool isPartOf(SceneObject part, SceneObject vehicle) {
  if (!vehicle) return false;
  for (SceneObject at = part; at; at = at.parent())
    if (at == vehicle) return true;
  return false;
}

bool isVehicleCollider(Collider other, SceneObject vehicle) {
  if (!other || !vehicle) return false;
  return isPartOf(other.object(), vehicle) || isPartOf(other.attachedBody().object(), vehicle);
}

SceneObject playerVehicle(World& world, SceneObject given, const checkpoint* keeper) {
  if (given) return given;
  if (keeper && keeper->truck) return keeper->truck;
  if (SceneObject truck = world.find("Truck")) return truck;
  return world.find("_Car");
}

void CheckpointGate::beforeFirstFrame() {
  if (!keeper)
    world().log().warning("CheckpointGate on \"" + object().name() +
                          "\": no checkpoint keeper set; the gate never counts");
}

void CheckpointGate::onTriggerEnter(Collider other) {
  checkpoint* k = keeper.get();
  if (passed_ || !k || !other) return;
  SceneObject vehicle = k->truck ? k->truck : world().find("Truck");
  if (!isPartOf(other.object(), vehicle) && !isPartOf(other.attachedBody().object(), vehicle))
    return;
  // Out of order (a gate skipped, or one driven through again) counts nothing.
  if (k->n != order) return;
  // A gate with order 2 counts only while n is 2 and leaves n at 3, so the gate with order 3 can
  // count.
  k->n = order + 1;
  // Nothing clears this, so the gate counts once even if n returns to its order.
  passed_ = true;
  if (next) next.setActive(true);
  if (hideWhenPassed) object().setActive(false);
}

void CheckpointGate::describe(ClassTable<CheckpointGate>& t) {
  t.field(JR_MEMBER(keeper));
  t.field(JR_MEMBER(order));
  t.field(JR_MEMBER(next));
  t.field(JR_MEMBER(hideWhenPassed));
}

}  // namespace jr
