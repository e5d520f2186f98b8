/*
 * Drives a vehicle into a level's finish and checks what a win leaves behind: the win screen, the
 * stopped clock, the raised progress, and the best time and stars kept in the preferences.
 * finishLine builds the level from its arguments, plays the run to its end and returns the world,
 * so most tests only read results from the finish script, the copied screen and the preferences.
 * The star limits are also tested directly through starsFor, and one test calls finish() itself,
 * without a vehicle. The time is counted in seconds by the script but kept in whole milliseconds.
 */
#include "flow/MissionFinish.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "flow/tik.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// Level 3's finish at x = 10 with a keeper of two checkpoints; the vehicle slides along +x.
std::unique_ptr<EngineWorld> finishLine(int reached, int savedProgress, bool manager = true,
                                        int keptBestMillis = -1, int framesBeforeTheFinish = 0,
                                        const std::string& moreFinishFields = "",
                                        float penaltySeconds = 0) {
  auto world = std::make_unique<EngineWorld>(quietOptions());
  world->log().setSink({});
  world->addTemplateSource("Win", R"({"name": "Win", "children": [{"name": "Next"},
    {"name": "Time", "text": {"text": ""}}, {"name": "Best", "text": {"text": ""}},
    {"name": "Stars", "active": false, "text": {"text": ""}}]})");
  // With -1 the key is not written at all, which is how a level without an earlier win looks; 0
  // would count as a kept time.
  if (keptBestMillis >= 0) world->preferences().setInt("BestTime3", keptBestMillis);
  std::string scene = R"({"objects": [)";
  if (manager) scene += R"({"name": "GameManager", "scripts": [{"class": "tik"}]},)";
  scene += R"(
    {"name": "Truck", "position": [0, 1, 0], "body": {"useGravity": false},
     "colliders": [{"shape": "box", "size": [1, 1, 1]}]},
    {"name": "A"}, {"name": "B"},
    {"name": "Keeper", "scripts": [{"class": "checkpoint",
      "fields": {"cp": ["/A", "/B"], "n": )" +
           std::to_string(reached) + R"(}}]},
    {"name": "Finish", "position": [10, 1, 0], "active": )" +
           std::string(framesBeforeTheFinish > 0 ? "false" : "true") + R"(,
     "colliders": [{"shape": "box", "size": [1, 4, 8], "isTrigger": true}],
     "scripts": [{"class": "MissionFinish",
       "fields": {"keeper": "/Keeper", "winScreen": "Win", "level": 3)" +
           moreFinishFields + R"(}}]}]})";
  world->addSceneSource("3", scene);
  world->preferences().setInt("los", savedProgress);
  EXPECT_TRUE(world->startScene("3")) << world->lastLoadError();
  world->runFrame();
  // Brings the progress saved above into tik::los, which the tests compare. Without a manager
  // there is nothing to load it into.
  if (tik::Instance) tik::Instance->loadSaveData();
  // Added once the scene has run a frame and before the vehicle moves, so the penalty is already
  // in the time when the win is worked out.
  if (penaltySeconds > 0) world->find("Keeper").script<checkpoint>()->addPenalty(penaltySeconds);
  if (framesBeforeTheFinish > 0) {
    // As in the levels: the finish shows only once the last gate is passed.
    world->runFrames(framesBeforeTheFinish);
    world->findByPath("/Finish").setActive(true);
  }
  // A frame is 1/60 s, so 90 frames at 10 m/s cover up to 15 m, enough to reach the finish at x =
  // 10.
  world->find("Truck").body().setVelocity({10, 0, 0});
  world->runFrames(90);
  return world;
}

TEST(MissionFinishTest, AllCheckpointsThenTheFinishShowsTheWinScreenAndRaisesProgress) {
  // Two reached out of two checkpoints, and a saved progress of 3, the level being played.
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
  // The level is 3. A saved 1 becomes 2 and a saved 3 becomes 4, one step up from the saved value
  // and not a jump to the level after this one; 4 and 20 are already past it and stay.
  for (Case c : {Case{1, 2}, Case{3, 4}, Case{4, 4}, Case{20, 20}}) {
    SCOPED_TRACE(c.saved);
    auto world = finishLine(2, c.saved);
    EXPECT_EQ(tik::los, c.expected);
  }
}

TEST(MissionFinishTest, TheFinishBeforeTheLastCheckpointDoesNothing) {
  // One checkpoint of two: the vehicle still passes through the finish, but the clock keeps
  // running and nothing is won.
  auto world = finishLine(1, 3);
  EXPECT_FALSE(world->find("Finish").script<MissionFinish>()->won());
  EXPECT_TRUE(world->findAll("Win(Clone)").empty());
  EXPECT_EQ(world->clock().timeScale(), 1);
  EXPECT_EQ(tik::los, 3);
}

std::string winText(EngineWorld& world, const char* child) {
  SceneObject screen = world.find("Win(Clone)");
  UiText text = screen.findChild(child).text();
  // A child without a text gives a readable placeholder, so a failed comparison names what is
  // absent instead of reading through an empty handle.
  return text ? text->text : "(no " + std::string(child) + ")";
}

TEST(MissionFinishTest, TheWinScreenShowsTheTimeTakenAndTheBestKeptPerLevel) {
  // The vehicle crosses 9.5 m at 10 m/s after one still frame: about 0.97 s to the win.
  struct Case {
    const char* name;
    int keptBest;  // milliseconds, -1 for none
    bool newBest;
    const char* best;
  };
  // A keptBest of -2 marks the tie case: the first run has no best, and a second run is then given
  // the first one's time. The other values are milliseconds, so 500 beats a run of about 970 and
  // 60000 loses to it.
  for (Case c : {Case{"first win", -1, true, "New best!"},
                 Case{"slower than the best", 500, false, "Best: 0.5 s"},
                 Case{"as fast as the best", -2, false, ""},
                 Case{"faster than the best", 60000, true, "New best!"}}) {
    SCOPED_TRACE(c.name);
    auto world = finishLine(2, 3, true, c.keptBest == -2 ? -1 : c.keptBest);
    auto* finish = world->find("Finish").script<MissionFinish>();
    // Rounded to whole milliseconds, the unit of the preferences, so that the kept value can be
    // compared exactly.
    const int millis = static_cast<int>(std::lround(finish->timeTaken() * 1000));
    ASSERT_TRUE(finish->won());
    // The tolerance is a little over three frames of 1/60 s.
    EXPECT_NEAR(finish->timeTaken(), 0.97, 0.06);
    char time[32];
    std::snprintf(time, sizeof time, "Time: %.1f s", finish->timeTaken());
    EXPECT_EQ(winText(*world, "Time"), time);
    if (c.keptBest == -2) {
      // The same run again, with its own time kept as the best: a tie is no new best.
      world = finishLine(2, 3, true, millis);
      // The assignment destroyed the first world together with its script, so the pointer has to
      // be fetched again.
      finish = world->find("Finish").script<MissionFinish>();
      char best[32];
      std::snprintf(best, sizeof best, "Best: %.1f s", millis / 1000.0);
      EXPECT_EQ(winText(*world, "Best"), best);
    } else {
      EXPECT_EQ(winText(*world, "Best"), c.best);
    }
    EXPECT_EQ(finish->newBest(), c.newBest);
    const int kept = world->preferences().getInt(MissionFinish::bestTimeKey(3));
    // A new best stores this run's time and a slower run leaves the old value, 500 for example. In
    // the tie both are the same number.
    EXPECT_EQ(kept, c.newBest ? millis : (c.keptBest == -2 ? millis : c.keptBest));
  }
}

TEST(MissionFinishTest, TheTimeCountsFromTheMissionsStartThoughTheFinishShowsOnlyAtTheEnd) {
  // The finish stays inactive for 120 frames, which is 2 s, before the vehicle sets off.
  auto world = finishLine(2, 3, true, -1, 120);
  auto* finish = world->find("Finish").script<MissionFinish>();
  ASSERT_TRUE(finish->won());
  EXPECT_NEAR(finish->timeTaken(), 2.97, 0.06) << "two seconds waiting, one driving";
}

TEST(MissionFinishTest, StarsFollowTheTimeAgainstTheLevelsTwoThresholds) {
  struct Case {
    double seconds;
    float three, two;
    int stars;
  };
  // Both limits are inclusive: 45 s still earns three stars and 45.001 s two, 60 s still two and
  // 61 s one. If either limit is 0 the level has no rating, and the result is 0 whatever the time.
  for (const Case c :
       {Case{40, 45, 60, 3}, Case{45, 45, 60, 3}, Case{45.001, 45, 60, 2}, Case{60, 45, 60, 2},
        Case{61, 45, 60, 1}, Case{500, 45, 60, 1}, Case{10, 0, 0, 0}, Case{10, 45, 0, 0}}) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(starsFor(c.seconds, c.three, c.two), c.stars);
  }
  // The row has three signs here, filled ones first: 0 gives three hollow stars, 2 gives two
  // filled and one hollow.
  EXPECT_EQ(starText(0), "\u2606\u2606\u2606");
  EXPECT_EQ(starText(2), "\u2605\u2605\u2606");
}

TEST(MissionFinishTest, TheWinScreenShowsTheStarsEarnedAndThePreferencesKeepTheMost) {
  // The run takes about 0.97 s; a penalty of 5 s makes it about 5.97 s.
  struct Case {
    const char* name;
    float penalty;
    int stars;
  };
  for (const Case c :
       {Case{"fast", 0, 3}, Case{"slowed by a penalty", 5, 2}, Case{"slowed by two", 10, 1}}) {
    SCOPED_TRACE(c.name);
    auto world =
        finishLine(2, 3, true, -1, 0, R"(, "threeStarTime": 2, "twoStarTime": 8)", c.penalty);
    auto* finish = world->find("Finish").script<MissionFinish>();
    ASSERT_TRUE(finish->won());
    EXPECT_NEAR(finish->timeTaken(), 0.97 + c.penalty, 0.06) << "penalties count";
    // Against limits of 2 s and 8 s, 0.97 s earns three stars, 5.97 s two and 10.97 s one.
    EXPECT_EQ(finish->stars(), c.stars);
    SceneObject row = world->find("Win(Clone)").findChild("Stars");
    // The template has this row switched off, so the win must have turned it on.
    EXPECT_TRUE(row.activeSelf());
    EXPECT_EQ(row.text()->text, starText(c.stars));
    EXPECT_EQ(world->preferences().getInt("Stars3"), c.stars);
  }
}

TEST(MissionFinishTest, AnEarlierBetterResultIsKeptWhenAWinEarnsFewerStars) {
  auto world = std::make_unique<EngineWorld>(quietOptions());
  world->log().setSink({});
  world->preferences().setInt("BestTime4", 30000);
  world->preferences().setInt("Stars4", 3);
  world->addSceneSource("4", R"({"objects": [{"name": "Finish", "scripts": [{"class":
    "MissionFinish", "fields": {"level": 4, "threeStarTime": 1, "twoStarTime": 2}}]}]})");
  ASSERT_TRUE(world->startScene("4"));
  // Three seconds are past the two-star limit of 2 s, which leaves one star, yet well under the
  // kept 30 s.
  world->runSeconds(3);
  auto* finish = world->find("Finish").script<MissionFinish>();
  // Called directly, since this scene has neither a vehicle nor a checkpoint keeper.
  finish->finish();
  EXPECT_EQ(finish->stars(), 1);
  EXPECT_TRUE(finish->newBest()) << "3 s beats 30 s";
  EXPECT_EQ(world->preferences().getInt("BestTime4"),
            static_cast<int>(std::lround(finish->timeTaken() * 1000)));
  // Time and stars are kept apart: the same win replaces the time and leaves the three stars
  // earned earlier.
  EXPECT_EQ(world->preferences().getInt("Stars4"), 3) << "stars are the most ever earned";
}

TEST(MissionFinishTest, ALevelWithoutThresholdsShowsNoStarRow) {
  auto world = finishLine(2, 3);
  auto* finish = world->find("Finish").script<MissionFinish>();
  ASSERT_TRUE(finish->won());
  EXPECT_EQ(finish->stars(), 0);
  EXPECT_FALSE(world->find("Win(Clone)").findChild("Stars").activeSelf());
  // The key must be absent, not 0: an unrated level writes no star result.
  EXPECT_FALSE(world->preferences().hasKey("Stars3"));
}

TEST(MissionFinishTest, WithoutAManagerTheWinScreenStillShowsAndTheLogSaysWhy) {
  auto world = finishLine(2, 3, false);
  EXPECT_EQ(world->findAll("Win(Clone)").size(), 1u);
  EXPECT_TRUE(world->log().contains("no game manager"));
  // The win itself does not touch the saved progress when there is no manager to raise it.
  EXPECT_EQ(world->preferences().getInt("los"), 3);
}

}  // namespace
}  // namespace jr::test
