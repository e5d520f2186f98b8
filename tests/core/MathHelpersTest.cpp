// Move-towards for vectors and the signed difference of angles.
#include <gtest/gtest.h>

#include "core/MathHelpers.h"

namespace jr {
namespace {

// Compares both helpers with hand-worked values. MoveTowards shifts a point along the line to its
// target without passing it, and a negative distance backs away. DeltaAngle brings a difference in
// degrees into the range above -180 and up to 180.
TEST(MathHelpersTest, MoveTowardsStepsAlongTheLineAndStopsAtTheTarget) {
  Vec3 step = MoveTowards({0, 0, 0}, {3, 4, 0}, 1);
  EXPECT_NEAR(step.x, 0.6f, 1e-6f);
  EXPECT_NEAR(step.y, 0.8f, 1e-6f);
  // The target is exactly 5 away, and the exact comparison leaves no room for rounding on arrival.
  EXPECT_EQ(MoveTowards({0, 0, 0}, {3, 4, 0}, 5), (Vec3{3, 4, 0}));
  EXPECT_EQ(MoveTowards({0, 0, 0}, {3, 4, 0}, 100), (Vec3{3, 4, 0}));
  EXPECT_EQ(MoveTowards({1, 1, 1}, {1, 1, 1}, 0), (Vec3{1, 1, 1}));
  EXPECT_EQ(MoveTowards({1, 1, 1}, {1, 1, 1}, -1), (Vec3{1, 1, 1}));  // no division by zero
}

TEST(MathHelpersTest, MoveTowardsWithANegativeDistanceMovesAway) {
  Vec3 v = MoveTowards({0, 0, 0}, {0, 0, 2}, -1);
  EXPECT_EQ(v, (Vec3{0, 0, -1}));
}

// Whole turns are taken out: 350 to 10 is -340, and adding 360 gives 20. A half turn is equally
// short both ways and comes out as +180, even for 0 to -180.
TEST(MathHelpersTest, DeltaAngleIsTheShortestSignedTurn) {
  const struct {
    float current, target, delta;
  } cases[] = {{0, 90, 90},    {90, 0, -90},   {350, 10, 20},  {10, 350, -20},
               {0, 180, 180},  {0, 720, 0},    {-30, 30, 60},  {0, -540, 180},
               {1080, 45, 45}, {0, 181, -179}, {0, -181, 179}, {0, -180, 180}};
  for (const auto& c : cases)
    EXPECT_NEAR(DeltaAngle(c.current, c.target), c.delta, 1e-4f) << c.current << " -> " << c.target;
}

}  // namespace
}  // namespace jr
