#include "vehicles/flight/rotatapotata.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

TEST(rotatapotataTest, SpinsAboutTheTargetsAxesReplacingTheBodysOwnSpin) {
  // The target is rolled 90 degrees: its up is world -x and its right world +y.
  auto world = worldWithScene(R"({"objects": [
    {"name": "Axes", "rotation": [0, 0, 90]},
    {"name": "Top", "body": {"useGravity": false, "angularDrag": 0},
     "colliders": [{"shape": "sphere", "radius": 0.5}],
     "scripts": [{"class": "rotatapotata",
                  "fields": {"up": 0.5, "right": 2, "target": "/Axes"}}]}]})");
  PhysicsBody top = world->find("Top").body();
  top.setAngularVelocity({0, 0, 3});
  world->runFrames(3);
  Vec3 spin = top.angularVelocity();
  EXPECT_NEAR(spin.x, -2, 1e-4f);    // target up × right
  EXPECT_NEAR(spin.y, 0.5f, 1e-4f);  // target right × up
  EXPECT_NEAR(spin.z, 0, 1e-4f);
}

}  // namespace
}  // namespace jr::test
