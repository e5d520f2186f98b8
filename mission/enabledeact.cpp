// enabledeact: hides the refuel screen whenever its own object becomes enabled (the play view
// returning).
#include "mission/enabledeact.h"

namespace jr {

void enabledeact::onEnabled() {
  if (refuel) refuel.setActive(false);
}

void enabledeact::describe(ClassTable<enabledeact>& t) { t.field(JR_MEMBER(refuel)); }

}  // namespace jr
