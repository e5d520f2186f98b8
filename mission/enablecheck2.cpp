/*
 * Works out own's state from the two views each frame, overriding changes made elsewhere.
 */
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
  t.field("gam", &enablecheck2::gam);
  t.field("cam2", &enablecheck2::cam2);
  t.field("own", &enablecheck2::own);
}

}  // namespace jr
