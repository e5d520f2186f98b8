// The frame plan of the game clock: scaled time, physics steps due, the cap, the carry.
#include <gtest/gtest.h>

#include "core/Clock.h"

namespace jr {
namespace {

struct RunCase {
  const char* name;
  float frameTime, timeScale, stepLength;
  int frames, maxSteps;
  int expectedSteps;  // over all frames
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class ClockRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(ClockRunTest, StepsDueOverManyFramesMatchTheScaledTime) {
  const RunCase& c = GetParam();
  Clock clock;
  clock.setTimeScale(c.timeScale);
  clock.setPhysicsStep(c.stepLength);
  clock.setMaxPhysicsStepsPerFrame(c.maxSteps);
  int steps = 0;
  for (int i = 0; i < c.frames; ++i) {
    FramePlan plan = clock.beginFrame(c.frameTime);
    EXPECT_LE(plan.physicsSteps, c.maxSteps);
    EXPECT_GE(plan.remainder, 0);
    EXPECT_LT(plan.remainder, c.stepLength);
    steps += plan.physicsSteps;
    clock.endFrame();
  }
  EXPECT_EQ(steps, c.expectedSteps);
  EXPECT_NEAR(clock.time(), double(c.frames) * c.frameTime * c.timeScale, 1e-5);
  EXPECT_NEAR(clock.unscaledTime(), double(c.frames) * c.frameTime, 1e-5);
  EXPECT_EQ(clock.frameCount(), c.frames);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClockRunTest,
    ::testing::Values(RunCase{"Paused", 1 / 60.f, 0, 0.02f, 600, 8, 0},
                      RunCase{"AlmostStopped", 1 / 60.f, 0.0001f, 0.02f, 600, 8, 0},
                      RunCase{"AlmostStoppedLong", 0.1f, 0.0001f, 0.02f, 6000, 8, 3},
                      RunCase{"HalfSpeed", 1 / 60.f, 0.5f, 0.02f, 60, 8, 25},
                      RunCase{"Normal", 1 / 60.f, 1, 0.02f, 30, 8, 25},
                      RunCase{"NormalLong", 1 / 60.f, 1, 0.02f, 3000, 8, 2500},
                      RunCase{"Double", 1 / 60.f, 2, 0.02f, 30, 8, 50},
                      RunCase{"CarStep", 1 / 60.f, 1, 0.03f, 600, 8, 333},
                      RunCase{"CarStepExact", 0.015f, 1, 0.03f, 600, 8, 300},
                      RunCase{"CarStepDouble", 1 / 60.f, 2, 0.03f, 60, 8, 66},
                      RunCase{"CapDropsTheExcess", 1.0f, 1, 0.02f, 3, 8, 24},
                      RunCase{"CapOfOne", 0.1f, 1, 0.03f, 10, 1, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClockTest, StepOfTwoFramesRunsExactlyEveryOtherFrameDespiteRounding) {
  // Neither length is exact in binary; the sum of two frames must still make a whole step.
  const struct {
    float frame, step;
  } cases[] = {{0.015f, 0.03f}, {1 / 60.f, 1 / 30.f}, {0.01f, 0.02f}, {0.1f, 0.2f}};
  for (const auto& c : cases) {
    Clock clock;
    clock.setPhysicsStep(c.step);
    for (int i = 0; i < 1000; ++i)
      ASSERT_EQ(clock.beginFrame(c.frame).physicsSteps, i % 2)
          << "frame " << i << " of " << c.frame << " s, step " << c.step << " s";
  }
}

TEST(ClockTest, PlanScalesTheFrameAndCarriesTheRemainder) {
  FramePlan plan = planFrame(0.05f, 0.5f, 0.015f, 0.02f, 8);
  EXPECT_FLOAT_EQ(plan.scaledFrameTime, 0.025f);
  EXPECT_EQ(plan.physicsSteps, 2);
  EXPECT_NEAR(plan.remainder, 0.0f, 1e-6f);

  plan = planFrame(0.01f, 1, 0.005f, 0.02f, 8);
  EXPECT_EQ(plan.physicsSteps, 0);
  EXPECT_NEAR(plan.remainder, 0.015f, 1e-7f);
}

TEST(ClockTest, CapKeepsLessThanOneStepSoSlowFramesDoNotSnowball) {
  FramePlan plan = planFrame(1.0f, 1, 0.0f, 0.02f, 5);
  EXPECT_EQ(plan.physicsSteps, 5);
  EXPECT_LT(plan.remainder, 0.02f);
  FramePlan next = planFrame(1 / 60.f, 1, plan.remainder, 0.02f, 5);
  EXPECT_LE(next.physicsSteps, 1);
}

TEST(ClockTest, NegativeFrameTimeAndScaleCountAsZero) {
  FramePlan plan = planFrame(-1, 1, 0.01f, 0.02f, 8);
  EXPECT_EQ(plan.scaledFrameTime, 0);
  EXPECT_EQ(plan.physicsSteps, 0);
  EXPECT_NEAR(plan.remainder, 0.01f, 1e-7f);
  Clock clock;
  clock.setTimeScale(-3);
  EXPECT_EQ(clock.timeScale(), 0);
}

TEST(ClockTest, BeginFrameStoresTheFrameTimes) {
  Clock clock;
  clock.setTimeScale(0.5f);
  clock.beginFrame(0.1f);
  EXPECT_FLOAT_EQ(clock.frameTime(), 0.05f);
  EXPECT_FLOAT_EQ(clock.unscaledFrameTime(), 0.1f);
  EXPECT_NEAR(clock.time(), 0.05, 1e-7);
  EXPECT_NEAR(clock.unscaledTime(), 0.1, 1e-7);
  // Within a physics step the frame time reads as the step length.
  clock.setInPhysicsStep(true);
  EXPECT_FLOAT_EQ(clock.frameTime(), 0.02f);
}

TEST(ClockTest, SettersRefuseNonsense) {
  Clock clock;
  clock.setPhysicsStep(0);
  EXPECT_FLOAT_EQ(clock.physicsStep(), 0.02f);
  clock.setMaxPhysicsStepsPerFrame(0);
  EXPECT_EQ(clock.maxPhysicsStepsPerFrame(), 1);
}

}  // namespace
}  // namespace jr
