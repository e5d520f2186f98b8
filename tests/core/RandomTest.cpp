// The seeded generator: repeatable, in range, spread over the range.
#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "core/Random.h"

namespace jr {
namespace {

// Draws from seeded generators and checks that they repeat, stay in bounds and spread over the
// range. The integer range leaves out its maximum, while the float range may reach it. With a
// fixed seed the spread checks give the same verdict on each run.
TEST(RandomTest, SameSeedGivesTheSameSequenceAndAnotherSeedAnother) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    int va = a.range(0, 1000000);
    EXPECT_EQ(va, b.range(0, 1000000));
    // Gathered over 100 draws, since two seeds may agree on a single one.
    differs |= va != c.range(0, 1000000);
  }
  EXPECT_TRUE(differs);
  a.seed(7);
  b.seed(7);
  EXPECT_EQ(a.value(), b.value());
}

TEST(RandomTest, IntegerRangeExcludesTheMaximumAndCoversEveryValue) {
  Random random(1);
  std::array<int, 5> seen{};
  for (int i = 0; i < 5000; ++i) {
    int v = random.range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    // Shifts -2..2 to the indexes 0..4. The bounds above are ASSERTs because a value outside them
    // would write outside the array.
    ++seen[v + 2];
  }
  for (int n : seen) EXPECT_GT(n, 800);  // about 1000 each
}

TEST(RandomTest, EmptyOrReversedIntegerRangeGivesTheMinimum) {
  Random random;
  EXPECT_EQ(random.range(4, 4), 4);
  EXPECT_EQ(random.range(9, 2), 9);
}

TEST(RandomTest, FullIntegerRangeDoesNotOverflow) {
  Random random(3);
  for (int i = 0; i < 1000; ++i) {
    // The span is 2^32 - 1, more than an int can hold, so the subtraction needs a wider or
    // unsigned type.
    int v = random.range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
}

TEST(RandomTest, FloatsStayInTheirInclusiveRange) {
  Random random(5);
  float lowest = 1, highest = 0;
  for (int i = 0; i < 10000; ++i) {
    float v = random.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    float r = random.range(-3.0f, 7.5f);
    ASSERT_GE(r, -3.0f);
    ASSERT_LE(r, 7.5f);
  }
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
  EXPECT_EQ(random.range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, ZeroSeedStillGivesNumbers) {
  Random zero(0);
  float first = zero.value();
  bool changes = false;
  // Some generators, xorshift among them, stay at zero for good once their state is zero, and
  // would repeat one number here.
  for (int i = 0; i < 10; ++i) changes |= zero.value() != first;
  EXPECT_TRUE(changes);
}

}  // namespace
}  // namespace jr
