// The tyre friction curve: rise to the extremum, fall to the asymptote, flat beyond.
#include <gtest/gtest.h>

#include <cmath>

#include "core/SuspensionWheel.h"

namespace jr {
namespace {

// Checks FrictionCurve::evaluate() mostly on one curve that peaks at 1 for slip 0.4 and levels out
// at 0.5 from slip 0.8. The tests sample its key points, the direction of each stretch and the
// joints between them, then turn to curves whose slips coincide, are zero or come in reverse
// order.
const FrictionCurve kTyre{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};

TEST(FrictionCurveTest, PassesThroughItsKeyPointsForEitherSignOfSlip) {
  const struct {
    float slip, value;
  } cases[] = {{0, 0}, {0.4f, 1}, {-0.4f, 1}, {0.8f, 0.5f}, {-0.8f, 0.5f}, {5, 0.5f}, {-50, 0.5f}};
  for (const auto& c : cases) EXPECT_NEAR(kTyre.evaluate(c.slip), c.value, 1e-6f) << c.slip;
}

TEST(FrictionCurveTest, RisesWithoutOvershootAndFallsSmoothly) {
  float previous = 0;
  for (float s = 0.01f; s < 0.4f; s += 0.01f) {
    float v = kTyre.evaluate(s);
    EXPECT_GT(v, previous) << s;
    EXPECT_LE(v, 1.0f) << s;
    previous = v;
  }
  for (float s = 0.41f; s < 0.8f; s += 0.01f) {
    float v = kTyre.evaluate(s);
    // previous carries over from the rise, so the first falling sample must also lie below the
    // last rising one.
    EXPECT_LT(v, previous) << s;
    EXPECT_GE(v, 0.5f) << s;
    previous = v;
  }
}

// Both joints must be level from either side. A straight rise would arrive at the peak with slope
// 1 / 0.4 = 2.5, far beyond the 0.05 allowed.
TEST(FrictionCurveTest, HasNoJumpAndNoKinkAtTheExtremumOrTheAsymptote) {
  const float h = 1e-3f;
  for (float at : {0.4f, 0.8f}) {
    EXPECT_NEAR(kTyre.evaluate(at - h), kTyre.evaluate(at + h), 1e-4f) << at;
    float slopeBefore = (kTyre.evaluate(at) - kTyre.evaluate(at - h)) / h;
    float slopeAfter = (kTyre.evaluate(at + h) - kTyre.evaluate(at)) / h;
    EXPECT_NEAR(slopeBefore, 0, 0.05f) << at;
    EXPECT_NEAR(slopeAfter, 0, 0.05f) << at;
  }
}

TEST(FrictionCurveTest, SteepestAtZeroSlipSoSmallSlipsGrip) {
  float v = kTyre.evaluate(0.04f);  // a tenth of the way to the extremum
  // A straight line would give only 0.1 here.
  EXPECT_GT(v, 0.15f);
}

TEST(FrictionCurveTest, DegenerateSlipsGiveFiniteValues) {
  const FrictionCurve curves[] = {
      {0, 1, 0, 0.5f, 1}, {0, 1, 2, 0.5f, 1}, {1, 1, 1, 0.5f, 1}, {2, 1, 1, 0.5f, 1}};
  for (const FrictionCurve& c : curves)
    for (float s : {0.0f, 0.5f, 1.0f, 1.5f, 3.0f}) EXPECT_TRUE(std::isfinite(c.evaluate(s)));
  // Where both slips coincide, the asymptote's value wins over the peak's, at slip 0 as well as at
  // slip 1.
  EXPECT_EQ((FrictionCurve{0, 1, 0, 0.5f, 1}.evaluate(0)), 0.5f);
  EXPECT_EQ((FrictionCurve{1, 1, 1, 0.5f, 1}.evaluate(1)), 0.5f);
  EXPECT_EQ((FrictionCurve{1, 1, 1, 0.5f, 1}.evaluate(0.5f)), 0.75f);
}

}  // namespace
}  // namespace jr
