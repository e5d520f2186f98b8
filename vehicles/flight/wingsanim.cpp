// wingsanim: the flying car's wings: unfolds and folds the wing object along its z scale and
// publishes whether they are fully open.
#include "vehicles/flight/wingsanim.h"

namespace jr {

void wingsanim::starto() { open = !open; }

void wingsanim::onCreate() {
  // A new level starts with the wings folded, whatever the last one left behind.
  opened = false;
}

void wingsanim::onFrame() {
  const float step = world().clock().frameTime() * speed;
  // Not clamped: the last step may overshoot; `opened` turns true on the frame after it.
  if (open) {
    if (size < maxsize) {
      opened = false;
      size += step;
    } else {
      opened = true;
    }
  } else {
    opened = false;
    if (size > minsize) size -= step;
  }
  Pose self = pose();
  Vec3 scale = self.localScale();
  self.setLocalScale({scale.x, scale.y, size});
}

void wingsanim::describe(ClassTable<wingsanim>& t) {
  t.field(JR_MEMBER(speed))
      .field(JR_MEMBER(size))
      .field(JR_MEMBER(minsize))
      .field(JR_MEMBER(maxsize))
      .field(JR_MEMBER(open))
      .operation("starto", &wingsanim::starto)
      .staticField(JR_MEMBER(opened), false);
}

}  // namespace jr
