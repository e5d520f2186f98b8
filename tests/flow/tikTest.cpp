/*
 * Runs the tik manager inside simulated worlds and checks level loads, the back-key window with
 * its clock scale, and saved progress with the fail-ad count. A load goes in steps: loadLevel sets
 * the clock and marker at once, the loading scene replaces the start scene at the end of the
 * frame, and the level is added on a later frame. Scene swaps and object removals land at a
 * frame's end, so checks on them follow a runFrame. Instance, los, timenow and other state are
 * statics, so the tests rely on a new world clearing what an earlier one left.
 */
#include "flow/tik.h"

#include <gtest/gtest.h>

#include "flow/preCloseWindow.h"
#include "tests/flow/FlowWorld.h"

namespace jr::test {
namespace {

// Gives each test its own world, started from a scene that holds one manager. Tests that need
// other world options or several worlds use plain TEST and build their own.
class tikTest : public ::testing::Test {
 protected:
  void SetUp() override { world = flowWorld(kManagerScene); }
  // Looks Instance up on each call, because a new world or a handover changes it. It must not be
  // called once the manager is destroyed, as it dereferences the pointer.
  tik& manager() { return *tik::Instance; }
  // The marker belongs to the start scene, so read it before the frame that swaps that scene out.
  Vec3 marker() { return world->findByPath("/Marker").pose().position(); }

