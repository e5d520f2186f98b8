// posio: snaps its object to a fixed left (x = -0.8) or right (x = 0.8) position before the first
// frame, keeping its world height and depth.
#include "vehicles/flight/posio.h"

namespace jr {

namespace {

constexpr float kLeftX = -0.8f;
constexpr float kRightX = 0.8f;

}  // namespace

void posio::beforeFirstFrame() {
  Pose self = pose();
  // The world height and depth go into the local position as they are.
  Vec3 at = self.position();
  if (l && at.x != kLeftX) self.setLocalPosition({kLeftX, at.y, at.z});
  at = self.position();
  if (r && at.x != kRightX) self.setLocalPosition({kRightX, at.y, at.z});
}

void posio::describe(ClassTable<posio>& t) { t.field(JR_MEMBER(l)).field(JR_MEMBER(r)); }

}  // namespace jr
