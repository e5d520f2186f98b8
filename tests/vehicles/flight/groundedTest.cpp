/*
 * Tests the ground probe on two kinds of car: a kinematic one held at a chosen height and tilt,
 * which shows where the reach ends, and a falling one, which shows the flag following real motion.
 * Each scene is built as JSON and loaded into a fresh world, and frames must run before the flag
 * is read. The result is read from the static grounded::groundeds and, in the held cases, also
 * from the probe's own gr.
 */
#include "vehicles/flight/grounded.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// A car body (1 m tall box around its origin, held still) with the probe, over a ground slab
// whose top is at y = 0; and off to the side, over no ground, a checkpoint-like trigger volume
// whose top is at y = 2.2.
std::unique_ptr<EngineWorld> probeWorld(Vec3 carPosition, Vec3 carRotation) {
  Json scene = {{"objects",
                 {{{"name", "Ground"},
                   {"position", {0, -0.5, 0}},
                   {"colliders", {{{"shape", "box"}, {"size", {40, 1, 40}}}}}},
                  {{"name", "Gate"},
                   {"position", {30, 1.7, 0}},
                   {"colliders", {{{"shape", "box"}, {"size", {10, 1, 10}}, {"isTrigger", true}}}}},
                  {{"name", "Car"},
                   {"position", {carPosition.x, carPosition.y, carPosition.z}},
                   {"rotation", {carRotation.x, carRotation.y, carRotation.z}},
                   {"body", {{"useGravity", false}, {"isKinematic", true}}},
                   {"colliders", {{{"shape", "box"}, {"size", {2, 1, 4}}}}},
                   {"scripts", {{{"class", "grounded"}, {"fields", {{"distToGround", 0.5}}}}}}}}}};
  return worldWithScene(scene.dump());
}

// With distToGround 0.5 the reach is 0.6 m from the car's origin, so 0.59 counts and 0.61 does
// not. Pitched by 30 degrees, the ray needs 0.5 / cos 30 = 0.577 m and still arrives. The gate's
// top is at 2.2, just 0.5 m under the last car, so that case fails if triggers count as ground;
// the slab ends at x = 20.
TEST(groundedTest, ReportsGroundWithinTheRestingDistanceAndATenthAlongTheCarsOwnDownAxis) {
  struct Case {
    const char* what;
    Vec3 position;
    Vec3 rotation;
    bool ground;
  };
  const Case cases[] = {
      {"resting", {0, 0.5f, 0}, {}, true},
      {"just within the margin", {0, 0.59f, 0}, {}, true},
      {"just past it", {0, 0.61f, 0}, {}, false},
      {"high in the air", {0, 20, 0}, {}, false},
      {"pitched 30 degrees, the slanted ray still reaches", {0, 0.5f, 0}, {30, 0, 0}, true},
      {"lying on its side", {0, 0.5f, 0}, {0, 0, 90}, false},
      {"upside down", {0, 0.5f, 0}, {0, 0, 180}, false},
      {"over a trigger volume, no ground below", {30, 2.7f, 0}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto world = probeWorld(c.position, c.rotation);
    world->runFrame();
    auto* probe = world->findByPath("/Car").script<grounded>();
    EXPECT_EQ(grounded::groundeds, c.ground);
    EXPECT_EQ(probe->gr, c.ground);
  }
}

TEST(groundedTest, FallingCarTouchesDownAndTakesOffAgain) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "Ground", "colliders": [{"shape": "plane"}]},
    {"name": "Car", "position": [0, 3, 0], "body": {"mass": 800},
     "colliders": [{"shape": "box", "size": [2, 1, 4]}],
     "scripts": [{"class": "grounded", "fields": {"distToGround": 0.5}}]}]})");
  world->runFrame();
  EXPECT_FALSE(grounded::groundeds);
  // The car's underside starts 2.5 m up and lands after about 0.7 s, which leaves the rest of the
  // 1.5 s for it to settle.
  world->runSeconds(1.5f);
  ASSERT_NEAR(world->find("Car").pose().position().y, 0.5f, 0.05f);
  EXPECT_TRUE(grounded::groundeds);
  world->find("Car").body().setVelocity({0, 8, 0});
  // At 8 m/s upwards the car gains about 2 m in 0.3 s, far beyond the 0.1 m margin.
  world->runSeconds(0.3f);
  EXPECT_FALSE(grounded::groundeds);
}

}  // namespace
}  // namespace jr::test