  std::unique_ptr<EngineWorld> world;
};

// --- Level requests ---------------------------------------------------------------------

TEST_F(tikTest, LevelTwelveGoesThroughTheLoadingSceneAndDropsTheLoadingScreenOnceIn) {
  // A scale other than 1 is planted so that the later check proves loadLevel itself puts the clock
  // back to 1.
  world->clock().setTimeScale(0.5f);
  manager().loadLevel("12");

  EXPECT_EQ(marker(), (Vec3{0, 12, 0}));
  EXPECT_EQ(manager().curLevel, "12");
  EXPECT_EQ(world->clock().timeScale(), 1.0f);
  EXPECT_TRUE(world->findByPath("/Marker")) << "the scene is replaced at the end of the frame";

  world->runFrame();
  EXPECT_EQ(world->scenes().activeSceneName(), "Loading");
  EXPECT_FALSE(world->findByPath("/Marker"));
  EXPECT_TRUE(world->findWithTag("Loading"));
  EXPECT_FALSE(world->find("Level 12")) << "the level is added from the next frame on";

  ASSERT_TRUE(runUntilLevelIsIn(*world, "12"));
  // One more frame is needed here: the loading screen is dropped after the level has arrived, not
  // in the same step.
  world->runFrame();
  EXPECT_FALSE(world->findWithTag("Loading"));
  EXPECT_TRUE(world->find("Level 12"));
}

// A numbered level n puts the marker at (0, n, 0), so "7" gives (0, 7, 0). A name that is not a
// number still loads and becomes curLevel, but the marker keeps its start position (5, -1, 2).
TEST_F(tikTest, OnlyNumberedLevelsMoveTheMarker) {
  struct Case {
    const char* level;
    Vec3 marker;
  };
  for (Case c : {Case{"menu", {5, -1, 2}}, Case{"explore", {5, -1, 2}}, Case{"7", {0, 7, 0}},
                 Case{"20", {0, 20, 0}}}) {
    SCOPED_TRACE(c.level);
    // The right-hand side builds the new world before the assignment destroys the old one. The old
    // manager's teardown must therefore leave alone the Instance that the new manager has just
    // set.
    world = flowWorld(kManagerScene);
    manager().loadLevel(c.level);
    EXPECT_EQ(marker(), c.marker);
    EXPECT_EQ(manager().curLevel, c.level);
    world->runFrame();
    ASSERT_TRUE(runUntilLevelIsIn(*world, c.level));
    world->runFrame();
    EXPECT_FALSE(world->findWithTag("Loading"));
  }
}

// A refusal has to come before any state is touched: curLevel, the marker, the clock scale and the
// scene are each given or known beforehand and must read the same afterwards.
TEST_F(tikTest, LevelThatDoesNotExistIsRefusedAndTheGameStaysWhereItIs) {
  manager().curLevel = "20";
  world->clock().setTimeScale(0.5f);
  manager().loadLevel("21");

  EXPECT_TRUE(world->log().contains("cannot load level \"21\""));
  EXPECT_EQ(manager().curLevel, "20");
  EXPECT_EQ(marker(), (Vec3{5, -1, 2}));
  EXPECT_EQ(world->clock().timeScale(), 0.5f);
  // Without an interstitial a valid level is in after two frames, so three are enough to expose a
  // load that was started despite the refusal.
  world->runFrames(3);
  EXPECT_EQ(world->scenes().activeSceneName(), "start");
  EXPECT_TRUE(world->findByPath("/Marker"));
  EXPECT_FALSE(world->findWithTag("Loading"));

  manager().loadLevel("3");
  world->runFrame();
  EXPECT_TRUE(runUntilLevelIsIn(*world, "3")) << "a refused request leaves the manager usable";
}

TEST_F(tikTest, PendingInterstitialHoldsTheLoadForThreeSecondsOfFrameTime) {
  world->setFrameTime(0.5f);
  manager().interstitialPending = true;
  manager().loadLevel("4");
  world->runFrame();  // the loading scene replaces the start scene
  // Six waiting frames of 0.5 s bring the count to exactly 3 s, but the sixth compares when only
  // 2.5 s are counted. The level must still be absent then, and the next frame starts the load.
  for (int waited = 0; waited < 6; ++waited) {
    world->runFrame();
    ASSERT_FALSE(world->find("Level 4")) << "after " << (waited + 1) * 0.5f << " s";
  }
  EXPECT_TRUE(runUntilLevelIsIn(*world, "4", 2)) << "3 s have passed: the load starts";
}

TEST(tikInterstitialTest, LoadStartsOnTheFirstFrameThatFindsThreeSecondsAlreadyCounted) {
  // Frame 1 swaps in the loading scene; from frame 2 on each waiting frame first compares the
  // time counted so far with 3 s and then adds its own frame time. A background load lands at
  // the end of the frame that starts it, so the level is in after exactly `levelInAfter`
  // frames: 2 + ceil(3 s / scaled frame time) with an interstitial pending, 2 without.
  struct Case {
    bool pending;
    float frameTime;
    float timeScale;  // set after the request, which runs the clock at 1
    int levelInAfter;
  };
  // Take a frame time of 2 s: frame 2 finds 0 s and adds 2, frame 3 finds 2 s and adds 2, frame 4
  // finds 4 s and loads, hence 4. With 1 s frames at scale 0.5 each frame counts 0.5 s, so six
  // waiting frames are needed and the level is in after 8.
  const Case cases[] = {
      {false, 0.5f, 1, 2}, {true, 0.5f, 1, 8}, {true, 1, 1, 5},    {true, 0.75f, 1, 6},
      {true, 2, 1, 4},     {true, 4, 1, 3},    {true, 1, 0.5f, 8}, {true, 3, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pending " << c.pending << ", frame " << c.frameTime
                                    << " s, scale " << c.timeScale);
    auto world = flowWorld(kManagerScene);
    world->setFrameTime(c.frameTime);
    tik::Instance->interstitialPending = c.pending;
    tik::Instance->loadLevel("4");
    world->clock().setTimeScale(c.timeScale);
    // Checking for absence after each earlier frame catches a load that comes too soon; the single
    // frame after the loop catches one that comes too late.
    for (int frame = 1; frame < c.levelInAfter; ++frame) {
      world->runFrame();
      ASSERT_FALSE(world->find("Level 4")) << "after frame " << frame;
    }
    world->runFrame();
    EXPECT_TRUE(world->find("Level 4")) << "after frame " << c.levelInAfter;
  }
}

TEST(tikInterstitialTest, WaitingFrameCountsItsOwnTimeOnlyAfterTheComparison) {
  // The first waiting frame is long and the rest are short: 2.5 s counted on frame 2 and
  // 0.5 s on frame 3 make 3 s, which frame 4 finds before adding its own time.
  const float frames[] = {0.5f, 2.5f, 0.5f, 0.5f};
  auto world = flowWorld(kManagerScene);
  tik::Instance->interstitialPending = true;
  tik::Instance->loadLevel("4");
  // The check stands before each frame, so the last pass proves the level is absent after frame 3.
  // Had a frame added its time before comparing, frame 3 would reach 2.5 + 0.5 = 3 s and load one
  // frame early.
  for (float unscaled : frames) {
    ASSERT_FALSE(world->find("Level 4")) << "before a frame of " << unscaled << " s";
    world->runFrame(unscaled);
  }
  EXPECT_TRUE(world->find("Level 4")) << "the load starts on frame 4";
}

TEST_F(tikTest, ClearedInterstitialLetsTheLoadStartAtOnce) {
  world->setFrameTime(0.5f);
  manager().interstitialPending = true;
  manager().loadLevel("4");
  // Frame 1 swaps scenes and frames 2 and 3 count 1 s together, so 2 s of the wait are left when
  // the flag is cleared. The flag is thus read again on later frames, not just at the request.
  world->runFrames(3);
  EXPECT_FALSE(world->find("Level 4"));
  manager().interstitialPending = false;
  EXPECT_TRUE(runUntilLevelIsIn(*world, "4", 2));
}

// The level brings no manager of its own, so the same object has to survive both the swap to the
// loading scene and the arrival of the level.
TEST_F(tikTest, ManagerCarriesTheLoadAndStaysCurrentWhenTheLevelHasNone) {
  tik* carrier = &manager();
  carrier->loadLevel("5");
  world->runFrame();
  EXPECT_EQ(tik::Instance, carrier) << "the manager goes along to the loading scene";
  ASSERT_TRUE(runUntilLevelIsIn(*world, "5"));
  world->runFrames(2);
  EXPECT_EQ(tik::Instance, carrier);
  EXPECT_TRUE(world->find("GameManager"));
}

TEST(tikHandoverTest, LevelWithItsOwnManagerTakesOverAndKnowsWhatWasLoaded) {
  auto world = flowWorld(kManagerScene, {.levelsHaveManager = true});
  // Kept to compare addresses. After the handover it must not be dereferenced, since its
  // GameManager object is gone.
  tik* carrier = tik::Instance;
  carrier->loadLevel("6");
  world->runFrame();
  ASSERT_TRUE(runUntilLevelIsIn(*world, "6"));
  world->runFrames(2);

  ASSERT_NE(tik::Instance, nullptr);
  EXPECT_NE(tik::Instance, carrier);
  EXPECT_EQ(tik::Instance->object().name(), "LevelManager");
  EXPECT_EQ(tik::Instance->curLevel, "6") << "so restart and next work in the level";
  EXPECT_FALSE(world->find("GameManager")) << "one manager at a time watches the back key";
}

TEST(tikHandoverTest, CarriedManagerStepsAsideForTheMenusOwnOnADirectSceneChange) {
  auto world = flowWorld(kManagerScene, {.levelsHaveManager = false});
  // This manager has no preCloseScreen field, which makes it possible to tell from the back key
  // which manager is answering.
  world->addSceneSource("menu with manager", R"({"objects": [
    {"name": "MenuManager", "scripts": [{"class": "tik"}]}]})");
  tik::Instance->loadLevel("5");
  world->runFrame();
  ASSERT_TRUE(runUntilLevelIsIn(*world, "5"));
  world->runFrame();
  ASSERT_EQ(tik::Instance->object().name(), "GameManager");

