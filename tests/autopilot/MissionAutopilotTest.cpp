// Every mission from the game's own assets, completed by its autopilot timeline played
// headless as `jetroad run --input` plays it: all checkpoints, the win screen, progress saved.
#include <gtest/gtest.h>

#include <string>

#include "app/cli/HeadlessRun.h"
#include "app/cli/InputTimeline.h"
#include "app/cli/MissionProgress.h"
#include "engine/world/EngineWorld.h"
#include "flow/tik.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

class MissionAutopilotTest : public testing::TestWithParam<int> {};

TEST_P(MissionAutopilotTest, ItsTimelineReachesEveryCheckpointAndWins) {
  const int level = GetParam();
  const std::string name = std::to_string(level);
  InputTimeline timeline;
  std::string error;
  ASSERT_TRUE(timeline.readFile(JETROAD_SOURCE_DIR "/tests/autopilot/" + name + ".json", error))
      << error;
  EXPECT_TRUE(timeline.warnings().empty()) << timeline.warnings().front();

  RunOptions run;
  run.assetsDir = JETROAD_ASSETS_DIR;
  quietOptions();  // the game's scripts are registered
  EngineWorld world(headlessWorldOptions(run));
  world.log().setSink({});
  // The menu would have read the saved progress: this level is the furthest one open.
  world.preferences().setInt("los", level);
  ASSERT_TRUE(world.startScene(name)) << world.lastLoadError();
  MissionProgress progress(world);
  ASSERT_TRUE(progress.isMission());

  const long limit = 300 * 60;  // five minutes of game time at most
  long frame = 0;
  for (; frame < limit && !progress.read().won; ++frame) {
    timeline.applyDue(static_cast<double>(frame) / run.fps, world);
    world.runFrame();
    if (frame == 0) {
      ASSERT_NE(tik::Instance, nullptr);
      tik::Instance->loadSaveData();
    }
    const MissionState state = progress.read();
    ASSERT_FALSE(state.crashed || state.refuel || state.failed)
        << "the run ended at " << world.clock().time() << " s with " << state.reached << "/"
        << state.total << " checkpoints";
  }
  const MissionState end = progress.read();
  ASSERT_TRUE(end.won) << "checkpoints " << end.reached << "/" << end.total;
  EXPECT_EQ(end.reached, end.total);
  const std::string count = std::to_string(end.total);
  EXPECT_EQ(world.find("Counter").text()->text, "Checkpoints: " + count + "/" + count);
  EXPECT_EQ(world.findAll("Win(Clone)").size(), 1u);
  EXPECT_EQ(world.preferences().getInt("los"), level + 1) << "the next level opens";
  for (const LogLine& line : world.log().lines())
    EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Levels, MissionAutopilotTest, testing::Range(1, 21),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace jr::test
