// The helicopter of the game's assets: its template in the demo scene, its held flight
// buttons, and the demo timeline flown by the headless runner.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/cli/HeadlessRun.h"
#include "core/Core.h"
#include "engine/world/EngineWorld.h"
#include "tests/support/TestSupport.h"
#include "vehicles/flight/HeliController.h"
#include "vehicles/flight/HoldButton.h"

namespace jr::test {
namespace {

// Each test gets a fresh world with the demo scene loaded, its controller looked up and one
// zero-length frame run, so set-up is done before the test acts. Tests then feed pointer events
// and simulated time into the world and read the results from the controller's fields and the
// scene objects. The controller pointer is borrowed from the world and is valid only while that
// world lives, so replacing the world means looking it up again. The run tests further down use no
// fixture: they fly a recorded timeline and judge its text trace.
class HeliDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = worldAtGameScene("heli_demo");
    heli_ = world_->find("Helicopter").script<HeliController>();
    ASSERT_NE(heli_, nullptr);
    world_->runFrame(0);
  }
  SceneObject at(const char* path) { return world_->findByPath(path); }
  Vec3 position() { return at("/Helicopter").pose().position(); }

  std::unique_ptr<EngineWorld> world_;
  HeliController* heli_ = nullptr;
};

TEST_F(HeliDemoTest, LoadsWithoutWarningsAndFindsEveryNamedObject) {
  // The log is read after the set-up frame, so it covers both loading and the scripts' first
  // moments.
  for (const LogLine& line : world_->log().lines()) {
    EXPECT_NE(line.level, LogLevel::Error) << line.text;
    EXPECT_NE(line.level, LogLevel::Warning) << line.text;
  }
  EXPECT_TRUE(heli_->_heliPivot);
  EXPECT_TRUE(heli_->cube2);
  EXPECT_TRUE(heli_->obje);
  EXPECT_TRUE(heli_->body);
  EXPECT_TRUE(heli_->CuBe.activeSelf());  // the engine is cold
  // No button is pressed in these three seconds: the engine spools up by itself, which switches
  // the indicator off and sets the take-off flag.
  world_->runSeconds(3);
  EXPECT_FALSE(heli_->CuBe.activeSelf());
  EXPECT_FALSE(at("/Helicopter/Canvas/Upe").activeSelf());
  EXPECT_TRUE(at("/Helicopter/Canvas/st1/ups").activeSelf());
  EXPECT_TRUE(heli_->_takeOff);
}

TEST_F(HeliDemoTest, FlightButtonsCallTheirOperationsWhilePressed) {
  struct Case {
    const char* button;
    std::function<bool(const HeliController&)> flag;
  };
  // Forward and back have no flag of their own; they show as a 1 in slots 3 and 2 of the input
  // array.
  const Case cases[] = {
      {"Up", [](const HeliController& h) { return h.upse; }},
      {"Down", [](const HeliController& h) { return h.downs; }},
      {"Forward", [](const HeliController& h) { return h._input[3] == 1; }},
      {"Back", [](const HeliController& h) { return h._input[2] == 1; }},
      {"Left", [](const HeliController& h) { return h.lefto; }},
      {"Right", [](const HeliController& h) { return h.righto; }},
  };
  // All cases share one world, so a flag left on by one button would carry over into the next
  // case. Each button is released in two ways: by lifting the finger and by being hidden while
  // held.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    SceneObject button = at((std::string("/Helicopter/Canvas/") + c.button).c_str());
    ASSERT_TRUE(button);
    world_->pointerDown(button, {});
    EXPECT_TRUE(c.flag(*heli_));
    world_->click(button);  // the finger lifts over the button
    EXPECT_FALSE(c.flag(*heli_));
    world_->pointerDown(button, {});
    button.setActive(false);  // hidden under the finger
    EXPECT_FALSE(c.flag(*heli_));
    button.setActive(true);
  }
  EXPECT_FALSE(heli_->torial);  // the first press ran the tutorial step
  EXPECT_TRUE(at("/Helicopter/Canvas/st2").activeSelf());
}

