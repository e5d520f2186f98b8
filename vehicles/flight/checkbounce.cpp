/*
 * Runs a small timer between two looks: boom() starts it and onFrame() ends it.
 */
#include "vehicles/flight/checkbounce.h"

namespace jr {

namespace {

void show(SceneObject look, bool visible) {
  if (look) look.setActive(visible);
}

}  // namespace

void checkbounce::boom() {
  if (bounc) return;
  retime = 0;
  bounc = true;
  show(normalS, false);
  show(bounceS, true);
}

void checkbounce::onFrame() {
  if (!bounc) return;
  // Tested before adding, so with `waits` 0.5 and frames of 0.2 s the time reaches 0.6 on the
  // third frame and the looks swap back on the fourth.
  if (retime < waits) {
    retime += world().clock().frameTime();
    return;
  }
  bounc = false;
  show(normalS, true);
  show(bounceS, false);
}

void checkbounce::describe(ClassTable<checkbounce>& t) {
  t.field("normalS", &checkbounce::normalS)
      .field("bounceS", &checkbounce::bounceS)
      .field("bounc", &checkbounce::bounc)
      .field("retime", &checkbounce::retime)
      .field("waits", &checkbounce::waits)
      .operation("boom", &checkbounce::boom);
}

}  // namespace jr
