// Each vehicle, from its real template, loses a small mission each way it can be lost: the
// time running out, an empty tank, water (a river the road does not cross), too far from the
// route, and, for the two aircraft, a hard landing. Every loss shows the fail screen with its
// reason and hides the play view; a gentle landing loses nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mission/HardLanding.h"
#include "mission/checkpoint.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

enum class Way { Time, Fuel, Water, TooFar, HardLanding };

struct Vehicle {
  const char* name;
  const char* templateName;
  bool flies;
};

constexpr Vehicle kRoadCar{"road car", "RoadCar", false};
constexpr Vehicle kHelicopter{"helicopter", "Helicopter", true};
constexpr Vehicle kFlyingCar{"flying car", "FlyingCar", true};

/// The mission around the vehicle: flat ground, one gate ahead, the HUD with its keeper, the
/// failure object with its spawner, and the one hazard of `way`.
std::string missionScene(const Vehicle& vehicle, Way way, float startHeight) {
  std::string truckFields;
  if (vehicle.flies)
    truckFields = R"j(, "fields": {"HardLanding": {"Game": "/Hud", "btoom": "/Btoom"}})j";
  else
    truckFields = R"j(, "fields": {"CollisionPenalty": {"keeper": "/Hud"}})j";
  std::string scene = R"j({"objects": [
    {"name": "Ground", "layer": "Road", "colliders": [{"shape": "plane"}]},
    {"name": "Truck", "template": ")j" +
                      std::string(vehicle.templateName) + R"j(", "position": [0, )j" +
                      std::to_string(startHeight) + R"j(, 0])j" + truckFields + R"j(},
    {"name": "cam1", "position": [0, 15, 0]},
    {"name": "Gate", "position": [0, 0, 200]},
    {"template": "Hud", "fields": {"checkpoint": {"cp": ["/Gate"], "tex": "/Hud"}}},
    {"name": "Btoom", "active": false, "scripts": [{"class": "FailScreenSpawner", "fields": {
      "keeper": "/Hud", "firstFail": "Fail(1)", "laterFail": "Fail(2)", "game": "/Hud"}}]})j";
  switch (way) {
    case Way::Time:
      // Ten steps of countdown at ten a second: one second to go.
      scene += R"j(, {"name": "Clock", "text": {"text": ""}, "scripts": [{"class": "warningtime",
        "fields": {"game": "/Hud", "btoom": "/Btoom", "speedtime": 10}}]})j";
      break;
    case Way::Fuel:
      scene +=
          R"j(, {"name": "FuelGauge", "image": {"filled": true}, "scripts": [{"class": "fuelbar",
        "fields": {"timer1": 0.5, "maximum": 10, "fuel_": "/FuelGauge", "refuel": "/Btoom",
                   "all": "/Hud", "caro": "/Truck", "mincheck": 1}}]})j";
      break;
    case Way::Water:
      scene += R"j(, {"name": "River", "position": [0, 0, 12],
        "colliders": [{"shape": "box", "size": [60, 4, 10], "isTrigger": true}],
        "scripts": [{"class": "FailZone", "fields": {"reason": "Fell into the river!",
          "Game": "/Hud", "btoom": "/Btoom"}}]})j";
      break;
    case Way::TooFar:
      scene += R"j(, {"name": "RouteCentre", "scripts": [{"class": "warning_message", "fields": {
        "maxdistance": 20, "btoomdistance": 30, "car": "/Truck", "Game": "/Hud",
        "btoom": "/Btoom"}}]})j";
      break;
    case Way::HardLanding:
      break;
  }
  return scene + "]}";
}

class Mission {
 public:
  Mission(const Vehicle& vehicle, Way way, float startHeight = 0.6f) {
    WorldOptions options = quietOptions();
    options.assetsDir = JETROAD_ASSETS_DIR;
    world_ = std::make_unique<EngineWorld>(options);
    world_->log().setSink({});
    world_->addSceneSource("mission", missionScene(vehicle, way, startHeight));
    EXPECT_TRUE(world_->startScene("mission")) << world_->lastLoadError();
    world_->runFrame();
    vehicle_ = world_->findByPath("/Hud").script<checkpoint>()->truck;
  }

  EngineWorld& world() { return *world_; }
  SceneObject vehicle() const { return vehicle_; }
  /// Runs until a fail screen shows or `seconds` of game time have passed, with the vehicle
  /// pushed along +z at `speed` m/s (0: left to itself).
  void runUntilFailed(float seconds, float speed = 0) {
    const double end = world_->clock().time() + seconds;
    while (world_->clock().time() < end && !failScreen()) {
      if (speed > 0) {
        Vec3 v = vehicle_.body().velocity();
        vehicle_.body().setVelocity({0, v.y, speed});
      }
      world_->runFrame();
    }
  }
  SceneObject failScreen() const { return world_->find("Fail(1)(Clone)"); }
  std::string reason() const {
    UiText text = failScreen().findChild("Reason").text();
    return text ? text->text : "(no reason)";
  }
  bool playViewShown() const { return world_->findByPath("/Hud").activeSelf(); }

 private:
  std::unique_ptr<EngineWorld> world_;
  SceneObject vehicle_;
};

struct LossCase {
  Vehicle vehicle;
  Way way;
  const char* reason;
};

std::string caseName(const testing::TestParamInfo<LossCase>& info) {
  static const char* const kWays[] = {"Time", "Fuel", "Water", "TooFar", "HardLanding"};
  return std::string(info.param.vehicle.templateName) + "By" +
         kWays[static_cast<int>(info.param.way)];
}

class LosingEachWayTest : public testing::TestWithParam<LossCase> {};

