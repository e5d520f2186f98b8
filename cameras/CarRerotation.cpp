/*
 * Updates the distance to the car each frame and can turn the car, not its own object.
 */
#include "cameras/CarRerotation.h"

namespace jr {

void CarRerotation::onFrame() {
  if (!PlayerCar) return;
  const Vec3 here = pose().position();
  // The jr:: prefix is needed because the member distance hides the function.
  distance = jr::distance(here, PlayerCar.position());
  if (look) PlayerCar.lookAt(here);
}

void CarRerotation::describe(ClassTable<CarRerotation>& t) {
  t.field("distance", &CarRerotation::distance);
  t.field("maxdistance", &CarRerotation::maxdistance);
  t.field("PlayerCar", &CarRerotation::PlayerCar);
  t.field("look", &CarRerotation::look);
}

}  // namespace jr
