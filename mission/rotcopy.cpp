/*
 * Copies cam's rotation onto its own pose; an unset cam changes nothing.
 */
#include "mission/rotcopy.h"

namespace jr {

void rotcopy::onFrame() {
  if (cam) pose().setRotation(cam.rotation());
}

void rotcopy::describe(ClassTable<rotcopy>& t) { t.field("cam", &rotcopy::cam); }

}  // namespace jr
