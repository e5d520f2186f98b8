/*
 * Sets input axes, lets a 100 kg car move under the physics engine and compares the motion with
 * what force and mass predict. The script copies the axes into its fields each frame, and these
 * then act as thrust and turning, on the ground or in flight depending on isfly. Motion on the
 * ground gets wide margins because friction takes a share.
 */
#include "vehicles/flight/carou.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// A 100 kg box car on a flat ground slab, nose along +z.
std::unique_ptr<EngineWorld> carouWorld(bool fly, float up = 0, float height = 0.5f) {
  // The slab's top is at y = 0 and the car's box is 1 high, so the default height of 0.5 sets it
  // down without a drop.
  Json scene = {
      {"objects",
       {{{"name", "Ground"},
         {"position", {0, -0.5, 0}},
         {"colliders", {{{"shape", "box"}, {"size", {200, 1, 200}}}}}},
        {{"name", "Car"},
         {"position", {0, height, 0}},
         {"body", {{"mass", 100}, {"angularDrag", 0}}},
         {"colliders", {{{"shape", "box"}, {"size", {1, 1, 2}}}}},
         {"scripts",
          {{{"class", "carou"}, {"fields", {{"isfly", fly}, {"speed", 2000}, {"up", up}}}}}}}}}};
  return worldWithScene(scene.dump());
}

TEST(carouTest, ReadsItsFourProjectAxesEveryFrame) {
  auto world = carouWorld(false);
  Input& input = world->input();
  input.setAxis("yy", 0.5f);
  input.setAxis("xx", -0.25f);
  input.setAxis("Vertical", 0.75f);
  input.setAxis("Horizontal", 0.4f);
  world->runFrame();
  auto* car = world->find("Car").script<carou>();
  EXPECT_FLOAT_EQ(car->forward, 0.5f);
  EXPECT_FLOAT_EQ(car->right, -0.25f);
  EXPECT_FLOAT_EQ(car->yaw, 0.75f);
  EXPECT_FLOAT_EQ(car->pitch, -0.4f);
  EXPECT_EQ(car->selfrigid.ref(), world->find("Car").ref());
}

TEST(carouTest, DrivesAlongItsNoseAndTurnsAboutWorldUpAtTheSteeringRate) {
  auto world = carouWorld(false);
  world->runSeconds(0.5f);  // settle on the ground
  world->input().setAxis("yy", 1);
  world->runSeconds(1);
  SceneObject car = world->find("Car");
  EXPECT_GT(car.pose().position().z, 2);
  EXPECT_NEAR(car.pose().position().y, 0.5f, 0.05f);

  world->input().setAxis("xx", 0.5f);
  const float headingBefore = car.pose().eulerAngles().y;
  world->runSeconds(1);
  float turned = car.pose().eulerAngles().y - headingBefore;
  // Heading runs from 0 to 360, so a turn past the top reads negative: 10 - 350 = -340, and adding
  // 360 gives 20.
  if (turned < 0) turned += 360;
  // 0.5 rad/s for a second, less what the ground's friction takes within each step.
  EXPECT_NEAR(turned, 0.5f * kRadToDeg, 5);
  EXPECT_NEAR(car.pose().position().y, 0.5f, 0.05f);
}

TEST(carouTest, FliesWithGravityCancelledClimbingAtItsExtraLift) {
  struct Case {
    float up;
    float climbAfterOneSecond;  // metres: ½ · up · t²
  };
  // The start at height 5 keeps the car off the ground. With up at 2 it climbs ½ × 2 × 1² = 1 m,
  // so up acts as an acceleration and not as a force shared out over the mass.
  const Case cases[] = {{0, 0}, {2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.up);
    auto world = carouWorld(true, c.up, 5);
    world->input().setAxis("yy", 1);
    world->runSeconds(1);
    SceneObject car = world->find("Car");
    EXPECT_NEAR(car.pose().position().y, 5 + c.climbAfterOneSecond, 0.1f);
    // 2000 N on 100 kg for a second.
    EXPECT_NEAR(car.body().velocity().z, 20, 0.5f);
  }
}

// The value in yaw turns the car about x and the one in pitch, the negated Horizontal axis, about
// z. Three different sizes make a swapped pair show up. Two frames give the axes time to get
// through a physics step.
TEST(carouTest, InFlightTheSpinIsSetFromPitchYawAndSteering) {
  auto world = carouWorld(true, 0, 5);
  world->input().setAxis("Vertical", 0.3f);
  world->input().setAxis("xx", -0.2f);
  world->input().setAxis("Horizontal", 0.1f);
  world->runFrame();
  world->runFrame();
  Vec3 spin = world->find("Car").body().angularVelocity();
  EXPECT_NEAR(spin.x, 0.3f, 1e-3f);
  EXPECT_NEAR(spin.y, -0.2f, 1e-3f);
  EXPECT_NEAR(spin.z, -0.1f, 1e-3f);
}

}  // namespace
}  // namespace jr::test