  // Changes the scene without loadLevel, so the carried manager gets no request that could prepare
  // it for stepping aside.
  ASSERT_TRUE(world->scenes().replaceScene("menu with manager"));
  world->runFrames(2);
  EXPECT_EQ(tik::Instance->object().name(), "MenuManager");
  EXPECT_FALSE(world->find("GameManager"));
  // Had the carried GameManager still been listening, its own window would have opened here.
  pressBack(*world);
  EXPECT_EQ(world->findAll("PreCloseWindow(Clone)").size(), 0u) << "MenuManager has no window";
}

// Instance is a raw pointer in a static, so it has to be nulled when its object goes or it would
// dangle.
TEST_F(tikTest, DestroyedManagerLeavesNoInstanceBehind) {
  world->find("GameManager").destroy();
  world->runFrame();
  EXPECT_EQ(tik::Instance, nullptr);
}

TEST_F(tikTest, ScreenNeverSleepsOnceTheGameRuns) {
  world->screen().sleepTimeout = 30;
  world->runFrame();
  EXPECT_EQ(world->screen().sleepTimeout, kNeverSleep);
}

// --- The back key -----------------------------------------------------------------------

TEST_F(tikTest, BackKeyAtHalfSpeedSlowsClockToAlmostStopAndResumeRunsItAtOne) {
  world->clock().setTimeScale(0.5f);
  pressBack(*world);

  EXPECT_TRUE(preCloseWindowObject(*world));
  EXPECT_TRUE(manager().isPreClose);
  EXPECT_FALSE(manager().toma);
  // timenow records the scale found at the key press, and toma tells whether that scale was 0.
  // Resume goes by toma: false runs the clock at 1, true leaves it stopped.
  EXPECT_EQ(tik::timenow, 0.5f);
  EXPECT_EQ(world->clock().timeScale(), tik::kPausedTimeScale);

  manager().preCloseResume();
  EXPECT_FALSE(manager().isPreClose);
  EXPECT_EQ(world->clock().timeScale(), 1.0f) << "the earlier 0.5 is not restored";
  world->runFrame();
  EXPECT_FALSE(preCloseWindowObject(*world));
}

