// Routines and repeating calls: when they resume, how the time scale slows them, and what
// stops them.
#include <gtest/gtest.h>

#include "tests/support/RecordingScripts.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// Drives coroutines and named calls of one Hook script through whole frames and counts how far
// each has come. The small routines here report through pointers to a test's locals, so those
// locals must outlive the frames that resume them. A routine's first step runs inside startRoutine
// and the later ones inside frames, which is why a counter is usually one ahead of the frames run.
// Calls made by name show up in the script's pokes counter and follow other rules than routines
// when the object is deactivated.
TimedRoutine countFrames(int* steps) {
  while (true) {
    ++*steps;
    co_await nextFrame();
  }
}

TimedRoutine waitThenMark(double seconds, bool* done) {
  co_await waitSeconds(seconds);
  *done = true;
}

// The routine holds its own share of the operation, while the test keeps another to finish it from
// outside. Stage 1 means waiting, stage 2 resumed.
TimedRoutine waitForOperation(std::shared_ptr<const AsyncOperation> op, int* stage) {
  *stage = 1;
  co_await waitUntilDone(std::move(op));
  *stage = 2;
}

// Throws only after a resume, so the exception surfaces inside a frame and not in the startRoutine
// call.
TimedRoutine failAfterAFrame(int* stage) {
  *stage = 1;
  co_await nextFrame();
  *stage = 2;
  throw std::runtime_error("broken routine");
}

struct Flag : AsyncOperation {
  bool done = false;
  bool isDone() const override { return done; }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTestScripts();
    world = worldWithScene(R"({"objects": [{"name": "H", "scripts": [{"class": "Hook"}]}]})");
    hook = world->find("H").script<Hook>();
  }
  std::unique_ptr<EngineWorld> world;
  Hook* hook = nullptr;
};

// The start comes from the script's own frame callback, before that frame's routine step. The
// count of 1 after the frame shows that the step passed the new routine over; three more frames
// then take it from 2 to 5.
TEST_F(RoutineTest, FirstStepRunsAtOnceAndNextFrameNeverResumesInTheSameFrame) {
  int steps = 0;
  int seenInFrame = -1;
  hook->frame = [&](Hook& h) {
    h.frame = nullptr;
    h.startRoutine(countFrames(&steps));
    seenInFrame = steps;
  };
  world->runFrame();
  EXPECT_EQ(seenInFrame, 1);
  EXPECT_EQ(steps, 1) << "suspended in this frame: not resumed in its routine step";
  world->runFrame();
  EXPECT_EQ(steps, 2);
  world->runFrames(3);
  EXPECT_EQ(steps, 5);
}

// Started outside a frame, the routine has no frame to sit out: one step at the start, the second
// in the very first frame.
TEST_F(RoutineTest, RoutineStartedBeforeTheFirstFrameResumesInIt) {
  int steps = 0;
  hook->startRoutine(countFrames(&steps));
  EXPECT_EQ(steps, 1);
  world->runFrame();
  EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, SecondsCountScaledGameTime) {
  bool done = false;
  hook->startRoutine(waitThenMark(1.0, &done));
  // Stops short of the second, then goes past it to 1.05, so the result does not hang on how frame
  // times round near 1.0.
  world->runSeconds(0.95f);
  EXPECT_FALSE(done);
  world->runSeconds(0.1f);
  EXPECT_TRUE(done);
}

// A wait of 0.5 game seconds should end if scale times realSeconds reaches 0.5.
struct ScaleCase {
  float scale;
  float realSeconds;
  bool resumes;
};

class RoutineTimeScaleTest : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

// The same half second is waited for twice, by a routine and by a delayed call, so both have to
// follow the scaled clock.
TEST_P(RoutineTimeScaleTest, TimeScaleSetsHowFastWaitsPass) {
  const ScaleCase c = GetParam();
  world->clock().setTimeScale(c.scale);
  bool done = false;
  hook->startRoutine(waitThenMark(0.5, &done));
  hook->callLater("poke", 0.5f);
  world->runSeconds(c.realSeconds);
  EXPECT_EQ(done, c.resumes);
  EXPECT_EQ(hook->pokes, c.resumes ? 1 : 0);
}

