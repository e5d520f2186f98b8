// The look-at camera, the side camera and the car's re-rotation marker.
#include <gtest/gtest.h>

#include "cameras/CarRerotation.h"
#include "cameras/cameracar.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// Runs three small scripts in JSON worlds and checks the poses and measurements they leave after
// whole frames. Each test builds a fresh world per case, steps it and reads the objects back by
// path, so nothing carries over between cases. One test leaves the target out and expects an
// unmoved heading and an empty log.
TEST(cameracarTest, TurnsTowardsTheTargetSmoothlyOrAtOnce) {
  struct Case {
    bool smooth;
    float degreesLeft;  // between the camera's forward and the target after one frame
  };
  // The target lies 90° to the right; smooth turns frame time × 6 of the way: 1/10 at 60 fps.
  for (Case c : {Case{true, 81}, Case{false, 0}}) {
    SCOPED_TRACE(c.smooth);
    auto world = worldWithScene(std::string(R"({"objects": [
      {"name": "Target", "position": [10, 0, 0]},
      {"name": "Cam", "body": {"useGravity": false},
       "scripts": [{"class": "cameracar", "fields": {"target": "/Target", "smooth": )") +
                                (c.smooth ? "true" : "false") + "}}]}]}");
    world->runFrame();
    Pose cam = world->findByPath("/Cam").pose();
    EXPECT_NEAR(angleBetween(cam.forward(), Vec3{1, 0, 0}), c.degreesLeft, 0.1f);
    // The scene's body asks for no freezing, so the script itself must have locked all three axes,
    // with smoothing or without.
    EXPECT_EQ(world->findByPath("/Cam").body().frozenRotation(),
              (FrozenRotation{true, true, true}));
  }
}

TEST(cameracarTest, WithoutATargetDoesNothingAndSaysNothing) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "Cam", "rotation": [0, 30, 0], "scripts": [{"class": "cameracar"}]}]})");
  world->runFrames(3);
  EXPECT_NEAR(world->findByPath("/Cam").pose().eulerAngles().y, 30, 1e-3f);
  EXPECT_TRUE(world->log().lines().empty());
}

TEST(SideCameraTest, KeepsTheWorldOffsetWhateverWayTheTargetFaces) {
  for (float heading : {0.0f, 90.0f, 225.0f}) {
    SCOPED_TRACE(heading);
    auto world = worldWithScene(R"({"objects": [
      {"name": "Car", "position": [3, 1, -4], "rotation": [0, )" +
                                std::to_string(heading) +
                                R"(, 0]},
      {"name": "Cam", "rotation": [10, 20, 0],
       "scripts": [{"class": "SideCamera", "fields": {"target": "/Car"}}]}]})");
    world->runFrame();
    Pose cam = world->findByPath("/Cam").pose();
    // The car stands at x 3 and the camera keeps 70 along the world's x axis, giving 73. An offset
    // that turned with the car would, at heading 90, put the camera on the z axis side instead.
    EXPECT_NEAR(cam.position().x, 73, 1e-4f);
    EXPECT_NEAR(cam.position().y, 1, 1e-4f);
    EXPECT_NEAR(cam.position().z, -4, 1e-4f);
    EXPECT_NEAR(cam.eulerAngles().x, 10, 1e-3f);  // never turned
    EXPECT_NEAR(cam.eulerAngles().y, 20, 1e-3f);
  }
}

TEST(CarRerotationTest, MeasuresEveryFrameAndTurnsTheCarOnlyWhenAsked) {
  for (bool look : {false, true}) {
    SCOPED_TRACE(look);
    auto world = worldWithScene(std::string(R"({"objects": [
      {"name": "Car", "position": [0, 0, 0]},
      {"name": "Marker", "position": [-6, 0, 8],
       "scripts": [{"class": "CarRerotation", "fields": {"PlayerCar": "/Car", "look": )") +
                                (look ? "true" : "false") + "}}]}]}");
    world->runFrame();
    auto* marker = world->findByPath("/Marker").script<CarRerotation>();
    // From (-6, 0, 8) to the origin is the square root of 36 + 64, so 10.
    EXPECT_FLOAT_EQ(marker->distance, 10);
    Vec3 forward = world->findByPath("/Car").pose().forward();
    if (look) {
      // The car now faces the marker: (-6, 0, 8) divided by its length 10.
      EXPECT_NEAR(forward.x, -0.6f, 1e-4f);
      EXPECT_NEAR(forward.z, 0.8f, 1e-4f);
    } else {
      EXPECT_NEAR(forward.z, 1, 1e-6f);
    }
    // This leaves only the 8 along z, so a distance measured once and kept would still read 10.
    world->findByPath("/Car").pose().setPosition({-6, 0, 0});
    world->runFrame();
    EXPECT_FLOAT_EQ(marker->distance, 8);
  }
}

}  // namespace
}  // namespace jr::test
