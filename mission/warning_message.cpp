// warning_message: a leash between the vehicle and this object: too far shows a warning, much too
// far ends the run.
#include "mission/warning_message.h"

#include "mission/FailScreenSpawner.h"

namespace jr {

void warning_message::onFrame() {
  if (!car) return;
  distance = jr::distance(pose().position(), car.position());
  if (warning) warning.setActive(distance > maxdistance);
  if (distance > btoomdistance) FailScreenSpawner::endRun(Game, btoom, "Too far from the route!");
}

void warning_message::describe(ClassTable<warning_message>& t) {
  t.field(JR_MEMBER(distance));
  t.field(JR_MEMBER(maxdistance));
  t.field(JR_MEMBER(btoomdistance));
  t.field(JR_MEMBER(car));
  t.field(JR_MEMBER(warning));
  t.field(JR_MEMBER(Game));
  t.field(JR_MEMBER(btoom));
}

}  // namespace jr