// Game time passed in each case: 0.6, 0.6, 0.45, 0.006 and 0 seconds, against a wait of 0.5. Only
// the first two resume.
INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimeScaleTest,
                         ::testing::Values(ScaleCase{1, 0.6f, true}, ScaleCase{2, 0.3f, true},
                                           ScaleCase{0.5f, 0.9f, false},
                                           ScaleCase{0.0001f, 60, false}, ScaleCase{0, 60, false}));

// A next-frame wait counts frames and not time, so a stopped clock does not hold it: one step at
// the start plus three frames gives 4.
TEST_F(RoutineTest, NextFrameRoutinesKeepSteppingAtTimeScaleZero) {
  world->clock().setTimeScale(0);
  int steps = 0;
  hook->startRoutine(countFrames(&steps));
  world->runFrames(3);
  EXPECT_EQ(steps, 4);
}

TEST_F(RoutineTest, OperationWaitResumesOnTheFrameItIsDone) {
  auto op = std::make_shared<Flag>();
  int stage = 0;
  hook->startRoutine(waitForOperation(op, &stage));
  world->runFrames(3);
  EXPECT_EQ(stage, 1);
  op->done = true;
  world->runFrame();
  EXPECT_EQ(stage, 2);
  EXPECT_EQ(world->runningRoutineCount(), 0);
}

TEST_F(RoutineTest, ConditionWaitResumesWhenItHolds) {
  bool ready = false;
  bool done = false;
  // The flags come in as parameters because a coroutine copies those into its own frame. Captures
  // would stay in the lambda object, which the coroutine does not keep alive.
  auto routine = [](bool* readyFlag, bool* doneFlag) -> TimedRoutine {
    co_await waitUntil([readyFlag] { return *readyFlag; });
    *doneFlag = true;
  };
  hook->startRoutine(routine(&ready, &done));
  world->runFrames(2);
  EXPECT_FALSE(done);
  ready = true;
  world->runFrame();
  EXPECT_TRUE(done);
}

// The first frame resumes the routine into its throw; the other two show that the world goes on
// running without it.
TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndDropped) {
  int stage = 0;
  hook->startRoutine(failAfterAFrame(&stage));
  world->runFrames(3);
  EXPECT_EQ(stage, 2);
  EXPECT_EQ(world->runningRoutineCount(), 0);
  EXPECT_TRUE(world->log().contains("broken routine"));
}

// A disabled script still gets its two steps, 1 + 2 = 3. Deactivating the object ends the routine
// for good, so activating it again does not bring the count past 3.
TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingTheScriptDoesNot) {
  int steps = 0;
  hook->startRoutine(countFrames(&steps));
  hook->setEnabled(false);
  world->runFrames(2);
  EXPECT_EQ(steps, 3);
  world->find("H").setActive(false);
  world->runFrames(2);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(world->runningRoutineCount(), 0);
  world->findByPath("/H").setActive(true);
  world->runFrames(2);
  EXPECT_EQ(steps, 3) << "a stopped routine stays stopped";
}

TEST_F(RoutineTest, StopRoutineAndStopAllRoutines) {
  int a = 0, b = 0, c = 0;
  RoutineId first = hook->startRoutine(countFrames(&a));
  hook->startRoutine(countFrames(&b));
  hook->startRoutine(countFrames(&c));
  hook->stopRoutine(first);
  world->runFrame();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  hook->stopAllRoutines();
  world->runFrame();
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 2);
}

// The stop comes from inside the running coroutine, which must not be destroyed until it suspends.
// It therefore runs on to its next wait and is not resumed after that, leaving the count at 2 over
// four frames.
TEST_F(RoutineTest, RoutineCanStopItselfWhileItRuns) {
  int steps = 0;
  auto selfStopping = [](Hook* h, int* n) -> TimedRoutine {
    while (true) {
      ++*n;
      if (*n == 2) h->stopAllRoutines();
      co_await nextFrame();
    }
  };
  hook->startRoutine(selfStopping(hook, &steps));
  world->runFrames(4);
  EXPECT_EQ(steps, 2);
}

// Creating the coroutine runs none of its body; startRoutine does. A refused start therefore
// leaves the count at 0 and gives back an id that tests false.
TEST_F(RoutineTest, RoutineOnAnInactiveObjectDoesNotStart) {
  world->find("H").setActive(false);
  int steps = 0;
  EXPECT_FALSE(hook->startRoutine(countFrames(&steps)));
  EXPECT_EQ(steps, 0);
  EXPECT_TRUE(world->log().contains("cannot start while the object is inactive"));
}

