// The game's own menu locks the levels above the saved progress: they look locked and their
// buttons start nothing, and a win that raises the progress opens the next one.
#include <gtest/gtest.h>

#include "flow/LevelLocks.h"
#include "flow/MenuControl.h"
#include "flow/MissionFinish.h"
#include "flow/MissionLevels.h"
#include "flow/tik.h"
#include "tests/flow/FlowWorld.h"

namespace jr::test {
namespace {

class LevelLocksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world = assetWorld();
    // Stand-in levels: a manager, a marker to find, and a finish that can be won at once.
    for (int n = 1; n <= kMissionLevelCount; ++n) {
      const std::string name = std::to_string(n);
      world->addSceneSource(name, R"({"objects": [
        {"name": "Level )" + name + R"("},
        {"name": "LevelManager", "scripts": [{"class": "tik"}]},
        {"name": "Finish", "scripts": [{"class": "MissionFinish",
          "fields": {"level": )" + name +
                                      R"(, "stopClock": false}}]}]})");
    }
  }

  void openMenu(int savedProgress) {
    world->preferences().setInt("los", savedProgress);
    ASSERT_TRUE(world->startScene("menu")) << world->lastLoadError();
    world->runFrame();
    showLevels();
  }
  void showLevels() {
    world->click(world->findByPath("/Canvas/MainScreen/PLAY"));
    ASSERT_TRUE(world->findByPath("/Canvas/LevelScreen").activeInHierarchy());
  }
  SceneObject button(int level) {
    return world->findByPath("/Canvas/LevelScreen/level " + std::to_string(level));
  }
  /// Presses the level's button and tells whether the level came in.
  bool pressStarts(int level) {
    world->click(button(level));
    world->runFrame();
    return runUntilLevelIsIn(*world, std::to_string(level), 5);
  }

  std::unique_ptr<EngineWorld> world;
};

TEST_F(LevelLocksTest, LevelsUpToTheSavedProgressStartAndTheOneAboveDoesNot) {
  struct Case {
    int level;
    bool starts;
  };
  for (const Case c : {Case{1, true}, Case{2, true}, Case{3, true}, Case{4, false}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    openMenu(3);
    EXPECT_EQ(pressStarts(c.level), c.starts);
    if (!c.starts) {
      EXPECT_EQ(world->scenes().activeSceneName(), "menu") << "the menu stays";
      EXPECT_FALSE(tik::ll[c.level - 1]);
    }
  }
}

TEST_F(LevelLocksTest, ALockedButtonLooksLockedAndAnOpenOneShowsItsNumber) {
  openMenu(3);
  const LevelLocks defaults;
  for (int level : {1, 3, 4, 20}) {
    SCOPED_TRACE(level);
    SceneObject b = button(level);
    ASSERT_TRUE(b);
    const bool open = level <= 3;
    EXPECT_EQ(b.image()->color, open ? defaults.openColor : defaults.lockedColor);
    EXPECT_EQ(b.text()->text, "LEVEL " + std::to_string(level));
    ASSERT_TRUE(b.findChild("Lock"));
    EXPECT_EQ(b.findChild("Lock").activeInHierarchy(), !open);
    EXPECT_EQ(b.script<MenuControl>()->enabled(), open);
  }
}

TEST_F(LevelLocksTest, NoSavedProgressOpensLevelOneOnly) {
  ASSERT_TRUE(world->startScene("menu")) << world->lastLoadError();
  world->runFrame();
  showLevels();
  EXPECT_EQ(tik::los, 1);
  EXPECT_TRUE(button(1).script<MenuControl>()->enabled());
  EXPECT_FALSE(button(2).script<MenuControl>()->enabled());
}

TEST_F(LevelLocksTest, WinningTheFurthestLevelOpensTheNextInTheMenu) {
  openMenu(3);
  ASSERT_TRUE(pressStarts(3));
  world->runFrame();
  world->find("Finish").script<MissionFinish>()->finish();
  EXPECT_EQ(world->preferences().getInt("los"), 4);

  tik::Instance->loadLevel("menu");
  for (int i = 0; i < 5 && !world->findByPath("/Canvas/MainScreen/PLAY"); ++i) world->runFrame();
  world->runFrame();
  showLevels();
  EXPECT_FALSE(button(5).script<MenuControl>()->enabled());
  EXPECT_TRUE(pressStarts(4)) << "the level after the won one is open now";
}

TEST_F(LevelLocksTest, ReplayingAnEarlierLevelOpensNothingNew) {
  openMenu(3);
  ASSERT_TRUE(pressStarts(2));
  world->runFrame();
  world->find("Finish").script<MissionFinish>()->finish();
  EXPECT_EQ(world->preferences().getInt("los"), 3);
}

TEST(LevelLocksRule, LevelOneIsAlwaysOpen) {
  struct Case {
    int level, progress;
    bool open;
  };
  for (const Case c : {Case{1, 0, true}, Case{1, 1, true}, Case{2, 1, false}, Case{2, 2, true},
                       Case{20, 19, false}, Case{20, 20, true}, Case{5, 30, true}}) {
    EXPECT_EQ(LevelLocks::isOpen(c.level, c.progress), c.open)
        << c.level << " at progress " << c.progress;
  }
}

}  // namespace
}  // namespace jr::test
