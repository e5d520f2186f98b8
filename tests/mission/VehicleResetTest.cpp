/*
 * Calls resetVehicle directly on partly filled targets and checks that each reference is handled
 * on its own, so a missing one does not stop the rest. A reset moves the car to the respawn pose
 * if there is one, stops its motion, puts out the turbines, folds the wings and raises the two
 * static flags of unaccel. Those flags are shared by the whole process, so a test must set them to
 * a known state before relying on them.
 */
#include "mission/VehicleReset.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"
#include "vehicles/flight/turbines.h"
#include "vehicles/flight/unaccel.h"
#include "vehicles/flight/wingsanim.h"

namespace jr::test {
namespace {

TEST(VehicleResetTest, MissingReferencesAreSkippedAndTheRestIsReset) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "Car", "position": [4, 4, 4], "body": {"mass": 2, "useGravity": false}},
    {"name": "Spot", "position": [0, 1, 2]},
    {"name": "Jets", "scripts": [{"class": "turbines", "fields": {"fire": true, "col": 0.4}}]},
    {"name": "PlainWings", "scale": [3, 3, 3]}
  ]})");
  world->findByPath("/Car").body().setVelocity({1, 2, 3});
  // Lowered first, so that finding them raised afterwards can only come from the reset.
  unaccel::uncar = unaccel::unfly = false;

  VehicleResetTargets targets;
  targets.positioncar = world->findByPath("/Spot").pose();
  targets.car = world->findByPath("/Car");
  targets.wings = world->findByPath("/PlainWings");
  targets.turbines = world->findByPath("/Jets");
  resetVehicle(targets);

  EXPECT_TRUE(unaccel::uncar && unaccel::unfly);
  EXPECT_EQ(world->findByPath("/Car").pose().position(), (Vec3{0, 1, 2}));
  EXPECT_EQ(world->findByPath("/Car").body().velocity(), Vec3::zero());
  EXPECT_FALSE(world->findByPath("/Jets").script<turbines>()->fire);
  // Folding sets the z scale to 0 and keeps x and y.
  EXPECT_EQ(world->findByPath("/PlainWings").pose().localScale(), (Vec3{3, 3, 0}))
      << "wings without their script are still folded";
}

TEST(VehicleResetTest, CarWithoutARespawnPoseKeepsItsPlaceButStops) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "Car", "position": [4, 4, 4], "body": {"mass": 2, "useGravity": false}}]})");
  // No positioncar is given below, so the spin must be cleared even though there is nowhere to
  // move the car.
  world->findByPath("/Car").body().setAngularVelocity({0, 2, 0});
  VehicleResetTargets targets;
  targets.car = world->findByPath("/Car");
  resetVehicle(targets);
  EXPECT_EQ(world->findByPath("/Car").pose().position(), (Vec3{4, 4, 4}));
  EXPECT_EQ(world->findByPath("/Car").body().angularVelocity(), Vec3::zero());
}

TEST(unaccelTest, FlagsAreLoweredWhenTheScriptIsCreatedAndUnoRaisesBoth) {
  // The object starts inactive, which puts off the script's creation. The static uno works before
  // that, and the activation below then lowers the flags at once, without a frame.
  auto world = worldWithScene(
      R"({"objects": [{"name": "Flags", "active": false, "scripts": [{"class": "unaccel"}]}]})");
  unaccel::uno();
  EXPECT_TRUE(unaccel::uncar);
  EXPECT_TRUE(unaccel::unfly);
  world->findByPath("/Flags").setActive(true);
  EXPECT_FALSE(unaccel::uncar);
  EXPECT_FALSE(unaccel::unfly);
}

}  // namespace
}  // namespace jr::test
