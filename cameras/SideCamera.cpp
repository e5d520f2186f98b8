/*
 * Places the camera after each frame: at distance 70, a target at x 10 puts it at x 80.
 */
#include "cameras/SideCamera.h"

namespace jr {

void SideCamera::afterFrame() {
  if (!target) return;
  pose().setPosition(target.position() + Vec3::right() * distance);
}

void SideCamera::describe(ClassTable<SideCamera>& t) {
  t.field("target", &SideCamera::target);
  t.field("distance", &SideCamera::distance);
}

}  // namespace jr