// Calls fall due at 1.0, 1.5 and 2.0 seconds. The runs end at 0.99, 1.04 and 2.04, which gives 0,
// 1 and 3 pokes.
TEST_F(RoutineTest, RepeatingCallRunsAfterItsDelayThenAtItsPeriod) {
  hook->callRepeating("poke", 1.0f, 0.5f);
  world->runSeconds(0.99f);
  EXPECT_EQ(hook->pokes, 0);
  world->runSeconds(0.05f);
  EXPECT_EQ(hook->pokes, 1);
  world->runSeconds(1.0f);
  EXPECT_EQ(hook->pokes, 3);
  EXPECT_TRUE(hook->isCallPending("poke"));
  hook->cancelCalls("poke");
  EXPECT_FALSE(hook->isCallPending());
  world->runSeconds(1.0f);
  EXPECT_EQ(hook->pokes, 3);
}

TEST_F(RoutineTest, PeriodOfZeroCallsOnce) {
  hook->callRepeating("poke", 0.1f, 0);
  world->runSeconds(1);
  EXPECT_EQ(hook->pokes, 1);
  EXPECT_FALSE(hook->isCallPending("poke"));
}

// Unlike routines, calls by name outlive deactivation. Those due at 0, 0.1, 0.2 and 0.3 fit into
// 0.35 seconds; asking for three leaves room for frame rounding.
TEST_F(RoutineTest, CallsKeepRunningWhileTheObjectIsInactive) {
  hook->callRepeating("poke", 0, 0.1f);
  world->find("H").setActive(false);
  world->runSeconds(0.35f);
  EXPECT_GE(hook->pokes, 3);
}

// The name is checked when the call is scheduled, so a bad one leaves no entry behind.
TEST_F(RoutineTest, UnknownOperationSchedulesNothingAndWarns) {
  hook->callRepeating("nope", 0, 1);
  EXPECT_FALSE(hook->isCallPending());
  EXPECT_TRUE(world->log().contains("Hook has no operation \"nope\""));
}

// Two calls of the same name are separate entries, hence a count of 2 before the cancel.
TEST_F(RoutineTest, CancelWithoutANameCancelsEveryCallOfTheScript) {
  hook->callLater("poke", 1);
  hook->callRepeating("poke", 2, 1);
  EXPECT_EQ(world->pendingCallCount(), 2);
  hook->cancelCalls();
  EXPECT_EQ(world->pendingCallCount(), 0);
}

// Finished, failed, self-stopped and one-off entries must not make a script look as if it had
// nothing left to stop or cancel: the ones still live are stopped by deactivation and
// destruction.
TEST_F(RoutineTest, LiveRoutinesAndCallsAreStoppedAfterOthersOfTheScriptEnded) {
  bool done = false;
  int stage = 0, steps = 0;
  hook->startRoutine(waitThenMark(0.05, &done));
  hook->startRoutine(failAfterAFrame(&stage));
  RoutineId stopped = hook->startRoutine(countFrames(&steps));
  hook->stopRoutine(stopped);
  // Stopping an id twice must not count as two endings, or the live routine started next could be
  // missed later.
  hook->stopRoutine(stopped);
  int live = 0;
  hook->startRoutine(countFrames(&live));
  hook->callLater("poke", 0.01f);
  hook->callRepeating("poke", 0.02f, 0.05f);
  // Long enough for the 0.05 wait, the throw and the one-off call to end, which leaves one
  // counting routine and one repeating call.
  world->runSeconds(0.2f);
  EXPECT_TRUE(done);
  EXPECT_EQ(stage, 2);
  EXPECT_EQ(world->runningRoutineCount(), 1);
  EXPECT_EQ(world->pendingCallCount(), 1);
  EXPECT_TRUE(hook->isCallPending());
  world->find("H").setActive(false);
  EXPECT_EQ(world->runningRoutineCount(), 0) << "deactivation stops the live routine";
  // How many frames fit into the run is not fixed here, so the count is compared with itself and
  // not with a number.
  const int seen = live;
  world->runFrames(2);
  EXPECT_EQ(live, seen);
  world->findByPath("/H").destroy();
  // The repeating call survived the deactivation above; it is looked for again once a frame has
  // run after the destroy.
  world->runFrame();
  EXPECT_EQ(world->pendingCallCount(), 0) << "destruction cancels the live call";
}

}  // namespace
}  // namespace jr::test
