/*
 * Works out o2's state from o1 each frame; a null o1 counts as hidden.
 */
#include "mission/checkoff.h"

namespace jr {

void checkoff::onFrame() {
  if (o2) o2.setActive(!(o1 && o1.activeInHierarchy()));
}

void checkoff::describe(ClassTable<checkoff>& t) {
  t.field("o1", &checkoff::o1);
  t.field("o2", &checkoff::o2);
}

}  // namespace jr
