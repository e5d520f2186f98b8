// How a run ends on the real levels, for every level with the hazard: water brings the crash
// screen and then the vehicle back at its start; an empty tank brings the refuel screen, whose
// continue button fills the tank again; too far from the route and the time running out bring
// a fail screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "flow/MissionFinish.h"
#include "mission/checkpoint.h"
#include "mission/fuelbar.h"
#include "mission/warning_message.h"
#include "mission/warningtime.h"
#include "mission/zwaterb.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// Plays the ways a run can end on the real levels and follows each through its screen and button
// to what comes next. Each case gets a fresh Level, which owns its world, so a check may move the
// vehicle or spoil the scene without affecting the next. forEachLevelWith picks the levels by the
// hazard object they contain, and the checks take their limits from that hazard's script instead
// of fixing them for all levels. State is forced by setting positions or script fields, then
// frames are run so that the scripts can react.
struct Level {
  std::unique_ptr<EngineWorld> world;
  int number = 0;

  SceneObject vehicle() const {
    return world->findByPath("/Finish").script<MissionFinish>()->keeper->truck;
  }
  /// The object the level swaps out when a run ends: the HUD, or the view holding it and the
  /// fuel gauge.
  SceneObject playView() const {
    SceneObject view = world->findByPath("/PlayView");
    return view ? view : world->findByPath("/Hud");
  }
  bool failScreenShown() const {
    return world->find("Fail(1)(Clone)") || world->find("Fail(2)(Clone)");
  }
  /// What the fail screen says went wrong.
  std::string failReason() const {
    // Looks for either fail screen, and returns a readable sentence when there is no text, so a
    // failed comparison explains itself.
    SceneObject screen = world->find("Fail(1)(Clone)");
    if (!screen) screen = world->find("Fail(2)(Clone)");
    UiText reason = screen.findChild("Reason").text();
    return reason ? reason->text : "(no reason on the fail screen)";
  }
  // The reference points into the level's world and must not outlive it.
  checkpoint& keeper() const {
    return *world->findByPath("/Finish").script<MissionFinish>()->keeper.get();
  }
};

// A scene that fails to start is recorded as a failure, but the level is still returned. One frame
// has already run when the caller gets it.
Level level(int number) {
  WorldOptions options = quietOptions();
  options.assetsDir = JETROAD_ASSETS_DIR;
  Level l{std::make_unique<EngineWorld>(options), number};
  l.world->log().setSink({});
  EXPECT_TRUE(l.world->startScene(std::to_string(number))) << l.world->lastLoadError();
  l.world->runFrame();
  return l;
}

/// Runs `check` on every level that has `hazard` (an object path); expects some level to.
void forEachLevelWith(const char* hazard, const std::function<void(Level&)>& check) {
  // Counted because a renamed hazard would otherwise skip all twenty levels and let the test pass
  // without checking anything.
  int levels = 0;
  for (int n = 1; n <= 20; ++n) {
    Level l = level(n);
    if (!l.world->findByPath(hazard)) continue;
    SCOPED_TRACE("level " + std::to_string(n));
    ++levels;
    // An ASSERT inside `check` only leaves that call, so the remaining levels are still tried.
    check(l);
  }
  EXPECT_GT(levels, 0) << "no level has " << hazard;
}

TEST(FailurePathsTest, WaterShowsTheCrashScreenThenPutsTheVehicleBackAtTheStart) {
  forEachLevelWith("/Lake", [](Level& l) {
    EngineWorld& world = *l.world;
    const Vec3 start = world.findByPath("/Start").pose().position();
    SceneObject vehicle = l.vehicle();
    vehicle.pose().setPosition(world.findByPath("/Lake").pose().position());
    world.runFrames(3);
    ASSERT_TRUE(world.find("CrashScreen")) << "the crash screen shows";
    EXPECT_FALSE(l.playView().activeSelf()) << "in place of the play view";

    // Read while the crash screen exists, since it is gone after the wait; the extra half second
    // is margin.
    const float wait = world.find("CrashScreen").script<zwaterb>()->waitnext;
    world.runSeconds(wait + 0.5f);
    EXPECT_FALSE(world.find("CrashScreen")) << "the crash screen goes after its wait";
    EXPECT_TRUE(l.playView().activeSelf());
    // Leaves a little room for the vehicle to settle or roll after it is put back.
    EXPECT_LT(distance(vehicle.pose().position(), start), 2.0f)
        << "the vehicle is back at the start";
    EXPECT_FALSE(l.failScreenShown());
  });
}

