// Keyed curves: Hermite segments, clamping outside the keys, key order.
#include <gtest/gtest.h>

#include "core/KeyCurve.h"

namespace jr {
namespace {

// Compares curves with values worked out by hand. A key lists time, value, in tangent and out
// tangent, and evaluate blends the two keys around the given time using the slopes that face each
// other. Before the first key and after the last one the end value holds.
TEST(KeyCurveTest, EmptyCurveIsZeroAndOneKeyIsConstant) {
  EXPECT_EQ(KeyCurve().evaluate(3), 0);
  KeyCurve one({{2, 7, 5, 5}});
  // The slopes of 5 have no effect, because one key makes no segment.
  for (float t : {-10.0f, 2.0f, 50.0f}) EXPECT_EQ(one.evaluate(t), 7) << t;
}

TEST(KeyCurveTest, ClampsToTheEndValuesOutsideTheKeys) {
  KeyCurve curve({{1, 10, 0, 100}, {3, 20, 100, 0}});
  EXPECT_EQ(curve.evaluate(-5), 10);
  EXPECT_EQ(curve.evaluate(1), 10);
  EXPECT_EQ(curve.evaluate(3), 20);
  EXPECT_EQ(curve.evaluate(1000), 20);
}

TEST(KeyCurveTest, MatchingSlopesGiveAStraightLine) {
  // The slope 2 equals the rise of 10 over the run of 5. Tangents are per unit of time, so they
  // must be scaled by the segment length or the line would bend.
  KeyCurve line({{0, 0, 2, 2}, {5, 10, 2, 2}});
  for (float t : {0.5f, 1.0f, 2.5f, 4.9f}) EXPECT_NEAR(line.evaluate(t), 2 * t, 1e-5f) << t;
}

TEST(KeyCurveTest, ZeroTangentsEaseInAndOut) {
  KeyCurve ease({{0, 0, 0, 0}, {2, 1, 0, 0}});
  EXPECT_NEAR(ease.evaluate(1), 0.5f, 1e-6f);
  // Time 0.5 in a segment of length 2 is u = 0.25, and 3 * 0.0625 - 2 * 0.015625 = 0.15625.
  EXPECT_NEAR(ease.evaluate(0.5f), 0.15625f, 1e-6f);  // smoothstep at a quarter
  EXPECT_NEAR(ease.evaluate(1.5f), 0.84375f, 1e-6f);
}

TEST(KeyCurveTest, UsesTheOutTangentOfTheEarlierAndTheInTangentOfTheLaterKey) {
  // Out of the first key at slope 4, into the second flat: the curve rises above the line.
  KeyCurve curve({{0, 0, -100, 4}, {1, 1, 0, -100}});
  // The slopes of -100 face away from the segment, so using either one would throw the result far
  // off.
  float quarter = curve.evaluate(0.25f);  // h10 * 4 + h01 = 0.5625 + 0.15625
  EXPECT_NEAR(quarter, 0.71875f, 1e-5f);
}

TEST(KeyCurveTest, SortsKeysAndFindsTheRightSegment) {
  KeyCurve curve({{2, 20, 0, 0}, {0, 0, 0, 0}, {1, 10, 0, 0}});
  ASSERT_EQ(curve.keyCount(), 3);
  EXPECT_EQ(curve.key(0).time, 0);
  EXPECT_EQ(curve.key(2).time, 2);
  EXPECT_NEAR(curve.evaluate(1), 10, 1e-6f);
  EXPECT_NEAR(curve.evaluate(1.5f), 15, 1e-6f);
}

TEST(KeyCurveTest, AddKeyKeepsTheKeysInOrder) {
  KeyCurve curve;
  curve.addKey({3, 30});
  curve.addKey({1, 10});
  curve.addKey({2, 20});
  curve.addKey({0, 0});
  ASSERT_EQ(curve.keyCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(curve.key(i).time, float(i));
  EXPECT_NEAR(curve.evaluate(2), 20, 1e-6f);
}

TEST(KeyCurveTest, KeysAtTheSameTimeStepToTheLaterOne) {
  KeyCurve curve({{0, 0, 0, 0}, {1, 5, 0, 0}, {1, 9, 0, 0}, {2, 9, 0, 0}});
  // The two keys at time 1 must stay in the given order, 5 before 9, or the step would come out
  // wrong. The segment between them has no length to divide by.
  EXPECT_NEAR(curve.evaluate(0.999f), 5, 1e-3f);
  EXPECT_NEAR(curve.evaluate(1.001f), 9, 1e-3f);
}

}  // namespace
}  // namespace jr
