/*
 * Tests a script that drives another object's body: a lift that cancels gravity and adds a climb
 * acceleration, and a push along the script object's own forward axis. Each test builds the same
 * drone scene with different settings, runs one second and reads the body's velocity, so the
 * expected speeds equal the accelerations in number. The script's velocity and angular fields are
 * checked against the body as well.
 */
#include "vehicles/flight/rigidbodystats.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// A 50 kg drone whose nose points along +x, with the stats script on a separate object.
std::unique_ptr<EngineWorld> droneWorld(bool moveup, float speedup, float speedforward) {
  // A yaw of 90 degrees turns forward from +z to +x, so the push of the Stats object shows up in
  // velocity.x.
  Json scene = {{"objects",
                 {{{"name", "Drone"},
                   {"position", {0, 10, 0}},
                   {"rotation", {0, 90, 0}},
                   {"body", {{"mass", 50}}},
                   {"colliders", {{{"shape", "sphere"}, {"radius", 0.5}}}}},
                  {{"name", "Stats"},
                   {"rotation", {0, 90, 0}},
                   {"scripts",
                    {{{"class", "rigidbodystats"},
                      {"fields",
                       {{"selfrigidbody", "/Drone"},
                        {"moveup", moveup},
                        {"speedup", speedup},
                        {"speedforward", speedforward}}}}}}}}}};
  return worldWithScene(scene.dump());
}

TEST(rigidbodystatsTest, FloatsCancellingGravityAndClimbsAtTheLiftAcceleration) {
  struct Case {
    bool moveup;
    float speedup;
    float verticalSpeed;  // after one second
  };
  // With moveup on, the net acceleration is speedup itself: 0 hovers and 3 gives 3 m/s after a
  // second. With it off, speedup has no effect and the drone falls freely to -9.81 m/s.
  const Case cases[] = {{true, 0, 0}, {true, 3, 3}, {false, 3, -9.81f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.moveup << " " << c.speedup);
    auto world = droneWorld(c.moveup, c.speedup, 0);
    world->runSeconds(1);
    EXPECT_NEAR(world->find("Drone").body().velocity().y, c.verticalSpeed, 0.1f);
  }
}

TEST(rigidbodystatsTest, PushesAlongTheScriptObjectsForwardAndShowsTheVelocities) {
  auto world = droneWorld(true, 0, 100);  // 100 N on 50 kg: 2 m/s²
  world->find("Drone").body().setAngularVelocity({0, 0.5f, 0});
  world->runSeconds(1);
  auto* stats = world->find("Stats").script<rigidbodystats>();
  PhysicsBody drone = world->find("Drone").body();
  EXPECT_NEAR(drone.velocity().x, 2, 0.05f);
  EXPECT_NEAR(drone.velocity().z, 0, 1e-3f);
  // Exact equality is intended: the fields must hold the velocities the body has after the last
  // frame, not those of a step earlier.
  EXPECT_EQ(stats->velocity, drone.velocity());
  EXPECT_EQ(stats->angular, drone.angularVelocity());
  EXPECT_GT(stats->angular.y, 0.4f);
}

}  // namespace
}  // namespace jr::test
