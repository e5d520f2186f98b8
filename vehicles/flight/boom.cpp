/*
 * Passes a wall contact on to the bounce indicator; without `own` or its script nothing happens.
 */
#include "vehicles/flight/boom.h"

#include "vehicles/flight/checkbounce.h"

namespace jr {

void boom::onTriggerEnter(Collider other) {
  if (other.object().tag() != "wall" || !own) return;
  if (auto* indicator = own.script<checkbounce>()) indicator->boom();
}

void boom::describe(ClassTable<boom>& t) { t.field("own", &boom::own); }

}  // namespace jr
