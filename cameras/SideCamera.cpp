/*
 * Copies the target's position plus the offset after each frame, with no easing.
 */
#include "cameras/SideCamera.h"

namespace jr {

void SideCamera::afterFrame() {
  if (!target) return;
  pose().setPosition(target.position() + Vec3::right() * distance);
}

void SideCamera::describe(ClassTable<SideCamera>& t) {
  t.field(JR_MEMBER(target));
  t.field(JR_MEMBER(distance));
}

}  // namespace jr
