// checkoff: shows one object exactly while another one is hidden.
#include "mission/checkoff.h"

namespace jr {

void checkoff::onFrame() {
  if (o2) o2.setActive(!(o1 && o1.activeInHierarchy()));
}

void checkoff::describe(ClassTable<checkoff>& t) {
  t.field(JR_MEMBER(o1));
  t.field(JR_MEMBER(o2));
}

}  // namespace jr
