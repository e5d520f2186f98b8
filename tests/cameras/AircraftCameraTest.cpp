// The aircraft camera: its height over the bank angle, the lag limit with its 1 % tolerance,
// and the strict timeout of a blocked line, cast through the physics world.
#include "cameras/AircraftCamera.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// A target at the origin facing +z and a camera at `camera`; `fields` add to the camera's.
/// A far look-at point keeps the camera's own pitch, and so the height, out of the way.
std::unique_ptr<EngineWorld> aircraftScene(Vec3 camera, const std::string& fields = "",
                                           const std::string& extraObjects = "",
                                           const std::string& targetRotation = "[0, 0, 0]") {
  std::string cam = "[" + std::to_string(camera.x) + ", " + std::to_string(camera.y) + ", " +
                    std::to_string(camera.z) + "]";
  return worldWithScene(R"({"objects": [
    {"name": "Plane", "rotation": )" +
                        targetRotation + R"(,
     "colliders": [{"shape": "sphere", "radius": 1.5}]},
    {"name": "Cam", "position": )" +
                        cam + R"(,
     "scripts": [{"class": "AircraftCamera",
                  "fields": {"target": "/Plane", "lookAtDistance": 1000000)" +
                        fields + R"(}}]})" + extraObjects + "]}");
}

Vec3 camPosition(EngineWorld& world) { return world.findByPath("/Cam").pose().position(); }

TEST(AircraftCameraTest, HeightShrinksWithTheAngleBetweenTheUps) {
  struct Case {
    float roll;    // degrees the target is rolled about its forward axis
    float height;  // expected height above the target along its up
  };
  for (Case c : {Case{0, 7}, Case{45, 3.5f}, Case{89, 7.0f / 90}, Case{90, 0}, Case{135, 0}}) {
    SCOPED_TRACE(c.roll);
    // The camera's up stays put (no damping) and it jumps to its point at once (no limit).
    auto world = aircraftScene(
        {0, 7, -20}, R"(, "rotationDamping": 0, "pivotDamping": 1000, "maxPositionDiff": 0)", "",
        "[0, 0, " + std::to_string(c.roll) + "]");
    world->runFrame();
    Pose target = world->findByPath("/Plane").pose();
    expectNear(camPosition(*world), target.up() * c.height - target.forward() * 20);
  }
}

TEST(AircraftCameraTest, UpFollowsABankedTargetSoTheHeightComesBack) {
  auto world = aircraftScene({0, 7, -20}, R"(, "pivotDamping": 1000, "maxPositionDiff": 0)", "",
                             "[0, 0, 60]");
  world->runFrame();
  Pose target = world->findByPath("/Plane").pose();
  const float firstHeight = dot(camPosition(*world), target.up());
  EXPECT_LT(firstHeight, 7 * (1 - 55.0f / 90));  // the camera's up has barely turned
  world->runSeconds(6);
  EXPECT_NEAR(dot(camPosition(*world), target.up()), 7, 0.05f);
  EXPECT_NEAR(dot(world->findByPath("/Cam").pose().up(), target.up()), 1, 1e-3f);
}

TEST(AircraftCameraTest, LagBeyondOnePercentOverTheLimitIsCutToTheLimit) {
  const Vec3 desired{0, 7, -20};
  struct Case {
    const char* what;
    std::string fields;
    float lag;    // metres behind the desired point before the frame
    float after;  // metres behind it after one frame of 1/60 s
  };
  const float ease = 1 - 2.0f / 60;  // pivotDamping 2 for one frame
  const Case cases[] = {
      {"20 behind is pulled to the limit", "", 20, 7},
      {"7.1 is over the tolerance", "", 7.1f, 7},
      {"7.05 is within 1 %: eases in", "", 7.05f, 7.05f * ease},
      {"within the limit eases in", "", 3, 3 * ease},
      {"a limit of 0 is none", R"(, "maxPositionDiff": 0)", 20, 20 * ease},
      {"a negative limit is none", R"(, "maxPositionDiff": -1)", 20, 20 * ease},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto world = aircraftScene(desired - Vec3{0, 0, c.lag}, c.fields);
    world->runFrame();
    expectNear(camPosition(*world), desired - Vec3{0, 0, c.after}, 2e-3f);
  }
}

// A wall across the line from the target to the camera's point (0, 7, -20): the line enters
// it at z = -9, at (0, 3.15, -9).
constexpr const char* kWall = R"(, {"name": "Wall", "position": [0, 3.5, -10],
   "colliders": [{"shape": "box", "size": [10, 2, 2]}]})";

