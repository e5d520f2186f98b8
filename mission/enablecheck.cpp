// enablecheck: shows the siren object exactly while the play view is shown.
#include "mission/enablecheck.h"

namespace jr {

void enablecheck::onFrame() {
  if (siren) siren.setActive(gam && gam.activeInHierarchy());
}

void enablecheck::describe(ClassTable<enablecheck>& t) {
  t.field(JR_MEMBER(gam));
  t.field(JR_MEMBER(siren));
}

}  // namespace jr