TEST_F(tikTest, BackKeyOnAStoppedClockLeavesItStoppedAfterResume) {
  world->clock().setTimeScale(0);
  pressBack(*world);
  EXPECT_TRUE(preCloseWindowObject(*world));
  EXPECT_TRUE(manager().toma);
  EXPECT_EQ(world->clock().timeScale(), 0.0f);

  manager().preCloseResume();
  EXPECT_EQ(world->clock().timeScale(), 0.0f);
}

// The manager is reused across several openings, so a toma left over from one stopped clock must
// not decide the next resume. In the third step a scale of 2 comes back as 1, not 2.
TEST_F(tikTest, StoppedClockIsRememberedOnlyForTheWindowThatFoundItStopped) {
  struct Step {
    float scaleBeforePress;
    bool toma;
    float scaleWhileOpen;
    float scaleAfterResume;
  };
  // Stopped, then running, then stopped again: each opening decides afresh.
  const Step steps[] = {{0, true, 0, 0},
                        {0.5f, false, tik::kPausedTimeScale, 1},
                        {2, false, tik::kPausedTimeScale, 1},
                        {0, true, 0, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.scaleBeforePress);
    world->clock().setTimeScale(s.scaleBeforePress);
    pressBack(*world);
    ASSERT_TRUE(manager().isPreClose);
    EXPECT_EQ(tik::timenow, s.scaleBeforePress);
    EXPECT_EQ(manager().toma, s.toma);
    EXPECT_EQ(world->clock().timeScale(), s.scaleWhileOpen);
    manager().preCloseResume();
    EXPECT_EQ(world->clock().timeScale(), s.scaleAfterResume);
    // The closed window disappears at the end of a frame, so the next press must wait for it to
    // start from no window.
    world->runFrame();
    ASSERT_FALSE(preCloseWindowObject(*world));
  }
}

// Creating a manager has effects on shared state: it takes over Instance, copies the clock's
// current scale into timenow and clears hideo. The planted 0.25 and true make each of the last two
// visible.
TEST(tikCreationTest, ManagerTakesTheClocksScaleAtCreationAndBecomesCurrent) {
  auto world = flowWorld(kManagerScene);
  tik* first = tik::Instance;
  EXPECT_EQ(tik::timenow, 1.0f);
  world->clock().setTimeScale(0.25f);
  tik::hideo = true;
  SceneObject second = world->createObject("SecondManager");
  auto* later = world->addScript<tik>(second);
  EXPECT_EQ(tik::Instance, later) << "the manager created last is current";
  EXPECT_NE(later, first);
  EXPECT_EQ(tik::timenow, 0.25f);
  EXPECT_FALSE(tik::hideo);
}

TEST(tikBackKeyTest, ActiveInterstitialWaitObjectBlocksTheBackKey) {
  struct Case {
    bool waitActive;
    bool windowOpens;
  };
  for (Case c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.waitActive);
    // The object is present in both cases and differs in its active flag alone, so the test shows
    // that a mere inactive object of that name does not block the key.
    std::string scene = R"({"objects": [
      {"name": "GameManager", "scripts": [{"class": "tik",
        "fields": {"preCloseScreen": "PreCloseWindow"}}]},
      {"name": "InterstitialWait", "active": )" +
                        std::string(c.waitActive ? "true" : "false") + "}]}";
    auto world = flowWorld(scene);
    pressBack(*world);
    EXPECT_EQ(static_cast<bool>(preCloseWindowObject(*world)), c.windowOpens);
    EXPECT_EQ(tik::Instance->isPreClose, c.windowOpens);
    EXPECT_EQ(world->clock().timeScale(), c.windowOpens ? tik::kPausedTimeScale : 1.0f);
  }
}

// test1 is worked out at the moment of resume from whether a "Menu" object exists: 1 with it, 0
// once it is destroyed.
TEST_F(tikTest, ResumeRecordsWhetherAMenuIsShowing) {
  world->createObject("Menu");
  pressBack(*world);
  manager().preCloseResume();
  EXPECT_EQ(manager().test1, 1);
  world->find("Menu").destroy();
  // Completes the destruction of the menu and also of the first window before the key is pressed
  // again.
  world->runFrame();
  pressBack(*world);
  manager().preCloseResume();
  EXPECT_EQ(manager().test1, 0);
}

TEST_F(tikTest, ResumeWithoutAWindowIsHarmless) {
  manager().preCloseResume();
  world->runFrame();
  EXPECT_EQ(world->clock().timeScale(), 1.0f);
  EXPECT_FALSE(manager().isPreClose);
}

// --- Saved progress and the fail-ad cadence ---------------------------------------------

