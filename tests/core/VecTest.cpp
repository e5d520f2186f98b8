// The unsigned angle between vectors.
#include <gtest/gtest.h>

#include "core/Vec.h"

namespace jr {
namespace {

struct AngleCase {
  Vec3 a, b;
  float degrees;
};

TEST(VecTest, AngleBetweenIsUnsignedDegreesAndZeroForAZeroVector) {
  // The length of a vector does not affect the result. The last pair guards small angles: its
  // cosine rounds to 1 in float, so a plain arccosine would give 0, outside the 1e-5 tolerance.
  const AngleCase cases[] = {
      {{1, 0, 0}, {0, 1, 0}, 90}, {{1, 0, 0}, {0, -5, 0}, 90},
      {{1, 0, 0}, {3, 0, 0}, 0},  {{1, 0, 0}, {-1, 0, 0}, 180},
      {{1, 1, 0}, {1, 0, 0}, 45}, {{0, 0, 0}, {1, 0, 0}, 0},
      {{1, 2, 3}, {0, 0, 0}, 0},  {{1, 0, 0}, {1, 1e-4f, 0}, 0.0057295779f},
  };
  for (const AngleCase& c : cases)
    EXPECT_NEAR(angleBetween(c.a, c.b), c.degrees, 1e-5f)
        << "(" << c.a.x << "," << c.a.y << "," << c.a.z << ") (" << c.b.x << "," << c.b.y << ","
        << c.b.z << ")";
}

TEST(VecTest, ContainsAcceptsRectanglesOfNegativeSize) {
  // Negative sizes extend left and up from (100, 100), covering x from 50 to 100 and y from 80 to
  // 100.
  ScreenRect flipped{100, 100, -50, -20};
  EXPECT_TRUE(flipped.contains({60, 90}));
  EXPECT_FALSE(flipped.contains({101, 90}));
  EXPECT_FALSE((ScreenRect{0, 0, 10, 10}.contains({10, 5})));  // right edge is outside
}

}  // namespace
}  // namespace jr
