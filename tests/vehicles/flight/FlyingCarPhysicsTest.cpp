// The flying car in the real physics: what only shows in motion.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/vehicles/flight/FlyingCarFixture.h"

namespace jr::test {
namespace {

class FlyingCarPhysicsTest : public FlyingCarFixture {};

TEST_F(FlyingCarPhysicsTest, LeavesTheGroundOnlyWithWingsOpenAndEnoughSpeed) {
  struct Case {
    const char* what;
    const char* name;  // the mode
    int gasFrames;     // at 50 frames per second
    bool leavesGround;
  };
  const Case cases[] = {
      {"driving flat out stays on the road", "_Car", 600, false},
      {"wings open but slow stays on the road", "_FlyCar", 100, false},
      {"wings open and fast takes off", "_FlyCar", 600, true},
  };
  for (const Case& c : cases) {
    FlyingCarScene scene;
    scene.carName = c.name;
    scene.spring = 20000;  // soft enough to rise on its springs as the lift grows
    load(scene);
    runFrames(50);  // settle on the springs
    const float restHeight = carObject().pose().position().y;
    // The ground flag drops once the springs have let the car rise 5 cm.
    groundRay_ = restHeight + 0.05f;
    float highest = restHeight, fastest = 0;
    pedals().accel();
    for (int i = 0; i < 600; ++i) {
      if (i == c.gasFrames) pedals().deaccel();
      runFrames(1);
      highest = std::max(highest, carObject().pose().position().y);
      fastest = std::max(fastest, drive().CurrentSpeed);
    }
    EXPECT_GT(fastest, 5) << c.what << ": under way";
    if (c.leavesGround) {
      EXPECT_GT(highest, restHeight + 5) << c.what << " (fastest " << fastest << ")";
    } else {
      EXPECT_LT(highest, restHeight + 0.3f) << c.what << " (fastest " << fastest << ")";
    }
  }
}

}  // namespace
}  // namespace jr::test
