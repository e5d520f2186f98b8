// The game's own menu, loading scene and exit window, loaded from the asset files.
#include <gtest/gtest.h>

#include "flow/MenuControl.h"
#include "flow/preCloseWindow.h"
#include "flow/preclosefix.h"
#include "flow/tik.h"
#include "tests/flow/FlowWorld.h"

namespace jr::test {
namespace {

class FlowAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WorldOptions options = quietOptions();
    options.assetsDir = JETROAD_ASSETS_DIR;
    world = std::make_unique<EngineWorld>(options);
    world->log().setSink({});
    world->addSceneSource("3", R"({"objects": [{"name": "Level 3"}]})");
    ASSERT_TRUE(world->startScene("menu")) << world->lastLoadError();
    world->runFrame();
  }
  SceneObject at(std::string_view path) { return world->findByPath(path); }

  std::unique_ptr<EngineWorld> world;
};

TEST_F(FlowAssetsTest, MenuHasAManagerAndAButtonForEveryLevel) {
  ASSERT_NE(tik::Instance, nullptr);
  EXPECT_TRUE(tik::Instance->preCloseScreen);
  for (int n = 1; n <= 20; ++n) {
    std::string word = "level " + std::to_string(n);
    SceneObject button = at("/Canvas/LevelScreen/" + word);
    ASSERT_TRUE(button) << word;
    ASSERT_NE(button.script<MenuControl>(), nullptr);
    EXPECT_EQ(button.script<MenuControl>()->screenName, word);
    EXPECT_TRUE(button.image());
  }
  EXPECT_EQ(at("/Canvas/MainScreen/EXPLORE").script<MenuControl>()->screenName, "explore");
}

TEST_F(FlowAssetsTest, PlayShowsTheLevelsAndALevelButtonLoadsItThroughTheLoadingScene) {
  world->click(at("/Canvas/MainScreen/PLAY"));
  EXPECT_TRUE(at("/Canvas/LevelScreen").activeSelf());
  EXPECT_FALSE(at("/Canvas/MainScreen").activeSelf());

  world->click(at("/Canvas/LevelScreen/level 3"));
  EXPECT_TRUE(tik::ll[2]);
  world->runFrame();
  EXPECT_EQ(world->scenes().activeSceneName(), "Loading");
  EXPECT_TRUE(world->findWithTag("Loading"));
  ASSERT_TRUE(runUntilLevelIsIn(*world, "3"));
  world->runFrame();
  EXPECT_FALSE(world->findWithTag("Loading"));
}

TEST_F(FlowAssetsTest, LevelTwentyLoadsAndTheLevelAfterItIsRefusedWhereThePlayerIs) {
  world->click(at("/Canvas/MainScreen/PLAY"));
  world->click(at("/Canvas/LevelScreen/level 20"));
  ASSERT_TRUE(runUntilLevelIsIn(*world, "20"));
  world->runFrames(2);
  ASSERT_NE(tik::Instance, nullptr);
  EXPECT_EQ(tik::Instance->curLevel, "20");

  // What the menu's "lvl_next" asks for on the last level.
  tik::Instance->loadLevel("21");
  world->runFrames(2);
  EXPECT_TRUE(world->find("Level 20"));
  EXPECT_FALSE(world->findWithTag("Loading"));
  EXPECT_TRUE(world->log().contains("cannot load level \"21\""));
}

TEST_F(FlowAssetsTest, ExitWindowHidesTheMenuAndItsNoButtonCloses) {
  pressBack(*world);
  SceneObject window = preCloseWindowObject(*world);
  ASSERT_TRUE(window);
  ASSERT_NE(preCloseWindow::Instance, nullptr);
  EXPECT_EQ(preCloseWindow::Instance->selfWindow, window);
  world->runFrame();
  EXPECT_FALSE(at("/Canvas").activeSelf());

  world->click(window.findChild("No"));
  world->runFrames(2);
  EXPECT_FALSE(preCloseWindowObject(*world));
  EXPECT_TRUE(at("/Canvas").activeSelf());
  EXPECT_EQ(world->clock().timeScale(), 1.0f);
}

TEST_F(FlowAssetsTest, ExitWindowButtonsQuitRateAndShowMoreGames) {
  pressBack(*world);
  SceneObject window = preCloseWindowObject(*world);
  ASSERT_TRUE(window);
  world->click(window.findChild("Rate"));
  world->click(window.findChild("MoreGames"));
  world->click(window.findChild("Yes"));
  EXPECT_EQ(world->app().openedUrls().size(), 2u);
  EXPECT_TRUE(world->app().quitRequested());
}

}  // namespace
}  // namespace jr::test
