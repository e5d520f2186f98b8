// The game's own menu locks the levels above the saved progress: they look locked and their
// buttons start nothing, and a win that raises the progress opens the next one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
  void SetUp() override { makeWorld(quietOptions()); }
  void makeWorld(WorldOptions options) {
    // The menu is the game's own; the levels are small scenes added under the names its buttons
    // load. Replacing the world here also lets a test start again with other options.
    world = assetWorld(options);
    // Stand-in levels: a manager, a marker to find, and a finish that can be won at once.
    for (int n = 1; n <= kMissionLevelCount; ++n) {
      const std::string name = std::to_string(n);
      // The star times of 10 s and 20 s are the thresholds the star tests below count on.
      world->addSceneSource(name, R"({"objects": [
        {"name": "Level )" + name + R"("},
        {"name": "LevelManager", "scripts": [{"class": "tik"}]},
        {"name": "Finish", "scripts": [{"class": "MissionFinish",
          "fields": {"level": )" + name +
                                      R"(, "stopClock": false, "threeStarTime": 10,
                     "twoStarTime": 20}}]}]})");
    }
  }

  void openMenu(int savedProgress) {
    // Saved before the scene starts, because the menu sets its locks from the saved progress as it
    // comes up.
    world->preferences().setInt("los", savedProgress);
    ASSERT_TRUE(world->startScene("menu")) << world->lastLoadError();
    world->runFrame();
    showLevels();
  }
  void showLevels() {
    world->click(world->findByPath("/Canvas/MainScreen/PLAY"));
    // Confirms that the level screen is really open, so a later click that starts nothing is due
    // to the lock and not to a hidden button.
    ASSERT_TRUE(world->findByPath("/Canvas/LevelScreen").activeInHierarchy());
  }
  SceneObject button(int level) {
    return world->findByPath("/Canvas/LevelScreen/level " + std::to_string(level));
  }
  /// Presses the level's button and tells whether the level came in.
  bool pressStarts(int level) {
    // False is a proper answer here, meaning that the marker did not appear within the frames
    // allowed. After true the menu is gone, and a test has to open it again before pressing
    // another button.
    world->click(button(level));
    world->runFrame();
    return runUntilLevelIsIn(*world, std::to_string(level), 5);
  }

  /// What a level button's child shows: its text while active, "" while hidden.
  std::string shown(int level, const char* child) {
    // A missing child gives a text of its own, such as "(no Stars)", so that it cannot pass for a
    // label that is merely hidden.
    SceneObject label = button(level).findChild(child);
    if (!label) return "(no " + std::string(child) + ")";
    return label.activeInHierarchy() ? label.text()->text : "";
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
    // Opened afresh for each case, since a level that starts takes the menu away.
    openMenu(3);
    EXPECT_EQ(pressStarts(c.level), c.starts);
    if (!c.starts) {
      EXPECT_EQ(world->scenes().activeSceneName(), "menu") << "the menu stays";
      // The array counts from 0, so level 4 is entry 3.
      EXPECT_FALSE(tik::ll[c.level - 1]);
    }
  }
}

TEST_F(LevelLocksTest, ALockedButtonLooksLockedAndAnOpenOneShowsItsNumber) {
  openMenu(3);
  // The expected colours come from a default-constructed LevelLocks, so the test follows a change
  // of the defaults, and the menu scene must use them as they are.
  const LevelLocks defaults;
  // At progress 3 these take both sides of the border, 3 and 4, and both ends of the range.
  for (int level : {1, 3, 4, 20}) {
    SCOPED_TRACE(level);
    SceneObject b = button(level);
    ASSERT_TRUE(b);
    const bool open = level <= 3;
    EXPECT_EQ(b.image()->color, open ? defaults.openColor : defaults.lockedColor);
    EXPECT_EQ(b.text()->text, "LEVEL " + std::to_string(level));
    ASSERT_TRUE(b.findChild("Lock"));
    EXPECT_EQ(b.findChild("Lock").activeInHierarchy(), !open);
    // The disabled MenuControl is what makes a click do nothing; the colour and the lock are for
    // the eye.
    EXPECT_EQ(b.script<MenuControl>()->enabled(), open);
  }
}

// Starts the scene directly because openMenu would write a progress first, and the point is what
// happens with none saved.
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
  // Called directly, which wins the level without driving to the finish.
  world->find("Finish").script<MissionFinish>()->finish();
  EXPECT_EQ(world->preferences().getInt("los"), 4);

  // Goes back the way the game does, through the manager, so the menu has to pick up the new
  // progress by itself.
  tik::Instance->loadLevel("menu");
  // The menu comes in some frames later, so this waits for its PLAY button, five frames at most.
  // The frame after the loop gives the menu's scripts a turn before the buttons are used.
  for (int i = 0; i < 5 && !world->findByPath("/Canvas/MainScreen/PLAY"); ++i) world->runFrame();
  world->runFrame();
  showLevels();
  // Checked before level 4 is pressed, as that press leaves the menu.
  EXPECT_FALSE(button(5).script<MenuControl>()->enabled());
  EXPECT_TRUE(pressStarts(4)) << "the level after the won one is open now";
}

TEST_F(LevelLocksTest, ReplayingAnEarlierLevelOpensNothingNew) {
  openMenu(3);
  ASSERT_TRUE(pressStarts(2));
  world->runFrame();
  world->find("Finish").script<MissionFinish>()->finish();
  // Winning level 2 would open level 3, which is open already, so the saved 3 must neither rise
  // nor fall back.
  EXPECT_EQ(world->preferences().getInt("los"), 3);
}