TEST(AircraftCameraTest, BlockedForExactlyTheTimeoutKeepsTheNormalFollow) {
  auto world = aircraftScene({0, 7, -20}, "", kWall);
  world->setFrameTime(0.0625f);  // 8 frames are exactly 0.5 s
  auto* camera = world->findByPath("/Cam").script<AircraftCamera>();
  world->runFrames(8);
  EXPECT_FLOAT_EQ(camera->blockedSeconds(), 0.5f);
  expectNear(camPosition(*world), {0, 7, -20}, 1e-3f);
  const Vec3 before = camPosition(*world);
  world->runFrame();  // now blocked for longer than 0.5 s: towards the wall at 2 × 5 × dt
  const Vec3 blockPoint{0, 3.15f, -9};
  expectNear(camPosition(*world), Lerp(before, blockPoint, 10 * 0.0625f), 2e-3f);
  world->runSeconds(2);
  expectNear(camPosition(*world), blockPoint, 2e-3f);
}

TEST(AircraftCameraTest, OneClearFrameStartsTheTimeoutAgain) {
  auto world = aircraftScene({0, 7, -20}, "", kWall);
  world->setFrameTime(0.0625f);
  auto* camera = world->findByPath("/Cam").script<AircraftCamera>();
  SceneObject wall = world->findByPath("/Wall");
  world->runFrames(7);
  wall.setActive(false);
  world->runFrame();
  EXPECT_EQ(camera->blockedSeconds(), 0);
  wall.setActive(true);
  world->runFrames(8);
  expectNear(camPosition(*world), {0, 7, -20}, 1e-3f);
}

TEST(AircraftCameraTest, TheTargetsOwnCollidersAndTriggersAreNoObstacle) {
  // The line starts inside the plane's own sphere and crosses a trigger volume.
  const std::string trigger = R"(, {"name": "Gate", "position": [0, 3.5, -10],
     "colliders": [{"shape": "box", "size": [10, 2, 2], "isTrigger": true}]},
    {"name": "Wing", "position": [0, 0.5, -1], "colliders": [{"shape": "box"}]})";
  auto world = aircraftScene({0, 7, -20}, "", trigger);
  // A wing of the plane: a child collider, behind it on the line.
  world->findByPath("/Wing").setParent(world->findByPath("/Plane"), true);
  world->setFrameTime(0.0625f);
  world->runFrames(20);
  EXPECT_EQ(world->findByPath("/Cam").script<AircraftCamera>()->blockedSeconds(), 0);
  expectNear(camPosition(*world), {0, 7, -20}, 1e-3f);
}

TEST(AircraftCameraTest, PlacedBehindTheTargetItIsAtRestThere) {
  // Far from its point and with a blocked count running: the place is the full height above
  // and the distance behind along the target's axes, the count starts again, and the next
  // frame, with the default damping and lag limit, leaves the camera where it is.
  auto world = aircraftScene({300, -40, 90}, R"(, "hitTime": 0.4)", "", "[10, 120, 0]");
  auto* camera = world->findByPath("/Cam").script<AircraftCamera>();
  ASSERT_EQ(camera->blockedSeconds(), 0.4f);
  camera->placeBehindTarget();
  Pose target = world->findByPath("/Plane").pose();
  const Vec3 place = target.up() * 7 - target.forward() * 20;
  expectNear(camPosition(*world), place);
  EXPECT_EQ(camera->blockedSeconds(), 0);
  EXPECT_LT(angleBetween(world->findByPath("/Cam").pose().up(), target.up()), 0.5f);
  world->runFrame();
  expectNear(camPosition(*world), place, 1e-2f);
}

TEST(AircraftCameraTest, WithoutATargetNothingMoves) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "Cam", "position": [1, 2, 3], "scripts": [{"class": "AircraftCamera"}]}]})");
  world->runFrames(5);
  expectNear(camPosition(*world), {1, 2, 3});
  EXPECT_TRUE(world->log().lines().empty());
}

}  // namespace
}  // namespace jr::test
