/*
 * Restarts a vehicle at its last reached marker and checks what a restart moves, stops, shows and
 * removes. The count n picks the marker, and both relo and rest place the truck there, with the
 * camera above it. They differ in their conditions: relo acts only at normal clock speed, while
 * rest works at any speed and also removes a fail screen. The static flag go asks for the same
 * restart from outside and is used up by the next frame. Each test builds its own mission and
 * changes the truck or the clock before calling.
 */
#include "mission/checkpoint.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// A mission with five markers, the vehicle moving somewhere else, both fail screens up and the
// two objects a restart shows.
std::unique_ptr<EngineWorld> mission(int reached) {
  // The raw strings need the json delimiter, because the names ending in (Clone) hold a bracket
  // followed by a quote, which would close a plain raw string early.
  const std::string scene =
      R"json({"objects": [
    {"name": "Truck", "position": [40, 2, 40], "rotation": [0, 10, 0],
     "body": {"mass": 3, "useGravity": false, "drag": 0.7}},
    {"name": "cam1", "position": [0, 60, 0], "rotation": [30, 0, 0]},
    {"name": "Markers", "children": [
      {"name": "A", "position": [1, 0, 0]},
      {"name": "B", "position": [2, 1, 0], "rotation": [0, 90, 0]},
      {"name": "C", "position": [3, 2, 5], "rotation": [0, 180, 0]},
      {"name": "D", "position": [4, 0, 0]},
      {"name": "E", "position": [5, 0, 0]}]},
    {"name": "Tex", "active": false},
    {"name": "Des", "active": false},
    {"name": "Counter", "text": {}},
    {"name": "Fail(1)(Clone)"},
    {"name": "Fail(2)(Clone)"},
    {"name": "Keeper", "scripts": [{"class": "checkpoint", "fields": {
      "cp": ["/Markers/A", "/Markers/B", "/Markers/C", "/Markers/D", "/Markers/E"],
      "n": )json" +
      std::to_string(reached) +
      R"json(, "ctext": "/Counter", "tex": "/Tex", "des": "/Des", "admob": 2}}]}
  ]})json";
  auto world = worldWithScene(scene);
  world->runFrame();
  SceneObject truck = world->find("Truck");
  // Set after the first frame, so the truck is still exactly at (40, 2, 40) when a test begins,
  // yet has motion for a restart to clear.
  truck.body().setVelocity({5, 0, 5});
  truck.body().setAngularVelocity({0, 1, 0});
  return world;
}

// Returns a reference into the world, so it must not be kept beyond it.
checkpoint& keeper(EngineWorld& world) { return *world.find("Keeper").script<checkpoint>(); }

void expectAtMarker(EngineWorld& world, const char* marker) {
  SceneObject truck = world.find("Truck");
  Pose spot = world.findByPath(std::string("/Markers/") + marker).pose();
  EXPECT_EQ(truck.pose().position(), spot.position());
  EXPECT_LT(angleBetween(truck.pose().rotation(), spot.rotation()), 0.01f);
  EXPECT_EQ(truck.body().velocity(), Vec3::zero());
  EXPECT_EQ(truck.body().angularVelocity(), Vec3::zero());
  // The scene gives 0.7, so 0 shows that the restart changed it.
  EXPECT_EQ(truck.body().drag(), 0);
  Vec3 p = spot.position();
  // Marker C at (3, 2, 5) puts the camera at (3, 17, 5).
  EXPECT_EQ(world.find("cam1").pose().position(), (Vec3{p.x, p.y + 15, p.z}));
  EXPECT_TRUE(world.findByPath("/Des").activeSelf());
}

TEST(checkpointTest, CounterShowsReachedOverMarkers) {
  auto world = mission(3);
  EXPECT_EQ(world->find("Counter").text()->text, "Checkpoints: 3/5");
}

TEST(checkpointTest, ReloPutsTheTruckOnTheLastMarkerOnlyAtNormalSpeed) {
  struct Case {
    float timeScale;
    bool acts;
  };
  // Slower, stopped and faster clocks are refused alike, and a refused call must leave the restart
  // counter alone too.
  for (Case c : {Case{1, true}, Case{0.0001f, false}, Case{0, false}, Case{1.5f, false}}) {
    SCOPED_TRACE(c.timeScale);
    auto world = mission(3);
    world->clock().setTimeScale(c.timeScale);
    keeper(*world).relo();
    if (c.acts) {
      expectAtMarker(*world, "C");
      EXPECT_TRUE(world->findByPath("/Tex").activeSelf());
      EXPECT_EQ(keeper(*world).admob, 1);
    } else {
      EXPECT_EQ(world->find("Truck").pose().position(), (Vec3{40, 2, 40}));
      EXPECT_EQ(world->find("Truck").body().drag(), 0.7f);
      EXPECT_FALSE(world->findByPath("/Tex").activeSelf());
      EXPECT_EQ(keeper(*world).admob, 0);
    }
  }
}