TEST_F(HeliDemoTest, LiftsOffOnTheUpButtonAndHovers) {
  // Time to spool up first; the timeline test below expects take-off before 2.5 seconds.
  world_->runSeconds(2.5f);
  SceneObject up = at("/Helicopter/Canvas/Up");
  world_->pointerDown(up, {});
  world_->runSeconds(1.5f);
  world_->pointerUp(up, {});
  // Ten seconds let the climb die out before the height is taken. The hover check then allows 3 cm
  // of drift over five more seconds.
  world_->runSeconds(10);
  const float height = position().y;
  EXPECT_GT(height, 15);
  world_->runSeconds(5);
  EXPECT_NEAR(position().y, height, 0.03f);
  const Vec3 e = at("/Helicopter").pose().eulerAngles();
  // The difference is taken around the circle, so a tilt reported as 359.95 degrees counts as 0.05
  // from level.
  EXPECT_NEAR(DeltaAngle(e.x, 0), 0, 0.1f);
  EXPECT_NEAR(DeltaAngle(e.z, 0), 0, 0.1f);
}

TEST_F(HeliDemoTest, TheRotorIsHeardLouderAndHigherAsTheEngineSpoolsUp) {
  SoundEmitter rotor = at("/Helicopter/Body/Rotor").sound();
  ASSERT_TRUE(rotor);
  EXPECT_EQ(rotor->clip.name, "rotor");
  EXPECT_TRUE(rotor->playing);
  EXPECT_TRUE(rotor->loop);
  EXPECT_NEAR(rotor->volume(), 0, 0.05f) << "the engine is cold";
  // Copied now, because the emitter's pitch changes as the world runs on.
  const float coldPitch = rotor->pitch;
  world_->runSeconds(3);
  // Volume follows the spool: at a force value of 0.8 it should be 0.72. The fixed lower bound on
  // the next line keeps this check from passing with both sides near zero.
  EXPECT_NEAR(rotor->volume(), 0.9f * heli_->GetEngineForceValue(), 0.01f);
  EXPECT_GT(rotor->volume(), 0.6f);
  EXPECT_GT(rotor->pitch, coldPitch + 0.3f);
}

