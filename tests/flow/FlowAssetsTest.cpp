// The game's own menu, loading scene and exit window, loaded from the asset files.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "analytics/AnalyticsClient.h"
#include "analytics/ClientId.h"
#include "flow/MenuControl.h"
#include "flow/MissionLevels.h"
#include "flow/preCloseWindow.h"
#include "flow/preclosefix.h"
#include "flow/tik.h"
#include "tests/flow/FlowWorld.h"
#include "tests/support/HitCollector.h"

namespace jr::test {
namespace {

// Plays the real menu, loading scene and exit window from the asset folder by clicking their
// buttons, and reads the result from scene objects, the log and the app's records. A click often
// only asks for a change, so tests run one or more frames before they look for a new scene or a
// closed window. The first fixture sends analytics to a closed port and opens every level; the
// second collects the hits on a local server and compares their full text. Both keep a world of
// their own for each test.
class FlowAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WorldOptions options = quietOptions();
    options.assetsDir = JETROAD_ASSETS_DIR;
    world = std::make_unique<EngineWorld>(options);
    // Takes away the output only: the log still keeps its lines, and a test below searches them.
    world->log().setSink({});
    // The menu's analytics hits go nowhere here; MenuSceneAnalyticsTest follows them.
    world->mutableSettings().set(std::string(AnalyticsClient::kEndpointSetting),
                                 "http://127.0.0.1:" + std::to_string(closedLocalPort()));
    // Gives level 3 as a scene with a single object, so that the loading path can be followed
    // without a whole level.
    world->addSceneSource("3", R"({"objects": [{"name": "Level 3"}]})");
    // Every level open: the locks have tests of their own.
    world->preferences().setInt("los", kMissionLevelCount);
    ASSERT_TRUE(world->startScene("menu")) << world->lastLoadError();
    // Lets the menu's scripts have their first frame before a test looks at them.
    world->runFrame();
  }
  SceneObject at(std::string_view path) { return world->findByPath(path); }

  std::unique_ptr<EngineWorld> world;
};

TEST_F(FlowAssetsTest, MenuHasAManagerAndAButtonForEveryLevel) {
  ASSERT_NE(tik::Instance, nullptr);
  EXPECT_TRUE(tik::Instance->preCloseScreen);
  for (int n = 1; n <= kMissionLevelCount; ++n) {
    // Objects are numbered from 1, and a button's screenName has to equal its object's name,
    // "level 1" for the first.
    std::string word = "level " + std::to_string(n);
    SceneObject button = at("/Canvas/LevelScreen/" + word);
    ASSERT_TRUE(button) << word;
    ASSERT_NE(button.script<MenuControl>(), nullptr);
    EXPECT_EQ(button.script<MenuControl>()->screenName, word);
    EXPECT_TRUE(button.image());
  }
  EXPECT_FALSE(at("/Canvas/LevelScreen/level " + std::to_string(kMissionLevelCount + 1)))
      << "a button for a level the game does not count";
  EXPECT_EQ(at("/Canvas/MainScreen/EXPLORE").script<MenuControl>()->screenName, "explore");
}

TEST_F(FlowAssetsTest, PlayShowsTheLevelsAndALevelButtonLoadsItThroughTheLoadingScene) {
  world->click(at("/Canvas/MainScreen/PLAY"));
  EXPECT_TRUE(at("/Canvas/LevelScreen").activeSelf());
  EXPECT_FALSE(at("/Canvas/MainScreen").activeSelf());

  world->click(at("/Canvas/LevelScreen/level 3"));
  EXPECT_TRUE(tik::ll[2]);
  // The click only asks for the level; one frame later the loading scene is the active one.
  world->runFrame();
  EXPECT_EQ(world->scenes().activeSceneName(), "Loading");
  EXPECT_TRUE(world->findWithTag("Loading"));
  // The level comes in some frames later, and the object tagged Loading is gone after one more.
  // Without that extra frame the last check would look too early.
  ASSERT_TRUE(runUntilLevelIsIn(*world, "3"));
  world->runFrame();
  EXPECT_FALSE(world->findWithTag("Loading"));
}

TEST_F(FlowAssetsTest, TheLastLevelLoadsAndTheLevelAfterItIsRefusedWhereThePlayerIs) {
  const std::string last = std::to_string(kMissionLevelCount);
  const std::string afterLast = std::to_string(kMissionLevelCount + 1);
  world->click(at("/Canvas/MainScreen/PLAY"));
  world->click(at("/Canvas/LevelScreen/level " + last));
  ASSERT_TRUE(runUntilLevelIsIn(*world, last));
  world->runFrames(2);
  // Guards the read below, which comes after the menu scene has been left.
  ASSERT_NE(tik::Instance, nullptr);
  EXPECT_EQ(tik::Instance->curLevel, last);

  // What the menu's "lvl_next" asks for on the last level.
  tik::Instance->loadLevel(afterLast);
  // Gives a load the time to begin. The current level's object still being there, with nothing
  // tagged Loading, shows that the refusal happened before anything was unloaded.
  world->runFrames(2);
  EXPECT_TRUE(world->find("Level " + last));
  EXPECT_FALSE(world->findWithTag("Loading"));
  EXPECT_TRUE(world->log().contains("cannot load level \"" + afterLast + "\""));
}

