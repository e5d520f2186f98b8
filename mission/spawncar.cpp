/*
 * Reacts to the first contact tagged "boom" by destroying its object and instantiating car at the
 * same pose.
 */
#include "mission/spawncar.h"

namespace jr {

void spawncar::onTriggerEnter(Collider other) {
  SceneObject touched = other.object();
  if (already || !touched || touched.tag() != "boom") return;
  object().destroy();
  if (car) world().instantiate(car, pose().position(), pose().rotation());
  already = true;
}

void spawncar::describe(ClassTable<spawncar>& t) { t.field("car", &spawncar::car); }

}  // namespace jr
