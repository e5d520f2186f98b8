// The movers' float turning maths against core's rotations: the look rotation with world up
// for directions all round (behind, straight up, nearly so, tiny and huge), and spherical
// interpolation across the range of angles each of its term counts covers.
#include "mission/TurnMaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace jr::test {
namespace {

/// The largest difference of components once both are on the same side (q and −q are one
/// rotation).
float rotationGap(Quat a, Quat b) {
  if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return std::max(
      {std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.z - b.z), std::abs(a.w - b.w)});
}

std::string text(Vec3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

TEST(TurnMathsTest, LookWithWorldUpIsCoresLookRotation) {
  const Vec3 directions[] = {
      {0, 0, 1},           {0, 0, -1},        {1e-7f, 0, -1},
      {-1e-7f, 0, -1},     {1, 0, 0},         {-1, 0, 0},
      {3, 4, -5},          {-3, -4, 5},       {-2, 7, -0.5f},
      {1e-3f, 1, 0},       {0, -1, 1e-3f},    {0, 1, 0},
      {0, -1, 0},          {1e-6f, 1, 1e-6f}, {2e-5f, 3e-5f, -1e-5f},
      {4e6f, -1e6f, 3e6f}, {0.6f, 0, -0.8f},  {-20, 0.01f, -0.2f},
  };
  for (Vec3 v : directions) {
    SCOPED_TRACE("towards " + text(v));
    const Quat fast = turn::lookWithWorldUp(v);
    EXPECT_LT(rotationGap(fast, Quat::lookRotation(v)), 1e-6f);
    EXPECT_NEAR(dot(fast, fast), 1, 1e-6f);
    EXPECT_GT(dot(turn::forwardOf(fast), v.normalized()), 1 - 1e-6f);
  }
}

TEST(TurnMathsTest, ForwardOfIsTheRotatedForwardAxis) {
  const Vec3 angles[] = {{0, 0, 0}, {30, 0, 0}, {0, 200, 0}, {-80, 45, 10}, {89, -170, 300}};
  for (Vec3 e : angles) {
    SCOPED_TRACE("euler " + text(e));
    const Quat q = Quat::fromEuler(e);
    const Vec3 expected = q.rotate(Vec3::forward());
    EXPECT_LT(distance(turn::forwardOf(q), expected), 1e-6f);
  }
}

TEST(TurnMathsTest, SlerpUnitIsCoresSlerpAtEveryAngle) {
  // Pairs a rotation apart by an angle about an axis; angles on both sides of where the number
  // of terms changes (41 and 83 degrees), up to nearly opposite and past it, where the shorter
  // arc goes the other way. (At exactly opposite both arcs are as short: rounding picks one.)
  const float angles[] = {0,  1e-4f, 0.05f, 1,  10,  40,  41,      42,      60,
                          82, 83,    84,    90, 135, 179, 179.99f, 180.01f, 250};
  const Vec3 axes[] = {{0, 1, 0}, {1, 0.2f, -0.4f}};
  const float fractions[] = {0, 0.05f, 0.3f, 0.5f, 0.95f, 1};
  const Quat start = Quat::fromEuler(20, -35, 5);
  for (Vec3 axis : axes) {
    for (float angle : angles) {
      const Quat end = start * Quat::angleAxis(angle, axis);
      for (float t : fractions) {
        SCOPED_TRACE("angle " + std::to_string(angle) + " about " + text(axis) + ", t " +
                     std::to_string(t));
        const Quat fast = turn::slerpUnit(start, end, t);
        EXPECT_LT(rotationGap(fast, slerp(start, end, t)), 2e-6f);
        EXPECT_NEAR(dot(fast, fast), 1, 2e-6f);
      }
    }
  }
  // Given −end for end, it still takes the shorter arc to the same rotation.
  const Quat end = start * Quat::angleAxis(70, Vec3::up());
  const Quat flipped{-end.x, -end.y, -end.z, -end.w};
  EXPECT_LT(rotationGap(turn::slerpUnit(start, flipped, 0.4f), slerp(start, end, 0.4f)), 2e-6f);
}

}  // namespace
}  // namespace jr::test