TEST(FailurePathsTest, AnEmptyTankShowsTheRefuelScreenAndContinuingFillsTheTank) {
  forEachLevelWith("/PlayView/FuelGauge", [](Level& l) {
    EngineWorld& world = *l.world;
    auto* gauge = world.findByPath("/PlayView/FuelGauge").script<fuelbar>();
    ASSERT_NE(gauge, nullptr);
    gauge->timer1 = 0.5f;  // almost empty: half a second of movement left
    SceneObject vehicle = l.vehicle();
    // Fuel burns with movement, so the speed is set again each frame to keep the vehicle from
    // slowing down. The loop stops at 120 frames so that a tank that never empties cannot hang the
    // test.
    for (int i = 0; i < 120 && !world.find("RefuelScreen"); ++i) {
      vehicle.body().setVelocity(vehicle.pose().forward() * 5);
      world.runFrame();
    }
    ASSERT_TRUE(world.find("RefuelScreen")) << "the refuel screen shows once the tank is empty";
    EXPECT_FALSE(l.playView().activeSelf());

    world.runSeconds(3);  // the refuel gauge fills
    SceneObject next = world.findByPath("/RefuelScreen/Continue");
    ASSERT_TRUE(next && next.activeInHierarchy()) << "the continue button shows when it is full";
    world.click(next);
    world.runFrame();
    EXPECT_TRUE(l.playView().activeSelf()) << "the play view is back";
    EXPECT_FALSE(world.find("RefuelScreen")) << "and the refuel screen gone";
    // Full, less the one frame's burn of a vehicle still rolling.
    EXPECT_GT(gauge->timer1, gauge->maximum - 0.05f) << "with a full tank";
    // A tank that was not really refilled would bring the screen back within this second.
    world.runSeconds(1);
    EXPECT_FALSE(world.find("RefuelScreen")) << "which lasts";
  });
}

TEST(FailurePathsTest, TooFarFromTheRouteWarnsAndThenEndsTheRunWithAFailScreen) {
  forEachLevelWith("/RouteCentre", [](Level& l) {
    EngineWorld& world = *l.world;
    SceneObject centre = world.findByPath("/RouteCentre");
    const auto* leash = centre.script<warning_message>();
    SceneObject vehicle = l.vehicle();
    // The speed is cleared so that the vehicle does not drift from the chosen distance during the
    // two frames.
    auto putAt = [&](float away) {
      vehicle.pose().setPosition(centre.pose().position() + Vec3{away, 1, 0});
      vehicle.body().setVelocity({});
      world.runFrames(2);
    };
    // The three distances follow the level's own limits: with a warning at 100 and the end at 150,
    // they would be 95, 125 and 155.
    putAt(leash->maxdistance - 5);
    EXPECT_FALSE(world.find("TooFar"));
    putAt((leash->maxdistance + leash->btoomdistance) / 2);
    EXPECT_TRUE(world.find("TooFar")) << "a warning first";
    EXPECT_FALSE(l.failScreenShown());
    putAt(leash->btoomdistance + 5);
    EXPECT_TRUE(l.failScreenShown()) << "then the run ends";
    EXPECT_FALSE(l.playView().activeSelf());
    EXPECT_EQ(l.failReason(), "Too far from the route!");
  });
}

TEST(FailurePathsTest, TheTimeRunningOutEndsTheRunWithAFailScreen) {
  forEachLevelWith("/Clock", [](Level& l) {
    EngineWorld& world = *l.world;
    const auto* clock = world.findByPath("/Clock").script<warningtime>();
    // The clock counts 10 units at `speedtime` units a second, so a rate of 0.1 gives 100 seconds.
    // The runs below stop about a second before and a second after that limit.
    const float limit = 10 / clock->speedtime;
    EXPECT_GT(limit, 30) << "time enough for the route";
    world.runSeconds(limit - 1);
    EXPECT_FALSE(l.failScreenShown()) << "not before the limit";
    EXPECT_TRUE(l.playView().activeSelf());
    world.runSeconds(2);
    EXPECT_TRUE(l.failScreenShown()) << "once it is past";
    EXPECT_FALSE(l.playView().activeSelf());
    EXPECT_EQ(l.failReason(), "Time is up!");
  });
}

/// The two ways a run ends on a fail screen, each with what ends it.
struct FailWay {
  // Also the filter given to forEachLevelWith, so `fail` can use this object without checking that
  // it exists.
  const char* hazard;
  std::function<void(Level&)> fail;
};

const FailWay kFailWays[] = {
    {"/RouteCentre",
     [](Level& l) {
       SceneObject centre = l.world->findByPath("/RouteCentre");
       const float far = centre.script<warning_message>()->btoomdistance + 5;
       l.vehicle().pose().setPosition(centre.pose().position() + Vec3{far, 1, 0});
       l.world->runFrames(2);
     }},
    {"/Clock",
     [](Level& l) {
       // Empties the countdown directly instead of waiting out the whole limit.
       l.world->findByPath("/Clock").script<warningtime>()->ti = 0;
       l.world->runFrames(2);
     }},
};

