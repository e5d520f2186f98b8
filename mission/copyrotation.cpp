// copyrotation: keeps its object turned as another object.
#include "mission/copyrotation.h"

namespace jr {

void copyrotation::onFrame() {
  if (target) pose().setRotation(target.rotation());
}

void copyrotation::describe(ClassTable<copyrotation>& t) { t.field(JR_MEMBER(target)); }

}  // namespace jr
