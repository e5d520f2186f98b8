#include "mission/RefuelStation.h"

#include "mission/CheckpointGate.h"

namespace jr {

void RefuelStation::onTriggerEnter(Collider other) {
  fuelbar* tank = gauge.get();
  if (!tank || !isVehicleCollider(other, playerVehicle(world(), vehicle))) return;
  // Only while the gauge runs: an empty tank already behind the refuel or fail screen stays.
  if (!tank->activeAndEnabled()) return;
  // A full tank takes nothing (the vehicle's other colliders enter just after the first).
  if (tank->timer1 >= tank->maximum) return;
  tank->timer1 = tank->maximum;
  ++fills_;
  if (note) {
    note.setActive(true);
    noteUntil_ = world().clock().time() + noteSeconds;
  }
}

void RefuelStation::onFrame() {
  if (noteUntil_ < 0 || world().clock().time() < noteUntil_) return;
  noteUntil_ = -1;
  if (note) note.setActive(false);
}

void RefuelStation::describe(ClassTable<RefuelStation>& t) {
  t.field(JR_MEMBER(gauge));
  t.field(JR_MEMBER(vehicle));
  t.field(JR_MEMBER(note));
  t.field(JR_MEMBER(noteSeconds));
}

}  // namespace jr