TEST(tikSaveDataTest, ProgressStartsAtOneAndAnIncrementIsReadBackByANewWorld) {
  std::filesystem::path dir = scratchFolder("tik-los");
  FlowWorldOptions options;
  options.world.preferencesFile = dir / "prefs.json";
  {
    // The inner block ends this world before the next one opens, so the 2 can come back through
    // the preferences file alone. With nothing stored, loading gives 1, and incLos writes the new
    // value out straight away.
    auto world = flowWorld(kManagerScene, options);
    EXPECT_EQ(tik::los, 0) << "0 until loaded";
    tik::Instance->loadSaveData();
    EXPECT_EQ(tik::Instance->getLos(), 1);
    tik::Instance->incLos();
    EXPECT_EQ(world->preferences().getInt("los"), 2);
  }
  auto world = flowWorld(kManagerScene, options);
  EXPECT_EQ(tik::los, 0) << "a new world starts clean";
  tik::Instance->loadSaveData();
  EXPECT_EQ(tik::los, 2);
  world->runFrame();
  // plos takes over the value of los during a frame, which is why a frame runs first.
  EXPECT_EQ(tik::Instance->plos, 2);
  std::filesystem::remove_all(dir);
}

TEST_F(tikTest, StoredProgressIsLoadedAsItStands) {
  world->preferences().setInt("los", 7);
  manager().loadSaveData();
  EXPECT_EQ(tik::los, 7);
}

// An ad is due when the period and the count are both above 0 and the count divides evenly: 10
// fails at period 5 are due, 3 are not. Zero fails also divide evenly yet give no ad, and a period
// of 0 turns ads off instead of dividing by it.
TEST_F(tikTest, FailAdIsDueAtEveryWholeMultipleOfThePeriod) {
  struct Case {
    int period;
    int fails;
    bool due;
  };
  const Case cases[] = {{3, 0, false}, {3, 1, false}, {3, 2, false}, {3, 3, true},
                        {3, 4, false}, {3, 6, true},  {0, 0, false}, {0, 3, false},
                        {1, 1, true},  {5, 3, false}, {5, 10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "period " << c.period << ", fails " << c.fails);
    manager().adPopFailsAmount = c.period;
    // The count is kept by the manager across cases, so it is cleared before each one.
    manager().totalFails = 0;
    for (int i = 0; i < c.fails; ++i) manager().incTotalFails();
    EXPECT_EQ(manager().totalFails, c.fails);
    EXPECT_EQ(manager().shouldDisplayFailAd(), c.due);
  }
}

TEST(tikFieldsTest, DefaultsAndPlaceholdersAreAsDeclared) {
  tik fresh;
  EXPECT_EQ(fresh.adPopFailsAmount, 3);
  EXPECT_EQ(fresh.totalFails, 0);
  EXPECT_EQ(fresh.admobAccountID, std::string(16, 'x'));
  for (const std::string& id : {fresh.interstitialID, fresh.bannerID})
    EXPECT_EQ(id.find_first_not_of("x-/"), std::string::npos) << id;
}

// Statics outlive a world, so starting one has to reset them. The second scene has no manager on
// purpose: one would set Instance and copy the clock's scale into timenow, hiding the reset to 0.
TEST(tikStaticsTest, NewWorldStartsWithCleanStatics) {
  {
    auto world = flowWorld(kManagerScene);
    tik::los = 9;
    tik::ll[4] = true;
    tik::hideo = true;
    tik::timenow = 0.25f;
  }
  auto world = worldWithScene(R"({"objects": []})");
  EXPECT_EQ(tik::los, 0);
  EXPECT_FALSE(tik::ll[4]);
  EXPECT_FALSE(tik::hideo);
  EXPECT_EQ(tik::timenow, 0.0f);
  EXPECT_EQ(tik::Instance, nullptr);
  EXPECT_EQ(preCloseWindow::Instance, nullptr);
}

// Digits alone make a number, and leading zeros are allowed, so "012" is 12. A sign, a space, a
// trailing letter or an empty name gives no value, and so does 99999999999, which is too large for
// a 32-bit int and must not wrap.
TEST(tikLevelNumberTest, OnlyPlainDecimalNamesAreNumbers) {
  struct Case {
    const char* name;
    std::optional<int> number;
  };
  const Case cases[] = {{"12", 12}, {"1", 1},   {"012", 12}, {"explore", {}}, {"menu", {}},
                        {"", {}},   {"-3", {}}, {"3a", {}},  {" 3", {}},      {"99999999999", {}}};
  for (const Case& c : cases) EXPECT_EQ(tik::levelNumber(c.name), c.number) << c.name;
}

}  // namespace
}  // namespace jr::test
