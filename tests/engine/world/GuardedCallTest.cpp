// Calls into game code that throw: whatever kind of call it was and whatever was thrown, one
// error line "<owner>.<moment> on <path> failed: <what>", and the frame goes on.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/RecordingScripts.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// Lets three kinds of callback throw, each in a world of its own, and checks both sides of the
// outcome. An arrange function plants the failure in the Hook on /Bad, then four frames run. The
// log must hold the expected line the stated number of times, and the FrameCounter on /Good must
// still have counted all four frames.
TimedRoutine failingRoutine() {
  co_await nextFrame();
  throw std::runtime_error("routine boom");
}

TEST(GuardedCallTest, EveryKindOfFailedCallIsOneErrorLineAndTheFrameGoesOn) {
  struct Case {
    const char* what;
    void (*arrange)(EngineWorld& world, Hook& bad);
    const char* line;
    // The first case leaves its hook in place, so it throws in each of the four frames; the other
    // two clear the hook and fail once.
    int times;  // in four frames
  };
  const Case cases[] = {
      {"a moment that throws no std::exception",
       [](EngineWorld&, Hook& bad) { bad.frame = [](Hook&) { throw 42; }; },
       "Hook.onFrame on /Bad failed: unknown exception", 4},
      {"a routine",
       [](EngineWorld&, Hook& bad) {
         bad.frame = [](Hook& h) {
           // Cleared before the routine starts, or each later frame would start another one and
           // the count of 1 would not hold.
           h.frame = nullptr;
           h.startRoutine(failingRoutine());
         };
       },
       "Hook.routine on /Bad failed: routine boom", 1},
      {"a button listener",
       [](EngineWorld& world, Hook& bad) {
         UiButton button = bad.object().button();
         ASSERT_TRUE(button);
         button->replaceListeners([] { throw std::runtime_error("click boom"); });
         bad.frame = [&world](Hook& h) {
           h.frame = nullptr;
           world.click(h.object());
         };
       },
       "UiButton.onClick on /Bad failed: click boom", 1},
  };
  registerTestScripts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto world = worldWithScene(R"({"objects": [
        {"name": "Bad", "button": {}, "scripts": [{"class": "Hook"}]},
        {"name": "Good", "scripts": [{"class": "FrameCounter"}]}]})");
    c.arrange(*world, *world->findByPath("/Bad").script<Hook>());
    world->runFrames(4);
    EXPECT_EQ(world->findByPath("/Good").script<FrameCounter>()->frames, 4);
    EXPECT_EQ(world->log().count(c.line), c.times) << c.line;
  }
}

}  // namespace
}  // namespace jr::test
