// The flying car of the game's assets: its template in the demo scene, its held pedals and
// buttons, and the demo timeline driven, flown and landed by the headless runner.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/cli/HeadlessRun.h"
#include "core/Core.h"
#include "engine/world/EngineWorld.h"
#include "tests/support/TestSupport.h"
#include "vehicles/flight/AeroplaneController.h"
#include "vehicles/flight/CarController.h"
#include "vehicles/flight/CarUserControl.h"
#include "vehicles/flight/Wheel.h"
#include "vehicles/flight/wingsanim.h"

namespace jr::test {
namespace {

// Loads the demo scene and checks it in two ways. The fixture tests look at the scene at rest: its
// log, the wiring of its scripts and the answer of its buttons to pointer events. The run tests
// skip the fixture, pass one set of options to the headless runner and judge only the text trace
// it returns, first for repeatability and then for the course of the flight.
class FlyCarDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = worldAtGameScene("flycar_demo");
    car_ = world_->find("_Car");
    ASSERT_TRUE(car_);
    // A zero-length frame lets the scripts do their set-up without advancing time, so the tests
    // see a wired scene that has not moved.
    world_->runFrame(0);
  }

  std::unique_ptr<EngineWorld> world_;
  SceneObject car_;
};

TEST_F(FlyCarDemoTest, LoadsWithoutWarningsAndWiresEveryPart) {
  for (const LogLine& line : world_->log().lines()) {
    EXPECT_NE(line.level, LogLevel::Error) << line.text;
    EXPECT_NE(line.level, LogLevel::Warning) << line.text;
  }
  auto* drive = car_.script<CarController>();
  ASSERT_NE(drive, nullptr);
  EXPECT_EQ(drive->wheels.size(), 4u);
  int powered = 0, steered = 0;
  for (Wheel* w : drive->wheels) {
    EXPECT_EQ(w->car, drive);
    EXPECT_TRUE(w->wheelModel && w->skidSmokeSystem && w->skidTrailPrefab);
    // Each bool adds 0 or 1, so the sums count the driven and the steered wheels.
    powered += w->powered;
    steered += w->steerable;
  }
  EXPECT_EQ(powered, 2);
  EXPECT_EQ(steered, 2);
  EXPECT_NE(car_.script<AeroplaneController>(), nullptr);
  EXPECT_TRUE(world_->findWithTag("MainCamera"));
}

TEST_F(FlyCarDemoTest, PedalsAreHeldAndTheFlyButtonOpensTheWings) {
  auto* pedals = car_.script<CarUserControl>();
  SceneObject gas = world_->findByPath("/_Car/Controls/Gas");
  SceneObject brake = world_->findByPath("/_Car/Controls/Brake");
  world_->pointerDown(gas, {});
  EXPECT_TRUE(pedals->gas);
  // The click comes while the pedal is already held and must leave it released.
  world_->click(gas);
  EXPECT_FALSE(pedals->gas);
  world_->pointerDown(brake, {});
  EXPECT_TRUE(pedals->brake);
  world_->pointerUp(brake, {});
  EXPECT_FALSE(pedals->brake);

  world_->click(world_->findByPath("/_Car/Controls/Fly"));
  world_->runSeconds(1.5f);
  EXPECT_TRUE(wingsanim::opened);
  // Opening the wings renames the car. The handle taken in SetUp still reaches it, whereas a
  // lookup by "_Car" would depend on the mode.
  EXPECT_EQ(car_.name(), "_FlyCar");
  EXPECT_GT(car_.findChild("Wings").pose().localScale().z, 0.99f);
}

RunOptions demoRun() {
  RunOptions o;
  o.assetsDir = JETROAD_ASSETS_DIR;
  o.scene = "flycar_demo";
  o.seconds = 50;
  o.inputFile = std::string(JETROAD_ASSETS_DIR) + "/timelines/flycar_demo.json";
  // The car answers to one name per mode, so its values are traced under both; the name not in use
  // reads as null.
  o.trace = {"_Car.position",
             "_FlyCar.position",
             "_Car.rotation",
             "_FlyCar.rotation",
             "_Car:CarController.CurrentSpeed",
             "_FlyCar:AeroplaneController.RollAngle",
             "_FlyCar:AeroplaneController.ForwardSpeed",
             "wingsanim::opened",
             "grounded::groundeds"};
  o.every = 6;
  o.quiet = true;
  return o;
}

std::string run(const RunOptions& o) {
  std::ostringstream out, errors;
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value.
  EXPECT_EQ(runHeadless(o, out, errors), 0) << errors.str();
  return out.str();
}

TEST(FlyCarDemoRunTest, SameRunGivesTheSameTraceEveryTime) {
  const std::string first = run(demoRun());
  const std::string second = run(demoRun());
  // Two empty traces would also compare equal, so the run must have written something.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(std::hash<std::string>{}(first), std::hash<std::string>{}(second));
  EXPECT_EQ(first, second);
}

TEST(FlyCarDemoRunTest, TimelineDrivesOpensTheWingsTakesOffBanksLandsAndFolds) {
  std::istringstream lines(run(demoRun()));
  std::string line;
  double time = 0, top = 0, maxBank = 0, driveSpeedBeforeWings = 0;
  // -1 marks an event not seen yet; left at that, it fails the time checks at the end.
  double opensAt = -1, airborneAt = -1, foldsAt = -1;
  bool wasOpen = false;
  nlohmann::json last;
  while (std::getline(lines, line)) {
    auto j = nlohmann::json::parse(line);
    if (!j.contains("values")) continue;
    const auto& v = j["values"];
    // Frames become seconds at 60 per second: frame 300 is 5 s.
    time = j["frame"].get<double>() / 60;
    const bool flying = !v["_FlyCar.position"].is_null();
    const auto& p = flying ? v["_FlyCar.position"] : v["_Car.position"];
    const double y = p[1].get<double>();
    const bool open = v["wingsanim::opened"].get<bool>();
    if (open && opensAt < 0) opensAt = time;
    // Overwritten at each closing, so the last one counts, while opensAt and airborneAt keep the
    // first.
    if (!open && wasOpen) foldsAt = time;
    wasOpen = open;
    // Holds the last sample before the wings open. It must follow the opensAt update, which keeps
    // the first open sample out.
    if (opensAt < 0) driveSpeedBeforeWings = v["_Car:CarController.CurrentSpeed"].get<double>();
    if (y > 2 && airborneAt < 0) airborneAt = time;
    if (flying)
      maxBank =
          std::max(maxBank, std::fabs(v["_FlyCar:AeroplaneController.RollAngle"].get<double>()));
    top = std::max(top, y);
    last = v;
  }
  ASSERT_FALSE(last.is_null());
  EXPECT_GT(driveSpeedBeforeWings, 3) << "drove off before the wings opened";
  EXPECT_GT(opensAt, 3);
  EXPECT_GT(airborneAt, opensAt + 5) << "took off from the runway, wings open and fast";
  EXPECT_GT(top, 30);
  EXPECT_GT(maxBank, 0.3) << "banked into a turn";
  EXPECT_GT(foldsAt, airborneAt);
  // Fatal, because the checks below read the "_Car" values as numbers, which fails on null.
  ASSERT_TRUE(last["_FlyCar.position"].is_null()) << "folded: back in drive mode";
  EXPECT_LT(last["_Car.position"][1].get<double>(), 0.5) << "on its wheels";
  EXPECT_LT(std::fabs(last["_Car:CarController.CurrentSpeed"].get<double>()), 1) << "stopped";
  EXPECT_TRUE(last["grounded::groundeds"].get<bool>());
}

}  // namespace
}  // namespace jr::test