TEST_F(HeliDemoTest, TheSecondHintLeavesOnceFlownAndTurnedOrAfterAWhile) {
  struct Case {
    const char* what;
    std::vector<const char*> buttons;  // pressed and let go in turn, half a second each
    float waitSeconds;
    bool hintStays;
  };
  const Case cases[] = {
      {"forward, then a turn", {"Forward", "Left"}, 0, false},
      {"a turn, then back", {"Right", "Back"}, 0, false},
      {"only forward: it stays a while", {"Forward"}, 3, true},
      {"only forward: but not for good", {"Forward"}, 11, false},
      {"up and down explain nothing of it", {"Up", "Down"}, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Called by hand to replace the world, so each case starts with the tutorial untouched.
    // Objects must be looked up after this, not before.
    SetUp();
    SceneObject hint = at("/Helicopter/Canvas/st2");
    for (const char* name : c.buttons) {
      SceneObject button = at((std::string("/Helicopter/Canvas/") + name).c_str());
      // Each button takes one second, half held and half released. The hint is thus expected to be
      // still there 5 seconds after the first press (up and down, then 3 of waiting) and gone
      // after 12 (forward, then 11).
      world_->pointerDown(button, {});
      world_->runSeconds(0.5f);
      world_->pointerUp(button, {});
      world_->runSeconds(0.5f);
    }
    world_->runSeconds(c.waitSeconds);
    EXPECT_FALSE(at("/Helicopter/Canvas/st1").activeSelf()) << "the first hint left at once";
    EXPECT_EQ(hint.activeSelf(), c.hintStays);
  }
}

RunOptions demoFlight() {
  RunOptions o;
  o.assetsDir = JETROAD_ASSETS_DIR;
  o.scene = "heli_demo";
  o.seconds = 27;
  o.inputFile = std::string(JETROAD_ASSETS_DIR) + "/timelines/heli_demo.json";
  // These strings are also the keys that the timeline test reads from each trace line, so the two
  // must change together.
  o.trace = {"Helicopter.position",
             "Helicopter.rotation",
             "Helicopter.velocity",
             "Helicopter:HeliController.CurEngineForce",
             "Helicopter:HeliController.xangle",
             "Helicopter:HeliController._takeOff"};
  o.every = 6;
  o.quiet = true;
  return o;
}

std::string run(const RunOptions& o) {
  std::ostringstream out, errors;
  // An EXPECT and not an ASSERT, because a fatal assertion cannot be used in a function that
  // returns a value.
  EXPECT_EQ(runHeadless(o, out, errors), 0) << errors.str();
  return out.str();
}

TEST(HeliDemoRunTest, SameFlightGivesTheSameTraceEveryTime) {
  const std::string first = run(demoFlight());
  const std::string second = run(demoFlight());
  // Two empty traces would compare equal and prove nothing.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(std::hash<std::string>{}(first), std::hash<std::string>{}(second));
  EXPECT_EQ(first, second);
}

TEST(HeliDemoRunTest, TimelineTakesOffClimbsFliesForwardAndLands) {
  std::istringstream lines(run(demoFlight()));
  std::string line;
  double top = -1, takeOffTime = -1, time = 0, lastY = 0, forwardAtTop = 0;
  double maxXangle = 0;
  bool airborne = false;
  nlohmann::json last;
  while (std::getline(lines, line)) {
    auto j = nlohmann::json::parse(line);
    // Lines without sampled values are skipped.
    if (!j.contains("values")) continue;
    const auto& v = j["values"];
    // Frames are counted at 60 a second: frame 90 is 1.5 seconds.
    time = j["frame"].get<double>() / 60;
    const auto& p = v["Helicopter.position"];
    lastY = p[1].get<double>();
    if (takeOffTime < 0 && v["Helicopter:HeliController._takeOff"].get<bool>()) takeOffTime = time;
    if (lastY > 1) airborne = true;
    // Must come before the maximum is updated. With a top of 19.2 and a new height of 20.4 the
    // distance is recorded; at the next sample the top is already 20.4, so it is recorded only
    // once.
    if (top <= 20 && lastY > 20) forwardAtTop = std::hypot(p[0].get<double>(), p[2].get<double>());
    top = std::max(top, lastY);
    maxXangle = std::max(maxXangle, v["Helicopter:HeliController.xangle"].get<double>());
    // A copy, since the parsed line is gone at the end of this pass.
    last = v;
  }
  ASSERT_FALSE(last.is_null());
  // A flight that never took off leaves the time at -1 and fails here.
  EXPECT_GT(takeOffTime, 1);  // spooled up first
  EXPECT_LT(takeOffTime, 2.5);
  EXPECT_TRUE(airborne);
  EXPECT_GT(top, 20);
  EXPECT_GT(maxXangle, 20);  // the body pitched forward
  const auto& p = last["Helicopter.position"];
  // Compares horizontal distances from the world origin, leaving out whatever was covered during
  // the climb to 20 m.
  EXPECT_GT(std::hypot(p[0].get<double>(), p[2].get<double>()) - forwardAtTop, 30)
      << "flew on from where it climbed through 20 m";
  EXPECT_LT(std::fabs(lastY), 0.1) << "landed";
  for (int i = 0; i < 3; ++i)
    EXPECT_LT(std::fabs(last["Helicopter.velocity"][i].get<double>()), 0.05);
}

}  // namespace
}  // namespace jr::test
