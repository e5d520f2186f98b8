// The mission scenes from the asset files: each loads and runs, holds one vehicle and a route
// whose gates feed the HUD's checkpoint keeper, and ends at a finish for its own level.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "flow/MissionFinish.h"
#include "flow/MissionLevels.h"
#include "flow/tik.h"
#include "mission/CheckpointGate.h"
#include "tests/support/TestSupport.h"
#include "vehicles/car/CarControllerV2.h"
#include "vehicles/flight/HeliController.h"
#include "vehicles/flight/car_fly.h"

namespace jr::test {
namespace {

std::unique_ptr<EngineWorld> level(const std::string& name) { return worldAtGameScene(name); }

// Counts warnings as well as errors, since anything above Info qualifies. Each such line is also
// reported with its text, because the callers' comparison with 0 would show just a number.
int errors(EngineWorld& world) {
  int count = 0;
  for (const LogLine& line : world.log().lines())
    if (line.level != LogLevel::Info) {
      ADD_FAILURE() << line.text;
      ++count;
    }
  return count;
}

TEST(LevelAssetsTest, EveryMissionRunsWithItsRouteKeeperAndFinish) {
  std::map<std::string, int> missionsPerVehicle;
  std::set<std::string> layouts;
  for (int n = 1; n <= kMissionLevelCount; ++n) {
    SCOPED_TRACE(n);
    auto world = level(std::to_string(n));
    // Gives the scripts time to set up the counter and hide the later gates before either is
    // checked. Nobody drives, so the keeper must still be at 0.
    world->runFrames(30);
    EXPECT_EQ(errors(*world), 0);
    SceneObject truck = world->find("Truck");
    if (!truck) truck = world->find("_Car");
    ASSERT_TRUE(truck) << "one player vehicle";
    // Each comparison adds 0 or 1, so a sum of 1 means exactly one controller. The sorting below
    // relies on that, as whatever is neither road car nor helicopter is counted as a flying car.
    const int kinds = (truck.script<CarControllerV2>() != nullptr) +
                      (truck.script<HeliController>() != nullptr) +
                      (truck.script<car_fly>() != nullptr);
    EXPECT_EQ(kinds, 1);
    ++missionsPerVehicle[truck.script<CarControllerV2>()  ? "road car"
                         : truck.script<HeliController>() ? "helicopter"
                                                          : "flying car"];
    checkpoint* keeper = world->find("Hud").script<checkpoint>();
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->truck, truck);
    EXPECT_GE(keeper->cp.size(), 3u);
    EXPECT_EQ(keeper->n, 0);
    for (size_t i = 0; i < keeper->cp.size(); ++i) {
      auto* gate = keeper->cp[i].script<CheckpointGate>();
      ASSERT_NE(gate, nullptr);
      // A gate's own order has to match its index in the keeper's list, because the route is
      // followed by that index.
      EXPECT_EQ(gate->order, static_cast<int>(i));
      EXPECT_EQ(keeper->cp[i].activeSelf(), i == 0) << "only the next gate shows";
    }
    auto* finish = world->findByPath("/Finish").script<MissionFinish>();
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->level, n);
    EXPECT_EQ(world->find("Counter").text()->text,
              "Checkpoints: 0/" + std::to_string(keeper->cp.size()));
    // A route is told apart by where its last gate stands, cut to whole units: x = 12.7, z = -3.2
    // gives "12,-3".
    Vec3 last = keeper->cp.back().pose().position();
    layouts.insert(std::to_string(static_cast<int>(last.x)) + "," +
                   std::to_string(static_cast<int>(last.z)));
  }
  // The set drops repeats, so two missions ending at the same spot would leave it short of 20.
  EXPECT_EQ(layouts.size(), 20u) << "no two routes alike";
  for (const auto& [vehicle, missions] : missionsPerVehicle) EXPECT_GE(missions, 5) << vehicle;
  // A vehicle with no mission at all has no entry in the map, so the loop above could not notice
  // it; the size does.
  EXPECT_EQ(missionsPerVehicle.size(), 3u);
}

}  // namespace
}  // namespace jr::test

namespace jr::test {
namespace {

TEST(LevelAssetsTest, TheOpenMapRunsWithAllThreeVehicles) {
  auto world = level("explore");
  world->runFrames(30);
  EXPECT_EQ(errors(*world), 0);
  EXPECT_TRUE(world->find("Level explore"));
  int cars = 0, helicopters = 0, flyingCars = 0;
  // Counts by name and controller together, so an object that merely shares the name adds nothing.
  for (SceneObject o : world->findAll("Truck")) cars += o.script<CarControllerV2>() != nullptr;
  for (SceneObject o : world->findAll("Helicopter"))
    helicopters += o.script<HeliController>() != nullptr;
  // The flying car may go by any of three names, and the sum over them must still be one.
  for (const char* name : {"FlyingCar", "_Car", "_FlyCar"})
    for (SceneObject o : world->findAll(name)) flyingCars += o.script<car_fly>() != nullptr;
  EXPECT_EQ(cars, 1);
  EXPECT_EQ(helicopters, 1);
  EXPECT_EQ(flyingCars, 1);
}

}  // namespace
}  // namespace jr::test
