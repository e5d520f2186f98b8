// The traffic of the real levels: each car drives its lane, beside the route, back and forth.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

/// Distance from `p` to the segment from `a` to `b`, across the ground.
float offLane(Vec3 p, Vec3 a, Vec3 b) {
  const Vec2 ab{b.x - a.x, b.z - a.z}, ap{p.x - a.x, p.z - a.z};
  const float t = std::clamp((ab.x * ap.x + ab.y * ap.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
  const float dx = ap.x - ab.x * t, dz = ap.y - ab.y * t;
  return std::sqrt(dx * dx + dz * dz);
}

TEST(TrafficLanesTest, EveryTrafficCarStaysOnItsLaneForAMinuteAndRunsItsLength) {
  constexpr float kLaneHalfWidth = 2.5f;  // metres either side of the lane's line
  int levels = 0;
  for (int n = 1; n <= 20; ++n) {
    WorldOptions options = quietOptions();
    options.assetsDir = JETROAD_ASSETS_DIR;
    EngineWorld world(options);
    world.log().setSink({});
    ASSERT_TRUE(world.startScene(std::to_string(n))) << world.lastLoadError();
    if (!world.find("Traffic0")) continue;
    SCOPED_TRACE("level " + std::to_string(n));
    ++levels;
    struct Car {
      SceneObject car;
      Vec3 a, b;  // the lane's ends as the level file places them
      float nearA = 1e9f, nearB = 1e9f, worst = 0;
    };
    std::vector<Car> cars;
    for (int t = 0;; ++t) {
      SceneObject car = world.find("Traffic" + std::to_string(t));
      if (!car) break;
      SceneObject path = world.find("Path" + std::to_string(t));
      ASSERT_TRUE(path);
      cars.push_back(
          {car, path.findChild("W0").pose().position(), path.findChild("W1").pose().position()});
    }
    for (int frame = 0; frame < 60 * 60; ++frame) {
      world.runFrame();
      for (Car& c : cars) {
        const Vec3 p = c.car.pose().position();
        c.worst = std::max(c.worst, offLane(p, c.a, c.b));
        c.nearA = std::min(c.nearA, distance(p, c.a));
        c.nearB = std::min(c.nearB, distance(p, c.b));
      }
    }
    for (const Car& c : cars) {
      EXPECT_LT(c.worst, kLaneHalfWidth) << c.car.name() << " leaves its lane";
      EXPECT_LT(c.nearA, 2) << c.car.name() << " reaches one end of its lane";
      EXPECT_LT(c.nearB, 2) << c.car.name() << " and the other";
    }
  }
  EXPECT_EQ(levels, 10);
}

}  // namespace
}  // namespace jr::test