// With a gate passed, the run is expected to end on Fail(2), which has the checkpoint button; the
// restart test passes none and expects Fail(1).
TEST(FailurePathsTest, LastCheckpointPutsTheVehicleBackAtTheLastGatePassedAndPlayGoesOn) {
  for (const FailWay& way : kFailWays) {
    SCOPED_TRACE(way.hazard);
    forEachLevelWith(way.hazard, [&](Level& l) {
      EngineWorld& world = *l.world;
      SceneObject vehicle = l.vehicle();
      SceneObject gate = world.findByPath("/Checkpoint0");
      vehicle.pose().setPosition(gate.pose().position());
      world.runFrames(3);
      ASSERT_EQ(l.keeper().n, 1) << "the first gate is passed";
      // Moves the vehicle 30 units past the gate with a speed of 5, so that both the return and
      // the stop can be seen.
      vehicle.pose().setPosition(gate.pose().position() + gate.pose().forward() * 30);
      vehicle.body().setVelocity({3, 0, 4});
      way.fail(l);
      ASSERT_TRUE(world.find("Fail(2)(Clone)")) << "the fail screen with its checkpoint button";

      world.click(world.findByPath("/Fail(2)(Clone)/Checkpoint"));
      const Vec3 at = vehicle.pose().position(), spot = gate.pose().position();
      // Checked straight after the click, before any frame can move the vehicle, which allows such
      // a tight tolerance.
      EXPECT_LT(distance(at, spot), 0.01f) << "at the gate";
      // A dot product of 0.999 allows a turn of about 2.5 degrees.
      EXPECT_GT(dot(vehicle.pose().forward(), gate.pose().forward()), 0.999f) << "facing on";
      EXPECT_EQ(vehicle.body().velocity(), Vec3::zero());
      EXPECT_EQ(vehicle.body().angularVelocity(), Vec3::zero());
      world.runFrame();
      EXPECT_FALSE(l.failScreenShown()) << "the fail screen is gone";
      EXPECT_TRUE(l.playView().activeInHierarchy()) << "and the play view is back";
      EXPECT_EQ(l.keeper().n, 1) << "with the gate passed kept";
      // On a level with a single gate, the finish comes next.
      EXPECT_TRUE(world.findByPath("/Checkpoint1") || world.findByPath("/Finish"))
          << "the next gate shows";

      // Long enough to show that the cause of the failure is gone too, and not just its screen.
      world.runSeconds(3);
      EXPECT_FALSE(l.failScreenShown()) << "play goes on";
      if (SceneObject clock = world.findByPath("/Clock")) {
        EXPECT_TRUE(clock.activeInHierarchy());
        // Limits are over 30 seconds, so three seconds use less than 1 of the 10 units; a
        // countdown that was not reset would be far below 5.
        EXPECT_GT(clock.script<warningtime>()->ti, 5) << "the countdown starts again";
      }
    });
  }
}

/// Runs until the loading scene holds `marker` (an object of the level loaded), at most 5 s.
bool runUntilLoaded(EngineWorld& world, const std::string& marker) {
  for (int i = 0; i < 300; ++i) {
    world.runFrame();
    // The scene name matters as well as the marker: a level started directly may already hold the
    // marker, but under its own scene name.
    if (world.scenes().activeSceneName() == "Loading" && world.find(marker)) return true;
  }
  return false;
}

TEST(FailurePathsTest, RestartOnTheFailScreenStartsALevelStartedDirectlyAgain) {
  // Started as `jetroad run --scene N` does: by its build name, with no menu before it.
  for (const FailWay& way : kFailWays) {
    SCOPED_TRACE(way.hazard);
    forEachLevelWith(way.hazard, [&](Level& l) {
      EngineWorld& world = *l.world;
      way.fail(l);
      ASSERT_TRUE(world.find("Fail(1)(Clone)"));
      world.click(world.findByPath("/Fail(1)(Clone)/Restart"));
      const std::string marker = "Level " + std::to_string(l.number);
      ASSERT_TRUE(runUntilLoaded(world, marker)) << "the level loads again";
      world.runFrames(2);
      EXPECT_FALSE(l.failScreenShown());
      // Restarting forgets passed gates, unlike the checkpoint button, which keeps them.
      EXPECT_EQ(l.keeper().n, 0);
      EXPECT_TRUE(l.playView().activeSelf());
    });
  }
}

TEST(FailurePathsTest, NextLevelOnTheWinScreenGoesOnAndAfterTheLastToTheMenu) {
  struct Case {
    int level;
    const char* marker;  // an object of the scene that comes next
  };
  // Level 19 stands for the ordinary step to the next level, and 20 for the last one, which leads
  // to the menu.
  for (Case c : {Case{19, "Level 20"}, Case{20, "MenuHud"}}) {
    SCOPED_TRACE(c.level);
    Level l = level(c.level);
    // Finishes the mission directly, so no route has to be driven.
    l.world->findByPath("/Finish").script<MissionFinish>()->finish();
    SceneObject next = l.world->findByPath("/Win(Clone)/Next");
    ASSERT_TRUE(next);
    l.world->click(next);
    EXPECT_TRUE(runUntilLoaded(*l.world, c.marker));
  }
}

}  // namespace
}  // namespace jr::test
