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
  t.field("speed", &wingsanim::speed)
      .field("size", &wingsanim::size)
      .field("minsize", &wingsanim::minsize)
      .field("maxsize", &wingsanim::maxsize)
      .field("open", &wingsanim::open)
      .operation("starto", &wingsanim::starto)
      .staticField("opened", &wingsanim::opened, false);
}

}  // namespace jr
