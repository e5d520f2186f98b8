// spawncar: swaps its object for a copy of a template when an explosion ("boom") touches it.
#include "mission/spawncar.h"

namespace jr {

void spawncar::onTriggerEnter(Collider other) {
  SceneObject touched = other.object();
  if (already || !touched || touched.tag() != "boom") return;
  object().destroy();
  if (car) world().instantiate(car, pose().position(), pose().rotation());
  already = true;
}

void spawncar::describe(ClassTable<spawncar>& t) { t.field(JR_MEMBER(car)); }

}  // namespace jr
