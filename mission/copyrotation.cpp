/*
 * Copies the rotation alone each frame; without a target the object keeps its own.
 */
#include "mission/copyrotation.h"

namespace jr {

void copyrotation::onFrame() {
  if (target) pose().setRotation(target.rotation());
}

void copyrotation::describe(ClassTable<copyrotation>& t) {
  t.field("target", &copyrotation::target);
}

}  // namespace jr