TEST_F(FlowAssetsTest, ExitWindowHidesTheMenuAndItsNoButtonCloses) {
  pressBack(*world);
  SceneObject window = preCloseWindowObject(*world);
  ASSERT_TRUE(window);
  ASSERT_NE(preCloseWindow::Instance, nullptr);
  EXPECT_EQ(preCloseWindow::Instance->selfWindow, window);
  // The window is there right after the back press, but the menu's Canvas is checked only once a
  // frame has run.
  world->runFrame();
  EXPECT_FALSE(at("/Canvas").activeSelf());

  world->click(window.findChild("No"));
  // Closing takes effect over the next frames: the window goes, the Canvas returns and the clock
  // is back at normal speed.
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
  // Rate and MoreGames account for one address each. Yes adds none; it sets the quit request,
  // which the world only records, so the test carries on.
  EXPECT_EQ(world->app().openedUrls().size(), 2u);
  EXPECT_TRUE(world->app().quitRequested());
}

// Sends the menu's analytics to a local server and fixes what varies in a hit, the client id and
// the screen size, so that a whole request can be compared as text.
class MenuSceneAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.running());
    WorldOptions options = quietOptions();
    options.assetsDir = JETROAD_ASSETS_DIR;
    // This size appears in every expected hit as sr=1920x1080.
    options.screen.width = 1920;
    options.screen.height = 1080;
    world = std::make_unique<EngineWorld>(options);
    world->log().setSink({});
    // The id an earlier run kept, so that every hit's text is known in advance.
    world->preferences().setString(kClientIdKey, "0f1e2d3c-4b5a-4968-8776-655443322110");
    // Must be set before the scene starts, because the menu reports its start without any click.
    world->mutableSettings().set(std::string(AnalyticsClient::kEndpointSetting), server.origin());
    ASSERT_TRUE(world->startScene("menu")) << world->lastLoadError();
  }

  /// Runs frames until the server has `count` hits or two seconds have passed.
  std::vector<std::string> waitForHits(size_t count) {
    // The count is a running total, not the number of new hits: the test asks for 1, 2 and then 3,
    // and finds the newest hit at the end.
    return server.runUntil(*world, count, std::chrono::seconds(2));
  }

  // Declared before the world, so it is destroyed after it and is still there while the world
  // shuts down.
  HitCollector server;
  std::unique_ptr<EngineWorld> world;
};

TEST_F(MenuSceneAnalyticsTest, MenuReportsItsStartAndTheRateAndQuitButtonsOfMenuAndExitWindow) {
  // Shared start of the two button hits; they differ only in the action that follows, Rate or
  // Yes+(Quit), where the plus is an encoded space. The start hit is of type appview and is
  // written out in full.
  const std::string head =
      "/collect?v=1&ul=english&t=event&sr=1920x1080&an=Jetroad&tid=UA-000000000"
      "&aid=com.jetroad.game&cid=0f1e2d3c-4b5a-4968-8776-655443322110&_u=.sB&av=1.00&_v=ma1b3&ec="
      "Backpage+button+click";
  std::vector<std::string> hits = waitForHits(1);
  // Stops the test here if no hit came in time, since the next line reads the first element.
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0],
            "/collect?v=1&ul=english&t=appview&sr=1920x1080&an=Jetroad&tid=UA-000000000"
            "&aid=com.jetroad.game&cid=0f1e2d3c-4b5a-4968-8776-655443322110&_u=.sB&av=1.00&_v="
            "ma1b3&cd=Start&qt=2500&z=185");

  world->click(world->findByPath("/Canvas/MainScreen/Rate"));
  hits = waitForHits(2);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[1], head + "&ea=Rate&ev=0&el=&qt=2500&z=185");

  pressBack(*world);
  SceneObject window = preCloseWindowObject(*world);
  ASSERT_TRUE(window);
  world->click(window.findChild("Yes"));
  EXPECT_TRUE(world->app().quitRequested());
  // Frames still run after the quit request, so the hit of the Yes button can still arrive.
  hits = waitForHits(3);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[2], head + "&ea=Yes+(Quit)&ev=0&el=&qt=2500&z=185");
}

}  // namespace
}  // namespace jr::test
