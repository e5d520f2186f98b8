// enablecheck2: shows an object exactly while neither of two others is shown.
#include "mission/enablecheck2.h"

namespace jr {

void enablecheck2::onFrame() {
  if (!own) return;
  // A null view counts as hidden.
  const bool gameShown = gam && gam.activeInHierarchy();
  const bool cameraShown = cam2 && cam2.activeInHierarchy();
  own.setActive(!gameShown && !cameraShown);
}

void enablecheck2::describe(ClassTable<enablecheck2>& t) {
  t.field(JR_MEMBER(gam));
  t.field(JR_MEMBER(cam2));
  t.field(JR_MEMBER(own));
}

}  // namespace jr
