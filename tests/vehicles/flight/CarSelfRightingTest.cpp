#include <gtest/gtest.h>

#include "tests/vehicles/flight/FlyingCarFixture.h"

namespace jr::test {
namespace {

class CarSelfRightingTest : public FlyingCarFixture {};

TEST_F(CarSelfRightingTest, OverturnedCarIsRightedOnlyInDriveMode) {
  FlyingCarScene scene;
  scene.carName = "_FlyCar";
  scene.carPosition = {0, 1.5f, 0};
  scene.carRotation = {0, 30, 180};  // on its roof, heading 30°
  scene.throttle = 0;                // jets idle, so it lies still
  load(scene);
  runFrames(250);  // five seconds on the roof, more than waitTime
  ASSERT_LT(carObject().pose().up().y, -0.9f);
  EXPECT_LT(carObject().pose().up().y, -0.9f) << "never righted with the wings open";

  carObject().setName("_Car");
  const Vec3 forward = carObject().pose().forward();
  const float heightBefore = carObject().pose().position().y;
  runFrames(1);
  // Idle since the start, so the wait is long over: righted on the next frame.
  EXPECT_GT(carObject().pose().up().y, 0.99f);
  EXPECT_GT(carObject().pose().position().y, heightBefore + 0.5f);
  const Vec3 heading = carObject().pose().forward();
  EXPECT_GT(
      dot(Vec3{heading.x, 0, heading.z}.normalized(), Vec3{forward.x, 0, forward.z}.normalized()),
      0.99f)
      << "heading kept";
}

TEST_F(CarSelfRightingTest, DriveModeWaitsTheWaitTimeBeforeRighting) {
  load();
  runFrames(10);
  carObject().pose().setRotation(Quat::fromEuler(0, 0, 180));
  carObject().pose().setPosition({0, 1.5f, 0});
  runFrames(100);  // two seconds: still waiting
  EXPECT_LT(carObject().pose().up().y, 0);
  runFrames(75);  // past three seconds upside down
  EXPECT_GT(carObject().pose().up().y, 0.9f);
}

TEST_F(CarSelfRightingTest, ManualResetLiftsAndLevelsOnlyWhenSlow) {
  load();
  carObject().pose().setRotation(Quat::fromEuler(20, 45, 10));
  body().setVelocity({0, 0, 5});  // at or above maxspeed 3: nothing
  righting().resetbut();
  EXPECT_TRUE(righting().can);

  body().setVelocity({0, 0, 1});
  const Vec3 before = carObject().pose().position();
  const float heading = carObject().pose().localEulerAngles().y;
  righting().reset = true;  // the same through the flag
  beginFrame(0.02f);
  righting().onFrame();
  EXPECT_FALSE(righting().reset);
  EXPECT_FALSE(righting().can);
  const Vec3 after = carObject().pose().position();
  EXPECT_NEAR(after.y, before.y + 2, 1e-4f);
  EXPECT_NEAR(after.z, before.z + 1, 1e-4f);
  const Vec3 e = carObject().pose().localEulerAngles();
  EXPECT_NEAR(e.x, 0, 1e-3f);
  EXPECT_NEAR(e.z, 0, 1e-3f);
  EXPECT_NEAR(e.y, heading, 1e-3f);

  righting().resetbut();  // during the pause: nothing
  EXPECT_NEAR(carObject().pose().position().y, after.y, 1e-4f);
  world().runSeconds(2.1f);  // retime 2
  EXPECT_TRUE(righting().can);
}

}  // namespace
}  // namespace jr::test
