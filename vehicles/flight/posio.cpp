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

void posio::describe(ClassTable<posio>& t) { t.field("l", &posio::l).field("r", &posio::r); }

}  // namespace jr