TEST(LevelLocksRule, LevelOneIsAlwaysOpen) {
  struct Case {
    int level, progress;
    bool open;
  };
  // Level 1 is open even at progress 0; any other level needs a progress at least as high as its
  // number, so 2 is shut at 1 and open at 2.
  for (const Case c : {Case{1, 0, true}, Case{1, 1, true}, Case{2, 1, false}, Case{2, 2, true},
                       Case{20, 19, false}, Case{20, 20, true}, Case{5, 30, true}}) {
    EXPECT_EQ(LevelLocks::isOpen(c.level, c.progress), c.open)
        << c.level << " at progress " << c.progress;
  }
}

TEST_F(LevelLocksTest, AWonLevelShowsItsStarsAndBestTimeAndOthersShowNothing) {
  Preferences& prefs = world->preferences();
  // Best times are kept in milliseconds and shown in seconds with one decimal: 45230 becomes "Best
  // 45.2 s".
  prefs.setInt("BestTime1", 45230);
  prefs.setInt("Stars1", 2);
  prefs.setInt("BestTime2", 8000);
  prefs.setInt("Stars2", 3);
  prefs.setInt("BestTime5", 70000);  // won once, locked again since (progress cleared)
  prefs.setInt("Stars5", 1);
  openMenu(3);
  struct Case {
    int level;
    const char* stars;
    const char* best;
  };
  // Level 3 is open but has nothing saved, while level 5 has a time and a star but lies above
  // progress 3. Both must show empty labels, for different reasons.
  for (const Case c :
       {Case{1, "\u2605\u2605\u2606", "Best 45.2 s"}, Case{2, "\u2605\u2605\u2605", "Best 8.0 s"},
        Case{3, "", ""}, Case{5, "", ""}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    EXPECT_EQ(shown(c.level, "Stars"), c.stars);
    EXPECT_EQ(shown(c.level, "Best"), c.best);
  }
}

TEST_F(LevelLocksTest, AWinShowsOnTheLevelButtonWhenTheMenuComesBack) {
  openMenu(1);
  ASSERT_TRUE(pressStarts(1));
  world->runSeconds(4);  // a win in 12 s of mission time: two stars
  world->find("Finish").script<MissionFinish>()->finish();
  ASSERT_TRUE(world->startScene("menu"));
  world->runFrame();
  showLevels();
  EXPECT_EQ(shown(1, "Stars"), "\u2605\u2605\u2605") << "4 s is within three stars' 10 s";
  // The exact time depends on how many frames the level ran, so the label just has to show
  // something.
  EXPECT_NE(shown(1, "Best"), "");
  EXPECT_EQ(shown(2, "Stars"), "") << "the level it opened is not won yet";
}

TEST_F(LevelLocksTest, APreferencesFileSavedBeforeStarsStillLoadsAndEarnsThemAtTheNextWin) {
  const std::filesystem::path dir = scratchFolder("level-locks-old-prefs");
  const std::filesystem::path file = dir / "preferences.json";
  // As the game wrote it before stars were kept: progress, best times and the start screens'
  // answers.
  std::ofstream(file) << R"({"ints": {"los": 3, "1001": 1, "IsVerified5": 1,
    "BestTime1": 15500, "BestTime2": 25000}, "strings": {"IdentityNum5": "kept"}})";
  WorldOptions options = quietOptions();
  options.preferencesFile = file;
  // SetUp has already made a world without this file; this one takes its place and reads it.
  makeWorld(options);
  // Writes back the progress just read from the file, so opening the menu changes nothing in it.
  openMenu(world->preferences().getInt("los"));
  EXPECT_EQ(shown(1, "Best"), "Best 15.5 s");
  EXPECT_EQ(shown(1, "Stars"), "") << "no stars kept yet";
  EXPECT_EQ(shown(2, "Best"), "Best 25.0 s");

  // Level 1 won again, slower than its old best: the old best time earns its stars.
  ASSERT_TRUE(pressStarts(1));
  world->runSeconds(30);
  auto* finish = world->find("Finish").script<MissionFinish>();
  finish->finish();
  EXPECT_EQ(finish->stars(), 1) << "30 s is over both thresholds";
  EXPECT_FALSE(finish->newBest());
  // The first world has to be gone before the next one opens the same file, so that the checks
  // below see what was stored on disk and not values still in memory.
  world.reset();

  makeWorld(options);
  Preferences& prefs = world->preferences();
  EXPECT_EQ(prefs.getInt("BestTime1"), 15500) << "the best time stands";
  // Stars follow the best time kept, not the latest run: 15500 ms is over the 10 s for three stars
  // but within the 20 s for two.
  EXPECT_EQ(prefs.getInt("Stars1"), 2) << "15.5 s, within 20 s: two stars, not this run's one";
  EXPECT_EQ(prefs.getInt("BestTime2"), 25000);
  // Missing stars are filled in by a win of that level and not by loading the file, so level 2
  // still has its time alone.
  EXPECT_FALSE(prefs.hasKey("Stars2")) << "a level not played again keeps what it had";
  EXPECT_EQ(prefs.getInt("los"), 3);
  EXPECT_EQ(prefs.getInt("1001"), 1);
  EXPECT_EQ(prefs.getString("IdentityNum5"), "kept");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace jr::test
