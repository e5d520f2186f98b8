/*
 * Sends a body through three gate triggers and reads how many the shared keeper has counted. A
 * gate counts when its order equals the keeper's n, which then goes up by one, so gates met out of
 * turn add nothing.
 */
#include "mission/CheckpointGate.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// A vehicle sliding along +x at 10 m/s through three gate triggers at x = 5, 10 and 15, whose
// orders are given left to right; a loose crate slides along beside it.
std::unique_ptr<EngineWorld> route(int o5, int o10, int o15, const char* mover = "Truck") {
  std::string gates;
  const int orders[] = {o5, o10, o15};
  for (int i = 0; i < 3; ++i) {
    if (i) gates += ",";
    gates += R"({"name": "G)" + std::to_string(i) + R"(", "position": [)" +
             std::to_string(5 * (i + 1)) +
             R"(, 1, 0], "colliders": [{"shape": "box", "size": [0.5, 4, 8], "isTrigger": true}],
      "scripts": [{"class": "CheckpointGate", "fields": {"keeper": "/Keeper", "order": )" +
             std::to_string(orders[i]) + "}}]}";
  }
  // The truck's body is on the parent and its collider on a child, so a gate must recognise the
  // vehicle from the child's collider.
  std::string scene = R"({"objects": [
    {"name": "Truck", "position": [0, 1, 0], "body": {"useGravity": false},
     "children": [{"name": "Hull", "colliders": [{"shape": "box", "size": [2, 1, 1]}]}]},
    {"name": "Crate", "position": [0, 1, 3], "body": {"useGravity": false},
     "colliders": [{"shape": "box", "size": [1, 1, 1]}]},
    {"name": "Keeper", "scripts": [{"class": "checkpoint",
      "fields": {"cp": ["/G0", "/G1", "/G2"]}}]},
    )" + gates + "]}";
  auto world = worldWithScene(scene);
  world->runFrame();
  world->find(mover).body().setVelocity({10, 0, 0});
  return world;
}

int reached(EngineWorld& world) { return world.find("Keeper").script<checkpoint>()->n; }

TEST(CheckpointGateTest, CountsOnlyGatesPassedInRouteOrder) {
  struct Case {
    int o5, o10, o15;
    int expected;
  };
  // With orders 1, 0, 2 the first gate finds n = 0 and is ignored, the second matches and makes n
  // 1, and the third wants 2, so the result is 1.
  for (Case c :
       {Case{0, 1, 2, 3}, Case{1, 0, 2, 1}, Case{0, 2, 1, 2}, Case{2, 1, 0, 1}, Case{1, 2, 3, 0}}) {
    SCOPED_TRACE(std::to_string(c.o5) + std::to_string(c.o10) + std::to_string(c.o15));
    auto world = route(c.o5, c.o10, c.o15);
    world->runFrames(150);
    EXPECT_GT(world->find("Truck").pose().position().x, 20);
    EXPECT_EQ(reached(*world), c.expected);
  }
}

TEST(CheckpointGateTest, APassedGateHidesAndCountsOnce) {
  auto world = route(0, 1, 2);
  // At 60 frames a second this is about 6.7 m, and the hull's front at 7.7 m is still short of the
  // gate at 10.
  world->runFrames(40);  // past x = 5 only
  EXPECT_EQ(reached(*world), 1);
  EXPECT_FALSE(world->findByPath("/G0").activeSelf());
  EXPECT_TRUE(world->findByPath("/G1").activeSelf());
  // Back through the first gate: nothing more is counted.
  SceneObject truck = world->find("Truck");
  truck.pose().setPosition({0, 1, 0});
  // Passing hid the gate, so it is shown again by hand. Its order 0 no longer equals n = 1, which
  // keeps the count unchanged.
  world->findByPath("/G0").setActive(true);
  world->runFrames(40);
  EXPECT_EQ(reached(*world), 1);
}

// The crate slides at z = 3 and the gates reach 4 m to either side, so it does enter them.
TEST(CheckpointGateTest, OtherBodiesDoNotCount) {
  auto world = route(0, 1, 2, "Crate");
  world->runFrames(150);
  EXPECT_GT(world->find("Crate").pose().position().x, 20);
  EXPECT_EQ(reached(*world), 0);
}

TEST(CheckpointGateTest, AGateWithoutKeeperWarns) {
  auto world = worldWithScene(R"({"objects": [{"name": "Lonely",
    "scripts": [{"class": "CheckpointGate"}]}]})");
  world->runFrame();
  EXPECT_TRUE(world->log().contains("\"Lonely\": no checkpoint keeper set"));
}

}  // namespace
}  // namespace jr::test
