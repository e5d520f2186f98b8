// The fuel station on a long route: the player's vehicle driving in fills the tank at once and
// a note says so for a moment; anything else driving in, or a tank already given up on, is
// left as it is.
#include "mission/RefuelStation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// The station's pumps at x = 6; the vehicle (or another car) slides along +x at 8 m/s.
std::unique_ptr<EngineWorld> station(float fuel, const char* mover = "Truck") {
  auto world = std::make_unique<EngineWorld>(quietOptions());
  world->log().setSink({});
  world->addSceneSource("level", R"({"objects": [
    {"name": "Truck", "body": {"useGravity": false},
     "colliders": [{"shape": "box", "size": [2, 1, 4]}]},
    {"name": "Other", "position": [0, 0, 20], "body": {"useGravity": false},
     "colliders": [{"shape": "box", "size": [2, 1, 4]}]},
    {"name": "PlayView", "children": [
      {"name": "Gauge", "image": {"filled": true}, "scripts": [{"class": "fuelbar", "fields": {
        "timer1": )" + std::to_string(fuel) +
                                     R"(, "maximum": 30, "fuel_": "/PlayView/Gauge",
        "refuel": "/RefuelScreen", "all": "/PlayView", "caro": "/Truck", "mincheck": 1}}]}]},
    {"name": "RefuelScreen", "active": false},
    {"name": "Filled", "active": false, "text": {"text": "Tank filled"}},
    {"name": "Pumps", "position": [6, 0, 0],
     "colliders": [{"shape": "box", "size": [4, 4, 60], "isTrigger": true}],
     "scripts": [{"class": "RefuelStation", "fields": {
       "gauge": "/PlayView/Gauge", "vehicle": "/Truck", "note": "/Filled"}}]}]})");
  EXPECT_TRUE(world->startScene("level")) << world->lastLoadError();
  world->runFrame();
  world->find(mover).body().setVelocity({8, 0, 0});
  world->find("Truck").body().setVelocity({8, 0, 0});
  if (std::string(mover) != "Truck") world->find("Truck").body().setVelocity({0.5f, 0, 0});
  return world;
}

RefuelStation& pumps(EngineWorld& world) { return *world.find("Pumps").script<RefuelStation>(); }
fuelbar& gauge(EngineWorld& world) {
  return *world.findByPath("/PlayView/Gauge").script<fuelbar>();
}

TEST(RefuelStationTest, DrivingInFillsTheTankAndTheGaugeAndTheNoteShowIt) {
  auto world = station(5);
  world->runSeconds(0.9f);  // at 8 m/s the front reaches the pumps after about half a second
  EXPECT_EQ(pumps(*world).fills(), 1);
  EXPECT_GT(gauge(*world).timer1, 29) << "full, less what burnt since";
  EXPECT_GT(world->findByPath("/PlayView/Gauge").image()->fillAmount, 0.95f)
      << "the gauge shows it";
  EXPECT_TRUE(world->find("Filled")) << "the note shows";
  world->runSeconds(2.5f);
  EXPECT_FALSE(world->find("Filled")) << "for a moment only";
  EXPECT_EQ(pumps(*world).fills(), 1) << "one fill per visit";
}

TEST(RefuelStationTest, OnlyThePlayersVehicleWithARunningGaugeIsFilled) {
  struct Case {
    const char* name;
    float fuel;
    const char* mover;
  };
  for (const Case c : {Case{"another car drives in", 5, "Other"},
                       Case{"the tank ran dry before the pumps", 0, "Truck"}}) {
    SCOPED_TRACE(c.name);
    auto world = station(c.fuel, c.mover);
    world->runSeconds(1.5f);
    EXPECT_EQ(pumps(*world).fills(), 0);
    EXPECT_FALSE(world->find("Filled"));
  }
}

}  // namespace
}  // namespace jr::test
