// The body camera: the share of the way to its point behind and above the target that it
// covers per physics step, its turn towards the target, and the target's own axes.
#include "cameras/CameraFollow.h"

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

std::unique_ptr<EngineWorld> followScene(const std::string& targetRotation) {
  return worldWithScene(R"({"objects": [
    {"name": "Target", "position": [0, 0, 0], "rotation": )" +
                        targetRotation + R"(},
    {"name": "Cam", "position": [0, 10, -20],
     "scripts": [{"class": "CameraFollow", "fields": {"Target": "/Target"}}]}]})");
}

TEST(CameraFollowTest, CoversTheStepTimesStrengthShareOfTheWayEachPhysicsStep) {
  struct Case {
    float step;      // physics step length, seconds
    float fraction;  // of the way to the desired point per step
  };
  // Defaults: 25 per second for the position, 10 for the rotation; a share above 1 is clamped.
  for (Case c : {Case{0.02f, 0.5f}, Case{0.01f, 0.25f}, Case{0.05f, 1.0f}}) {
    SCOPED_TRACE(c.step);
    auto world = followScene("[0, 0, 0]");
    world->clock().setPhysicsStep(c.step);
    world->setFrameTime(c.step);
    world->runFrame();
    Pose cam = world->findByPath("/Cam").pose();
    const Vec3 start{0, 10, -20}, desired{0, 2.5f, -5};
    expectNear(cam.position(), Lerp(start, desired, c.fraction));
    const Quat look = Quat::lookRotation((Vec3{} - start).normalized());
    const Quat expected = nlerp(Quat::identity(), look, c.step * 10);
    EXPECT_LT(angleBetween(cam.rotation(), expected), 0.05f);
  }
}

TEST(CameraFollowTest, SettlesBehindAndAboveAlongTheTargetsOwnAxes) {
  // A target turned to face +x and rolled onto its side: "behind" is -x, "above" its up.
  auto world = followScene("[0, 90, 90]");
  world->clock().setPhysicsStep(0.02f);
  world->setFrameTime(0.02f);
  world->runFrames(60);
  Pose target = world->findByPath("/Target").pose();
  const Vec3 desired = target.position() - target.forward() * 5 + target.up() * 2.5f;
  expectNear(world->findByPath("/Cam").pose().position(), desired);
  EXPECT_TRUE(world->findByPath("/Cam").body().isKinematic());
  EXPECT_FALSE(world->findByPath("/Cam").body().useGravity());
}

TEST(CameraFollowTest, PlacedBehindTheTargetItIsAtRestThere) {
  // Turned to face +x and pitched up: the place is along the target's own axes, and the
  // camera faces the target; a physics step later it has not moved, as it is where it follows
  // from.
  auto world = followScene("[-20, 90, 0]");
  Pose target = world->findByPath("/Target").pose();
  auto* follow = world->findByPath("/Cam").script<CameraFollow>();
  follow->placeBehindTarget();
  Pose cam = world->findByPath("/Cam").pose();
  const Vec3 place = target.forward() * -5 + target.up() * 2.5f;
  expectNear(cam.position(), place);
  EXPECT_LT(angleBetween(cam.rotation(), Quat::lookRotation(-place.normalized())), 0.05f);
  world->runFrame();
  expectNear(cam.position(), place);
}

TEST(CameraFollowTest, WithoutATargetTheCameraStaysPut) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "Cam", "position": [1, 2, 3], "scripts": [{"class": "CameraFollow"}]}]})");
  world->runFrames(10);
  expectNear(world->findByPath("/Cam").pose().position(), {1, 2, 3});
  EXPECT_TRUE(world->log().lines().empty());
}

}  // namespace
}  // namespace jr::test
