// The game's own loading scene: its bar fills as the level load goes on, from empty to full.
#include <gtest/gtest.h>

#include <vector>

#include "flow/tik.h"
#include "tests/flow/FlowWorld.h"

namespace jr::test {
namespace {

/// Notes the bar's fill at the end of every frame's updates, the last look the player gets
/// before the frame is drawn (the screen is gone after the frame that finds the load done).
class BarWatch : public SceneScript {
 public:
  static inline std::vector<float> fills;
  static inline std::string percent;
  void afterFrame() {
    if (!screen) screen = world().findWithTag("Loading");
    if (!screen) return;
    fills.push_back(screen.findChild("BarBack").findChild("Bar").image()->fillAmount);
    percent = screen.findChild("Percent").text()->text;
  }
  static void describe(ClassTable<BarWatch>&) {}

 private:
  SceneObject screen;  // held, so the last frame is seen after the screen's destruction began
};

TEST(LoadingBarTest, TheBarFillsFromEmptyToFullOverALevelLoad) {
  ScriptRegistry::global().add<BarWatch>("BarWatch");
  auto game = assetWorld();
  EngineWorld& world = *game;
  world.addSceneSource("2", R"({"objects": [{"name": "Level 2"}]})");
  world.preferences().setInt("los", 2);
  ASSERT_TRUE(world.startScene("menu")) << world.lastLoadError();
  world.runFrame();
  SceneObject watcher = world.createObject("Watcher");
  watcher.keepAcrossSceneLoads();
  world.addScript<BarWatch>(watcher);
  BarWatch::fills.clear();
  world.click(world.findByPath("/Canvas/MainScreen/PLAY"));
  world.click(world.findByPath("/Canvas/LevelScreen/level 2"));

  for (int i = 0; i < 20 && (!world.find("Level 2") || world.findWithTag("Loading")); ++i)
    world.runFrame();

  ASSERT_TRUE(world.find("Level 2"));
  EXPECT_FALSE(world.findWithTag("Loading")) << "the loading screen goes once the level is in";
  const std::vector<float>& fills = BarWatch::fills;
  ASSERT_GE(fills.size(), 2u);
  EXPECT_EQ(fills.front(), 0.0f) << "empty before the load has got anywhere";
  EXPECT_EQ(fills.back(), 1.0f) << "full on its last frame";
  for (size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1]) << "frame " << i;
  EXPECT_EQ(BarWatch::percent, "100%");
}

TEST(LoadingBarTest, ANewLoadStartsTheBarEmptyAgain) {
  auto world = flowWorld(kManagerScene);
  world->addSceneSource("Loading", R"({"objects": [{"name": "LoadingScreen", "tag": "Loading",
    "image": {"filled": true, "fillAmount": 0.5},
    "scripts": [{"class": "LoadingBar", "fields": {"fill": "."}}]}]})");
  tik::Instance->loadLevel("3");
  world->runFrames(4);
  ASSERT_EQ(tik::Instance->loadProgress(), 1.0f) << "the first load is in";
  tik::Instance->loadLevel("4");
  world->runFrame();
  world->runFrame();
  SceneObject screen = world->findWithTag("Loading");
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen.image()->fillAmount, 0.0f);
}

}  // namespace
}  // namespace jr::test
