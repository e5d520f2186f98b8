// The car rig: it leaves the car before the first frame, trails the car's position, and looks
// along the car's nose below the rotation threshold and along its velocity above it.
#include "cameras/CarCam.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "MainCam", "tag": "MainCamera", "camera": {}},
  {"name": "Car", "position": [0, 0, 0],
   "body": {"useGravity": false, "mass": 100, "angularDrag": 0},
   "colliders": [{"shape": "box", "size": [2, 1, 4]}],
   "children": [{"name": "Rig", "position": [0, 2, -6], "scripts": [{"class": "CarCam"}]}]}]})";

struct Rig {
  std::unique_ptr<EngineWorld> world = worldWithScene(kScene);
  SceneObject car() const { return world->findByPath("/Car"); }
  SceneObject rig() const { return world->findByPath("/Rig"); }
};

TEST(CarCamTest, DetachesFromTheCarAndTakesItsParts) {
  Rig r;
  auto* script = r.world->findByPath("/Car/Rig").script<CarCam>();
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->car, r.car().pose());
  EXPECT_TRUE(script->carPhysics);
  EXPECT_EQ(script->carCam, r.world->findByPath("/MainCam").pose());
  r.world->setFrameTime(0.02f);
  r.world->runFrame();
  ASSERT_TRUE(r.rig());  // a root object now
  EXPECT_FALSE(r.rig().parent());
  EXPECT_NEAR(r.rig().pose().position().z, -6 * (1 - 10 * 0.02f), 0.05f);  // kept its place
}

TEST(CarCamTest, LooksAlongTheNoseBelowTheThresholdAndAlongTheVelocityAbove) {
  struct Case {
    const char* what;
    float speed;  // along the car's nose (+z); negative is reversing
    float lookZ;  // z of the rig's forward after settling
  };
  for (Case c : {Case{"reversing slowly keeps looking forward", -0.9f, 1},
                 Case{"reversing at the threshold faces backwards", -1.0f, -1},
                 Case{"reversing fast faces backwards", -5, -1}, Case{"driving forward", 5, 1}}) {
    SCOPED_TRACE(c.what);
    Rig r;
    r.world->clock().setPhysicsStep(0.02f);
    r.world->setFrameTime(0.02f);
    r.world->runFrame();
    for (int i = 0; i < 20; ++i) {
      r.car().body().setVelocity({0, 0, c.speed});
      r.world->runFrame();
    }
    EXPECT_NEAR(r.rig().pose().forward().z, c.lookZ, 1e-3f);
  }
}

TEST(CarCamTest, KeepsTenPercentOfTheOldRotationPerStepWithTheDefaults) {
  Rig r;
  r.world->clock().setPhysicsStep(0.02f);
  r.world->setFrameTime(0.02f);
  r.world->runFrame();
  Pose rig = r.rig().pose();
  const Quat old = Quat::fromEuler(0, 90, 0);
  rig.setRotation(old);
  r.world->runFrame();  // a car at rest: look is along its nose, the identity
  EXPECT_LT(angleBetween(rig.rotation(), slerp(Quat::identity(), old, 5 * 0.02f)), 0.05f);
  EXPECT_NEAR(angleBetween(rig.rotation(), Quat::identity()), 9, 0.05f);
}

TEST(CarCamTest, TrailsTheCarsPositionAtTheStickinessRate) {
  Rig r;
  r.world->clock().setPhysicsStep(0.02f);
  r.world->setFrameTime(0.02f);
  r.world->runFrame();
  const Vec3 before = r.rig().pose().position();
  r.car().pose().setPosition({10, 0, 0});
  r.world->runFrame();
  const Vec3 expected = Lerp(before, Vec3{10, 0, 0}, 10 * 0.02f);
  EXPECT_NEAR(r.rig().pose().position().x, expected.x, 1e-3f);
  EXPECT_NEAR(r.rig().pose().position().z, expected.z, 1e-3f);
}

}  // namespace
}  // namespace jr::test
