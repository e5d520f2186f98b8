// The game from its own assets, end to end and headless: the menu, a level through the
// loading scene, the car driving in it, the exit window pausing and resuming the game, and
// saved progress carried to the next run.
#include <gtest/gtest.h>

#include "core/Core.h"
#include "engine/world/EngineWorld.h"
#include "flow/tik.h"
#include "tests/support/TestSupport.h"
#include "vehicles/car/CarControllerV2.h"

namespace jr {
namespace {

class PlayThroughTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::scratchFolder("playthrough");
    world = startGame();
  }
  void TearDown() override {
    world.reset();
    std::filesystem::remove_all(dir);
  }

  std::unique_ptr<EngineWorld> startGame() {
    WorldOptions options = test::quietOptions();
    options.assetsDir = JETROAD_ASSETS_DIR;
    options.preferencesFile = dir / "preferences.json";
    auto game = std::make_unique<EngineWorld>(options);
    game->log().setSink({});
    // Hits go nowhere: this test is about the game, not the endpoint.
    game->mutableSettings().set("analytics.endpoint", "http://127.0.0.1:9");
    EXPECT_TRUE(game->startScene("menu")) << game->lastLoadError();
    game->runFrame();
    return game;
  }

  bool runUntil(const std::function<bool()>& condition, int frames = 120) {
    for (int i = 0; i < frames && !condition(); ++i) world->runFrame();
    return condition();
  }

  void pressKey(const char* key) {
    world->input().setKey(key, true);
    world->runFrame();
    world->input().setKey(key, false);
    world->runFrame();
  }

  std::filesystem::path dir;
  std::unique_ptr<EngineWorld> world;
};

TEST_F(PlayThroughTest, MenuToALevelWhereTheCarDrivesAndTheExitWindowPausesIt) {
  world->click(world->findByPath("/Canvas/MainScreen/PLAY"));
  world->click(world->findByPath("/Canvas/LevelScreen/level 1"));
  ASSERT_TRUE(runUntil([&] { return static_cast<bool>(world->find("Level 1")); }));
  world->runFrame();  // the loading routine sees the load done on the frame after
  EXPECT_FALSE(world->findWithTag("Loading")) << "the loading screen goes once the level is in";
  EXPECT_TRUE(tik::ll[0]);

  SceneObject car = world->find("Truck");
  ASSERT_TRUE(car);
  auto* controller = car.script<CarControllerV2>();
  ASSERT_NE(controller, nullptr);
  world->input().setAxis("Vertical", 1);
  world->runSeconds(3);
  EXPECT_GT(controller->Speed, 10) << "the level's car drives on its throttle";

  pressKey("escape");
  ASSERT_TRUE(world->find("PreCloseWindow(Clone)")) << "the back key opens the exit window";
  EXPECT_FLOAT_EQ(world->clock().timeScale(), 0.0001f);
  const Vec3 pausedAt = car.pose().position();
  world->runSeconds(2);
  EXPECT_LT(distance(car.pose().position(), pausedAt), 0.01f) << "the game all but stops";

  pressKey("escape");
  EXPECT_FALSE(world->find("PreCloseWindow(Clone)"));
  EXPECT_FLOAT_EQ(world->clock().timeScale(), 1.0f);
  world->runSeconds(1);
  EXPECT_GT(distance(car.pose().position(), pausedAt), 1.0f) << "and runs on once it closes";
}

TEST_F(PlayThroughTest, SavedProgressIsThereInTheNextRun) {
  ASSERT_NE(tik::Instance, nullptr);
  tik::Instance->loadSaveData();
  EXPECT_EQ(tik::los, 1) << "a first run starts at 1";
  tik::Instance->incLos();
  tik::Instance->incLos();
  world.reset();

  world = startGame();
  ASSERT_NE(tik::Instance, nullptr);
  EXPECT_EQ(tik::los, 0) << "a new game starts with the static cleared";
  tik::Instance->loadSaveData();
  EXPECT_EQ(tik::los, 3);
}

}  // namespace
}  // namespace jr
