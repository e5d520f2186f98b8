// The frame's wall time split into its steps: where a slow script's time shows, that the
// steps add up to the frame, and the ring of recent frames.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/loop/FrameSteps.h"
#include "tests/support/RecordingScripts.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// Times real frames of a one-object world and compares the split with a sleep of known length. The
// fixture builds the world and its Hook script, a test hangs a nap or nothing on that script,
// switches the clock on, runs frames and reads them back by age, where ago(0) is the latest.
// Timing has to be enabled before the frames that are to be read, since frames run earlier are not
// kept.
constexpr auto kNap = std::chrono::milliseconds(15);
constexpr float kNapSeconds = 0.015f;

void nap() { std::this_thread::sleep_for(kNap); }

// The nap comes before the wait, so the first one happens inside startRoutine and the later ones
// in the routine step of a frame.
TimedRoutine napEveryFrame() {
  while (true) {
    nap();
    co_await nextFrame();
  }
}

class FrameStepsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTestScripts();
    world = worldWithScene(R"({"objects": [{"name": "H", "scripts": [{"class": "Hook"}]}]})");
    hook = world->find("H").script<Hook>();
    // Longer than a physics step, so that every frame runs at least one.
    world->setFrameTime(0.05f);
  }
  std::unique_ptr<EngineWorld> world;
  Hook* hook = nullptr;
};

TEST_F(FrameStepsTest, NothingIsMeasuredUntilAskedFor) {
  world->runFrames(3);
  EXPECT_EQ(world->frameSteps().count(), 0);
  world->frameSteps().setEnabled(true);
  world->runFrames(2);
  EXPECT_EQ(world->frameSteps().count(), 2);
}

TEST_F(FrameStepsTest, ASlowScriptShowsInTheStepItRunsIn) {
  struct Case {
    const char* where;
    FrameStep step;
  };
  const Case cases[] = {
      {"onFrame", FrameStep::Scripts},
      {"onPhysicsStep", FrameStep::Scripts},
      {"a routine", FrameStep::Routines},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // A fresh world for each case, so that no callback or routine of the case before naps in this
    // one.
    SetUp();
    int physicsSteps = 0;
    hook->physicsStep = [&](Hook&) { ++physicsSteps; };
    const std::string where = c.where;
    if (where == "onFrame") hook->frame = [](Hook&) { nap(); };
    // Replaces the counting callback set above, so it has to count as well or the check that
    // physics ran would fail.
    if (where == "onPhysicsStep")
      hook->physicsStep = [&](Hook&) {
        ++physicsSteps;
        nap();
      };
    if (where == "a routine") hook->startRoutine(napEveryFrame());
    world->frameSteps().setEnabled(true);
    world->runFrames(2);
    ASSERT_GT(physicsSteps, 0);
    const FrameStepTimes& t = world->frameSteps().ago(0);
    EXPECT_GE(t.of(c.step), kNapSeconds);
    for (int s = 0; s < kFrameStepCount; ++s) {
      if (static_cast<FrameStep>(s) != c.step) {
        EXPECT_LT(t.seconds[s], kNapSeconds) << frameStepName(static_cast<FrameStep>(s));
      }
    }
    // The steps cover the frame: nothing between them is left out.
    EXPECT_GE(t.frame, kNapSeconds);
    EXPECT_NEAR(t.stepsTotal(), t.frame, t.frame * 0.01f);
  }
}

TEST_F(FrameStepsTest, DrawingAddedAfterTheFrameJoinsTheLatestFrame) {
  FrameStepClock& steps = world->frameSteps();
  // If this 1 were held over for the first frame, Draw would read 1.25 below, not 0.25.
  steps.addToLatest(FrameStep::Draw, 1);  // no frame kept yet: nowhere to go
  steps.setEnabled(true);
  world->runFrame();
  const float before = steps.ago(0).frame;
  steps.addToLatest(FrameStep::Draw, 0.25f);
  EXPECT_FLOAT_EQ(steps.ago(0).of(FrameStep::Draw), 0.25f);
  EXPECT_FLOAT_EQ(steps.ago(0).frame, before + 0.25f);
}

TEST_F(FrameStepsTest, TheRingKeepsTheLatestFramesNewestFirst) {
  FrameStepClock& steps = world->frameSteps();
  steps.setEnabled(true);
  // Draw carries the frame's index. The five extra frames push out 0 to 4, which leaves 5 as the
  // oldest and kFrames + 4 as the newest.
  for (int i = 0; i < FrameStepClock::kFrames + 5; ++i) {
    world->runFrame();
    steps.addToLatest(FrameStep::Draw, static_cast<float>(i));
  }
  ASSERT_EQ(steps.count(), FrameStepClock::kFrames);
  EXPECT_FLOAT_EQ(steps.ago(0).of(FrameStep::Draw), FrameStepClock::kFrames + 4.0f);
  EXPECT_FLOAT_EQ(steps.ago(steps.count() - 1).of(FrameStep::Draw), 5.0f);
}

}  // namespace
}  // namespace jr::test
