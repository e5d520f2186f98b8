// parento: moves its object under the object that the "Walls" switch shows, so that it shows and
// hides with it.
#include "mission/parento.h"

#include "mission/checkoff.h"

namespace jr {

void parento::beforeFirstFrame() {
  SceneObject walls = world().find("Walls");
  if (!walls) return;
  auto* shown = walls.script<checkoff>();
  if (!shown || !shown->o2) return;
  object().setParent(shown->o2);
}

void parento::describe(ClassTable<parento>&) {}

}  // namespace jr
