/*
 * Switches on the sleeping Btoom object, as a failed run would, and checks the fail screen that
 * follows and the way back into the game. Once active, the spawner copies the screen that fits the
 * keeper's checkpoint count, hides the play view and switches its own object off again. The
 * keeper's rest(), or the button on the screen, removes the copy and brings the view back. Each
 * step needs a frame to take effect, so the tests run one between acting and checking.
 */
#include "mission/FailScreenSpawner.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// Builds the scene with the given number of checkpoints already reached. A test can pass its own
// first screen when it needs more on it than a name.
std::unique_ptr<EngineWorld> run(int reached,
                                 std::string firstFail = R"json({"name": "Fail(1)"})json") {
  auto world = std::make_unique<EngineWorld>(quietOptions());
  world->addTemplateSource("Fail(1)", firstFail);
  // The raw strings need the json delimiter: the name "Fail(1)" contains a bracket followed by a
  // quote, which would end a plain raw string early.
  world->addTemplateSource("Fail(2)", R"json({"name": "Fail(2)", "children": [
    {"name": "Again", "scripts": [{"class": "CheckpointRestartButton"}]}]})json");
  const std::string scene = R"json({"objects": [
    {"name": "Truck", "position": [30, 0, 0], "body": {"useGravity": false}},
    {"name": "A", "position": [1, 0, 0]}, {"name": "B", "position": [2, 0, 0]},
    {"name": "Game"},
    {"name": "Keeper", "scripts": [{"class": "checkpoint",
      "fields": {"cp": ["/A", "/B"], "tex": "/Game", "n": )json" +
                            std::to_string(reached) + R"json(}}]},
    {"name": "Btoom", "active": false, "scripts": [{"class": "FailScreenSpawner",
      "fields": {"keeper": "/Keeper", "firstFail": "Fail(1)", "laterFail": "Fail(2)",
                 "game": "/Game"}}]}]})json";
  world->addSceneSource("s", scene);
  EXPECT_TRUE(world->startScene("s")) << world->lastLoadError();
  world->runFrame();
  return world;
}

TEST(FailScreenSpawnerTest, TheScreenOfTheCountIsCopiedOnceAndTheKeeperRemovesIt) {
  // No checkpoint reached calls for the first screen, two reached for the later one.
  for (int reached : {0, 2}) {
    SCOPED_TRACE(reached);
    auto world = run(reached);
    const char* shown = reached == 0 ? "Fail(1)(Clone)" : "Fail(2)(Clone)";
    const char* other = reached == 0 ? "Fail(2)(Clone)" : "Fail(1)(Clone)";
    SceneObject btoom = world->findByPath("/Btoom");
    btoom.setActive(true);
    world->runFrame();
    EXPECT_FALSE(btoom.activeSelf()) << "ready for the next failure";
    // A second failure while the screen is still up: the count below must stay at one copy.
    btoom.setActive(true);
    world->runFrame();
    EXPECT_EQ(world->findAll(shown).size(), 1u);
    EXPECT_TRUE(world->findAll(other).empty());
    EXPECT_FALSE(world->findByPath("/Game").activeSelf());
    // The keeper removes the screen and shows the play view again; the spawner has no part in
    // this.
    world->find("Keeper").script<checkpoint>()->rest();
    world->runFrame();
    EXPECT_FALSE(world->find(shown));
    EXPECT_TRUE(world->findByPath("/Game").activeSelf());
  }
}

TEST(FailScreenSpawnerTest, TheCheckpointButtonRestartsAtTheLastCheckpoint) {
  // With both checkpoints reached the last one is B at x = 2, so the truck, which starts at x =
  // 30, must end up there.
  auto world = run(2);
  world->findByPath("/Btoom").setActive(true);
  world->runFrame();
  world->find("Again").script<CheckpointRestartButton>()->ask();
  world->runFrame();
  EXPECT_EQ(world->find("Truck").pose().position(), (Vec3{2, 0, 0}));
  EXPECT_FALSE(world->find("Fail(2)(Clone)"));
}

// As in the levels: the keeper sits on the play view that the fail screen hides, so it runs
// no frames until something shows the view again.
TEST(FailScreenSpawnerTest, TheCheckpointButtonWorksWhileTheKeeperIsHiddenWithThePlayView) {
  auto world = std::make_unique<EngineWorld>(quietOptions());
  world->addTemplateSource("Fail(2)", R"json({"name": "Fail(2)", "children": [
    {"name": "Again", "scripts": [{"class": "CheckpointRestartButton"}]}]})json");
  // The lambda runs before startScene is entered, so the scene is registered by the time its name
  // is looked up.
  ASSERT_TRUE(world->startScene([&] {
    world->addSceneSource("s", R"json({"objects": [
      {"name": "Truck", "position": [30, 0, 0], "body": {"useGravity": false}},
      {"name": "A", "position": [1, 0, 0]}, {"name": "B", "position": [2, 0, 0]},
      {"name": "Clock"},
      {"name": "Game", "scripts": [{"class": "checkpoint",
        "fields": {"cp": ["/A", "/B"], "tex": "/Game", "des": "/Clock", "n": 2}}]},
      {"name": "Btoom", "active": false, "scripts": [{"class": "FailScreenSpawner",
        "fields": {"keeper": "/Game", "laterFail": "Fail(2)", "game": "/Game",
                   "hideWithGame": ["/Clock"]}}]}]})json");
    return "s";
  }()));
  world->runFrame();
  world->findByPath("/Btoom").setActive(true);
  world->runFrame();
  EXPECT_FALSE(world->findByPath("/Clock").activeSelf()) << "hidden with the play view";
  world->find("Again").script<CheckpointRestartButton>()->ask();
  // One frame more than in the test above, because the keeper shares the hidden object and cannot
  // run until that is active again.
  world->runFrames(2);
  EXPECT_EQ(world->find("Truck").pose().position(), (Vec3{2, 0, 0}));
  EXPECT_FALSE(world->find("Fail(2)(Clone)"));
  EXPECT_TRUE(world->findByPath("/Game").activeSelf());
  EXPECT_TRUE(world->findByPath("/Clock").activeSelf());
}

TEST(FailScreenSpawnerTest, TheScreenSaysWhyTheRunEndedAndKeepsTheFirstReason) {
  auto world = run(0, R"json({"name": "Fail(1)", "children": [
    {"name": "Reason", "text": {"text": "?"}}]})json");
  SceneObject btoom = world->findByPath("/Btoom");
  // The reason is recorded through a static call, without reaching for the spawner object, and
  // before Btoom wakes, so that the screen copied in the next frame can show it in place of the
  // "?".
  FailScreenSpawner::recordReason("Time is up!");
  btoom.setActive(true);
  world->runFrame();
  // This handle is kept across the second failure, so the last check reads the very screen that
  // was already up.
  UiText reason = world->find("Fail(1)(Clone)").findChild("Reason").text();
  ASSERT_TRUE(reason);
  EXPECT_EQ(reason->text, "Time is up!");
  // Another hazard under the same screen changes nothing it says.
  FailScreenSpawner::recordReason("Too far from the route!");
  btoom.setActive(true);
  world->runFrame();
  // Still one copy, so the later reason has neither opened a screen of its own nor replaced the
  // first text.
  EXPECT_EQ(world->findAll("Fail(1)(Clone)").size(), 1u);
  EXPECT_EQ(reason->text, "Time is up!");
}

}  // namespace
}  // namespace jr::test
