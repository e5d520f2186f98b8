#include "mission/warning_message.h"

#include "mission/FailScreenSpawner.h"

namespace jr {

void warning_message::onFrame() {
  if (!car) return;
  distance = jr::distance(pose().position(), car.position());
  if (warning) warning.setActive(distance > maxdistance);
  if (distance > btoomdistance) {
    if (Game) Game.setActive(false);
    FailScreenSpawner::recordReason("Too far from the route!");
    if (btoom) btoom.setActive(true);
  }
}

void warning_message::describe(ClassTable<warning_message>& t) {
  t.field("distance", &warning_message::distance);
  t.field("maxdistance", &warning_message::maxdistance);
  t.field("btoomdistance", &warning_message::btoomdistance);
  t.field("car", &warning_message::car);
  t.field("warning", &warning_message::warning);
  t.field("Game", &warning_message::Game);
  t.field("btoom", &warning_message::btoom);
}

}  // namespace jr
