/*
 * Works out siren's state from gam each frame; a null gam counts as hidden.
 */
#include "mission/enablecheck.h"

namespace jr {

void enablecheck::onFrame() {
  if (siren) siren.setActive(gam && gam.activeInHierarchy());
}

void enablecheck::describe(ClassTable<enablecheck>& t) {
  t.field("gam", &enablecheck::gam);
  t.field("siren", &enablecheck::siren);
}

}  // namespace jr
