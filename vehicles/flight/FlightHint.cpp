/*
 * Polls the helicopter controller's button state each frame, remembers what the player has tried,
 * and ends by deactivating its own object, which also stops the polling.
 */
#include "vehicles/flight/FlightHint.h"

#include "vehicles/flight/HeliController.h"

namespace jr {

void FlightHint::describe(ClassTable<FlightHint>& t) {
  t.field(JR_MEMBER(heli))
      .field(JR_MEMBER(seconds))
      .field(JR_MEMBER(shown))
      .field(JR_MEMBER(flown))
      .field(JR_MEMBER(turned));
}

void FlightHint::beforeFirstFrame() {
  controller_ = heli ? heli.script<HeliController>() : nullptr;
  if (!controller_)
    world().log().error("FlightHint on " + object().path() + ": no helicopter to explain");
}

void FlightHint::onFrame() {
  // Runs only while the hint is shown: an inactive object's scripts are not called.
  if (!controller_ || !heli) return;
  shown += world().clock().frameTime();
  // Each flag stays set once raised, so forward now and a turn five seconds later still complete
  // the hint.
  flown = flown || controller_->_input[2] != 0 || controller_->_input[3] != 0;
  turned = turned || controller_->lefto || controller_->righto;
  if ((flown && turned) || shown >= seconds) object().setActive(false);
}

}  // namespace jr
