/*
 * Copies the scale once per enabling; later changes wait for the next one.
 */
#include "vehicles/flight/copywings.h"

namespace jr {

void copywings::onEnabled() {
  if (playWings) pose().setLocalScale(playWings.localScale());
}

void copywings::describe(ClassTable<copywings>& t) { t.field("playWings", &copywings::playWings); }

}  // namespace jr
