/*
 * Checks the text of a frame-time display that smooths its readings, both at a steady rate and
 * with the clock stopped.
 */
#include "mission/fpsdisplay.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

TEST(fpsdisplayTest, SteadyTwentyMillisecondsConvergesToFiftyFramesASecond) {
  auto world = worldWithScene(
      R"({"objects": [{"name": "Fps", "text": {}, "scripts": [{"class": "fpsdisplay"}]}]})");
  world->setFrameTime(0.02f);
  UiText text = world->find("Fps").text();
  world->runFrame();
  EXPECT_EQ(text->text, "2.0 ms (500 fps)") << "the average starts at 0";
  world->runFrame();
  // Each frame closes a tenth of the gap to the current frame time: 2.0 + (20 - 2.0) / 10 = 3.8
  // ms, and 1000 / 3.8 gives 263.
  EXPECT_EQ(text->text, "3.8 ms (263 fps)");
  world->runFrames(200);
  EXPECT_EQ(text->text, "20.0 ms (50 fps)");
}

TEST(fpsdisplayTest, ClockStoppedFromTheStartShowsNoRateInsteadOfDividingByZero) {
  auto world = worldWithScene(
      R"({"objects": [{"name": "Fps", "text": {}, "scripts": [{"class": "fpsdisplay"}]}]})");
  world->clock().setTimeScale(0);
  world->runFrames(3);
  EXPECT_EQ(world->find("Fps").text()->text, "0.0 ms (0 fps)");
}

}  // namespace
}  // namespace jr::test
