/*
 * Refreshes the measured distance each frame, then optionally turns the car itself, not this
 * object.
 */
#include "cameras/CarRerotation.h"

namespace jr {

void CarRerotation::onFrame() {
  if (!PlayerCar) return;
  const Vec3 here = pose().position();
  // The qualifier is needed because the member hides the function of the same name.
  distance = jr::distance(here, PlayerCar.position());
  if (look) PlayerCar.lookAt(here);
}

void CarRerotation::describe(ClassTable<CarRerotation>& t) {
  t.field(JR_MEMBER(distance));
  t.field(JR_MEMBER(maxdistance));
  t.field(JR_MEMBER(PlayerCar));
  t.field(JR_MEMBER(look));
}

}  // namespace jr
