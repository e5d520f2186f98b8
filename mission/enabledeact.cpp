/*
 * Acts once per enabling, so refuel can be shown again afterwards.
 */
#include "mission/enabledeact.h"

namespace jr {

void enabledeact::onEnabled() {
  if (refuel) refuel.setActive(false);
}

void enabledeact::describe(ClassTable<enabledeact>& t) { t.field("refuel", &enabledeact::refuel); }

}  // namespace jr
