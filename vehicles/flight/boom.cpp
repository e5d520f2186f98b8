// boom: a trigger volume that starts the bounce indicator of another object when a collider tagged
// "wall" enters it.
#include "vehicles/flight/boom.h"

#include "vehicles/flight/checkbounce.h"

namespace jr {

void boom::onTriggerEnter(Collider other) {
  if (other.object().tag() != "wall" || !own) return;
  if (auto* indicator = own.script<checkbounce>()) indicator->boom();
}

void boom::describe(ClassTable<boom>& t) { t.field(JR_MEMBER(own)); }

}  // namespace jr