TEST_P(LosingEachWayTest, EndsTheRunOnTheFailScreenWithItsReason) {
  const LossCase& c = GetParam();
  // The flying car's hard landing starts 30 m up; everything else starts on the ground.
  const bool dropped =
      c.way == Way::HardLanding && c.vehicle.templateName == kFlyingCar.templateName;
  Mission mission(c.vehicle, c.way, dropped ? 30.0f : 0.6f);
  ASSERT_TRUE(mission.vehicle());
  switch (c.way) {
    case Way::Time:
      mission.runUntilFailed(3);
      break;
    case Way::Fuel:
    case Way::Water:
      // Half a second of fuel, or the river 12 m ahead: moving on at 8 m/s.
      mission.runUntilFailed(6, 8);
      break;
    case Way::TooFar:
      mission.vehicle().pose().setPosition({0, 1, 25});
      mission.world().runFrames(2);
      EXPECT_FALSE(mission.failScreen()) << "a warning only, between 20 and 30 m";
      mission.vehicle().pose().setPosition({0, 1, 31});
      mission.runUntilFailed(1);
      break;
    case Way::HardLanding:
      if (c.vehicle.templateName == kHelicopter.templateName) {
        // Up for four seconds, then down as fast as it goes, all the way to the ground.
        mission.world().deliver({"Truck", "upsa", ""});
        mission.runUntilFailed(4);
        mission.world().deliver({"Truck", "unupsa", ""});
        mission.world().deliver({"Truck", "downsa", ""});
        mission.runUntilFailed(15);
      } else {
        mission.runUntilFailed(6);  // dropped from 30 m
      }
      break;
  }
  ASSERT_TRUE(mission.failScreen())
      << "no fail screen after " << mission.world().clock().time() << " s";
  EXPECT_EQ(mission.reason(), c.reason);
  EXPECT_FALSE(mission.playViewShown()) << "the fail screen takes the play view's place";
  EXPECT_EQ(mission.world().findAll("Fail(1)(Clone)").size(), 1u) << "one screen per ending";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryVehicle, LosingEachWayTest, testing::Values(
    LossCase{kRoadCar, Way::Time, "Time is up!"},
    LossCase{kRoadCar, Way::Fuel, "Out of fuel!"},
    LossCase{kRoadCar, Way::Water, "Fell into the river!"},
    LossCase{kRoadCar, Way::TooFar, "Too far from the route!"},
    LossCase{kHelicopter, Way::Time, "Time is up!"},
    LossCase{kHelicopter, Way::Fuel, "Out of fuel!"},
    LossCase{kHelicopter, Way::Water, "Fell into the river!"},
    LossCase{kHelicopter, Way::TooFar, "Too far from the route!"},
    LossCase{kHelicopter, Way::HardLanding, "Hard landing!"},
    LossCase{kFlyingCar, Way::Time, "Time is up!"},
    LossCase{kFlyingCar, Way::Fuel, "Out of fuel!"},
    LossCase{kFlyingCar, Way::Water, "Fell into the river!"},
    LossCase{kFlyingCar, Way::TooFar, "Too far from the route!"},
    LossCase{kFlyingCar, Way::HardLanding, "Hard landing!"}),
    caseName);
// clang-format on

TEST(LosingEachWayTest, AnAircraftSettlingGentlyOnTheGroundLosesNothing) {
  {
    SCOPED_TRACE("helicopter: up a few metres, then a short press of DOWN");
    Mission mission(kHelicopter, Way::HardLanding);
    EngineWorld& world = mission.world();
    world.deliver({"Truck", "upsa", ""});
    world.runSeconds(0.3f);
    world.deliver({"Truck", "unupsa", ""});
    world.runSeconds(4);
    EXPECT_GT(mission.vehicle().pose().position().y, 4) << "it flew";
    world.deliver({"Truck", "downsa", ""});
    world.runSeconds(0.3f);
    world.deliver({"Truck", "undownsa", ""});
    mission.runUntilFailed(12);
    EXPECT_LT(mission.vehicle().pose().position().y, 1) << "it came down";
    EXPECT_FALSE(mission.failScreen());
    EXPECT_TRUE(mission.playViewShown());
  }
  {
    SCOPED_TRACE("flying car: dropped a metre onto its wheels");
    Mission mission(kFlyingCar, Way::HardLanding, 1.6f);
    mission.runUntilFailed(4);
    EXPECT_FALSE(mission.failScreen());
    const auto* landing = mission.vehicle().script<HardLanding>();
    ASSERT_NE(landing, nullptr);
    EXPECT_GT(landing->lastSinkSpeed(), 3) << "the drop was seen";
    EXPECT_LT(landing->lastSinkSpeed(), landing->maxSinkSpeed);
  }
}

TEST(LosingEachWayTest, AFailZoneAfterARestartAtTheLastCheckpointEndsTheRunAgain) {
  Mission mission(kRoadCar, Way::Water);
  mission.runUntilFailed(6, 8);
  ASSERT_TRUE(mission.failScreen());
  mission.world().findByPath("/Hud").script<checkpoint>()->rest();
  mission.world().runFrame();
  EXPECT_TRUE(mission.playViewShown());
  EXPECT_FALSE(mission.failScreen());
  // No gate reached: the vehicle stays where it was put back from, and drives in once more.
  mission.vehicle().pose().setPosition({0, 0.6f, 0});
  mission.runUntilFailed(6, 8);
  EXPECT_TRUE(mission.failScreen()) << "the river loses the run every time";
  EXPECT_EQ(mission.reason(), "Fell into the river!");
}

}  // namespace
}  // namespace jr::test
