/*
 * Drives a truck through a level's finish and checks when that counts as a win and how the saved
 * progress changes. One helper builds the level with a given number of reached checkpoints and a
 * given saved progress, lets the truck slide through the trigger, and hands the world back for the
 * checks.
 */
#include "flow/MissionFinish.h"

#include <gtest/gtest.h>

#include "flow/tik.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// Level 3's finish at x = 10 with a keeper of two checkpoints; the vehicle slides along +x.
std::unique_ptr<EngineWorld> finishLine(int reached, int savedProgress, bool manager = true) {
  auto world = std::make_unique<EngineWorld>(quietOptions());
  world->log().setSink({});
  world->addTemplateSource("Win", R"({"name": "Win", "children": [{"name": "Next"}]})");
  std::string scene = R"({"objects": [)";
  if (manager) scene += R"({"name": "GameManager", "scripts": [{"class": "tik"}]},)";
  scene += R"(
    {"name": "Truck", "position": [0, 1, 0], "body": {"useGravity": false},
     "colliders": [{"shape": "box", "size": [1, 1, 1]}]},
    {"name": "A"}, {"name": "B"},
    {"name": "Keeper", "scripts": [{"class": "checkpoint",
      "fields": {"cp": ["/A", "/B"], "n": )" +
           std::to_string(reached) + R"(}}]},
    {"name": "Finish", "position": [10, 1, 0],
     "colliders": [{"shape": "box", "size": [1, 4, 8], "isTrigger": true}],
     "scripts": [{"class": "MissionFinish",
       "fields": {"keeper": "/Keeper", "winScreen": "Win", "level": 3}}]}]})";
  world->addSceneSource("3", scene);
  // Stored before the scene starts; loadSaveData below then brings the static los in line with it,
  // whatever an earlier test left there.
  world->preferences().setInt("los", savedProgress);
  EXPECT_TRUE(world->startScene("3")) << world->lastLoadError();
  world->runFrame();
  if (tik::Instance) tik::Instance->loadSaveData();
  // The truck's front is half a unit ahead of its centre and the finish begins at 9.5, so they
  // meet at x = 9, after 0.9 seconds. Gravity is off, which keeps the truck at the height of the
  // trigger.
  world->find("Truck").body().setVelocity({10, 0, 0});
  world->runFrames(90);
  return world;
}

TEST(MissionFinishTest, AllCheckpointsThenTheFinishShowsTheWinScreenAndRaisesProgress) {
  auto world = finishLine(2, 3);
  EXPECT_TRUE(world->find("Finish").script<MissionFinish>()->won());
  EXPECT_EQ(world->findAll("Win(Clone)").size(), 1u);
  EXPECT_EQ(world->clock().timeScale(), 0);
  EXPECT_EQ(tik::los, 4);
  EXPECT_EQ(world->preferences().getInt("los"), 4);
}

TEST(MissionFinishTest, ProgressRisesOnlyWhenThisLevelWasTheFurthestOpen) {
  struct Case {
    int saved, expected;
  };
  // Progress rises by a single step, 1 to 2 and 3 to 4, and not straight to the level after this
  // one. Values already past level 3 stay as they are.
  for (Case c : {Case{1, 2}, Case{3, 4}, Case{4, 4}, Case{20, 20}}) {
    SCOPED_TRACE(c.saved);
    auto world = finishLine(2, c.saved);
    EXPECT_EQ(tik::los, c.expected);
  }
}

TEST(MissionFinishTest, TheFinishBeforeTheLastCheckpointDoesNothing) {
  // One of the two checkpoints is reached, so the truck passes the finish but the clock keeps
  // running.
  auto world = finishLine(1, 3);
  EXPECT_FALSE(world->find("Finish").script<MissionFinish>()->won());
  EXPECT_TRUE(world->findAll("Win(Clone)").empty());
  EXPECT_EQ(world->clock().timeScale(), 1);
  EXPECT_EQ(tik::los, 3);
}

TEST(MissionFinishTest, WithoutAManagerTheWinScreenStillShowsAndTheLogSaysWhy) {
  auto world = finishLine(2, 3, false);
  EXPECT_EQ(world->findAll("Win(Clone)").size(), 1u);
  EXPECT_TRUE(world->log().contains("no game manager"));
  // The stored value is read here because nothing has loaded los without a manager.
  EXPECT_EQ(world->preferences().getInt("los"), 3);
}

}  // namespace
}  // namespace jr::test
