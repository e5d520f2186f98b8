// copywings: the second wing object of the flying car: takes the scale of the animated wings when
// it is enabled.
#include "vehicles/flight/copywings.h"

namespace jr {

void copywings::onEnabled() {
  if (playWings) pose().setLocalScale(playWings.localScale());
}

void copywings::describe(ClassTable<copywings>& t) { t.field(JR_MEMBER(playWings)); }

}  // namespace jr