// The camera starts tilted by 30 degrees and marker C is turned by 180, so copying the marker's
// rotation would be noticed.
TEST(checkpointTest, CameraIsPlacedAboveTheTruckAndKeepsItsOwnRotation) {
  auto world = mission(3);
  Quat before = world->find("cam1").pose().rotation();
  keeper(*world).relo();
  EXPECT_EQ(world->find("cam1").pose().position(), (Vec3{3, 17, 5}));
  EXPECT_LT(angleBetween(world->find("cam1").pose().rotation(), before), 0.01f);
}

TEST(checkpointTest, RestFromAFailScreenRemovesTheScreenOfItsCount) {
  {
    // A count of 0 has no marker to go back to, yet the call still removes the first fail screen
    // and shows Tex. With a count of 2 it is the second screen that goes.
    auto world = mission(0);
    keeper(*world).rest();
    EXPECT_EQ(world->find("Truck").pose().position(), (Vec3{40, 2, 40}));
    EXPECT_EQ(world->find("Truck").body().drag(), 0.7f);
    EXPECT_EQ(world->find("cam1").pose().position(), (Vec3{0, 60, 0}));
    // The screens are looked up after a frame, so the test does not depend on the removal being
    // immediate.
    world->runFrame();
    EXPECT_FALSE(world->find("Fail(1)(Clone)"));
    EXPECT_TRUE(world->find("Fail(2)(Clone)"));
    EXPECT_TRUE(world->findByPath("/Tex").activeSelf());
    EXPECT_FALSE(world->findByPath("/Des").activeSelf()) << "no checkpoint reached: nothing moves";
  }
  {
    auto world = mission(2);
    keeper(*world).rest();
    expectAtMarker(*world, "B");
    world->runFrame();
    EXPECT_TRUE(world->find("Fail(1)(Clone)"));
    EXPECT_FALSE(world->find("Fail(2)(Clone)"));
  }
}

TEST(checkpointTest, RestWorksWhateverTheClockAndAgainWithoutAFailScreen) {
  auto world = mission(2);
  world->clock().setTimeScale(0);
  keeper(*world).rest();
  world->runFrame();
  expectAtMarker(*world, "B");
  // Moved away, so the second check cannot pass on the result of the first call. The screen for
  // this count is already gone by now, and the restart must work without it.
  world->find("Truck").pose().setPosition({9, 9, 9});
  keeper(*world).rest();
  expectAtMarker(*world, "B");
}

TEST(checkpointTest, StaticRequestRestartsAtTheStartOfTheNextFrameAndIsCleared) {
  auto world = mission(2);
  // The flag belongs to the class and outlives a world, so one left raised would restart the
  // vehicle in the next test.
  checkpoint::go = true;
  world->runFrame();
  EXPECT_FALSE(checkpoint::go);
  expectAtMarker(*world, "B");
  EXPECT_FALSE(world->find("Fail(2)(Clone)"));
  // A second frame with the truck elsewhere shows that the request is carried out once only.
  world->find("Truck").pose().setPosition({9, 9, 9});
  world->runFrame();
  EXPECT_EQ(world->find("Truck").pose().position(), (Vec3{9, 9, 9}));
}

TEST(checkpointTest, RestartCounterStartsAtZeroAndCyclesThroughTwo) {
  auto world = mission(1);
  EXPECT_EQ(keeper(*world).admob, 0) << "the scene's 2 is reset before the first frame";
  // Two full rounds, so the step from 2 back to 0 is seen twice.
  const int expected[] = {1, 2, 0, 1, 2, 0};
  for (int value : expected) {
    keeper(*world).relo();
    EXPECT_EQ(keeper(*world).admob, value);
  }
}

TEST(checkpointTest, CountBeyondTheMarkersGoesBackToTheLastOne) {
  // The counter prints the count as it is, 7 of 5, while the restart limits it to the fifth marker
  // instead of reading past the list.
  auto world = mission(7);
  EXPECT_EQ(world->find("Counter").text()->text, "Checkpoints: 7/5");
  keeper(*world).relo();
  expectAtMarker(*world, "E");
}

TEST(checkpointTest, RestartButtonsReachTheKeeperByOperationName) {
  // There is no camera, counter, Tex or fail screen here, so the restart must also cope without
  // them. The button knows the keeper only by path, class and operation name, so renaming relo in
  // the script's table would break it.
  auto world = worldWithScene(R"({"objects": [
    {"name": "Truck", "body": {"useGravity": false}},
    {"name": "Spot", "position": [7, 0, 0]},
    {"name": "Keeper", "scripts": [{"class": "checkpoint", "fields": {"cp": ["/Spot"], "n": 1}}]},
    {"name": "Again", "button": {"onClick": [
      {"target": "/Keeper", "script": "checkpoint", "operation": "relo"}]}}
  ]})");
  world->runFrame();
  world->click(world->find("Again"));
  EXPECT_EQ(world->find("Truck").pose().position(), (Vec3{7, 0, 0}));
}

}  // namespace
}  // namespace jr::test
