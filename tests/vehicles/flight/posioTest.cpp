/*
 * Tests a script that moves its object once to x = -0.8 or x = 0.8, depending on two flags, and
 * leaves height and depth as they were for an object without a parent. Scenes are loaded from JSON
 * and positions compared before and after the first frame. A last test loads two scripts that must
 * leave their object untouched.
 */
#include "vehicles/flight/posio.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"
#include "vehicles/flight/centerjoy.h"
#include "vehicles/flight/posiowait.h"

namespace jr::test {
namespace {

TEST(posioTest, SnapsToTheLeftOrRightPositionBeforeTheFirstFrame) {
  struct Case {
    const char* what;
    bool l, r;
    Vec3 start;
    Vec3 end;
  };
  const Case cases[] = {
      {"left", true, false, {0.3f, 1, 2}, {-0.8f, 1, 2}},
      {"right", false, true, {0.3f, 1, 2}, {0.8f, 1, 2}},
      {"both: the right one is applied last", true, true, {0.3f, 1, 2}, {0.8f, 1, 2}},
      {"neither", false, false, {0.3f, 1, 2}, {0.3f, 1, 2}},
      {"already there", true, false, {-0.8f, 1, 2}, {-0.8f, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json scene = {{"objects",
                   {{{"name", "Panel"},
                     {"position", {c.start.x, c.start.y, c.start.z}},
                     {"scripts", {{{"class", "posio"}, {"fields", {{"l", c.l}, {"r", c.r}}}}}}}}}};
    auto world = worldWithScene(scene.dump());
    // Loading alone must not move the panel; the snap comes with the first runFrame().
    EXPECT_EQ(world->find("Panel").pose().position(), c.start);
    world->runFrame();
    EXPECT_EQ(world->find("Panel").pose().position(), c.end);
  }
}

// The panel's world position starts at (0.3, 11, 7), and its y and z are written back as local
// values. The frame's offset of (0, 10, 5) is then added a second time, which gives world y = 21
// and z = 12.
TEST(posioTest, AChildGetsItsWorldHeightAndDepthAsItsLocalOnes) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "Frame", "position": [0, 10, 5],
     "children": [{"name": "Panel", "position": [0.3, 1, 2],
                   "scripts": [{"class": "posio", "fields": {"l": true}}]}]}]})");
  world->runFrame();
  Pose panel = world->findByPath("/Frame/Panel").pose();
  EXPECT_EQ(panel.localPosition(), (Vec3{-0.8f, 11, 7}));
  EXPECT_EQ(panel.position(), (Vec3{-0.8f, 21, 12}));
}

TEST(posioTest, MarkerScriptsLoadAndDoNothing) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "Centre", "position": [1, 2, 3],
     "scripts": [{"class": "centerjoy"}, {"class": "posiowait"}]}]})");
  world->runFrames(2);
  SceneObject centre = world->find("Centre");
  // A non-null script shows that the class name in the scene was recognised and an instance
  // attached.
  EXPECT_TRUE(centre.script<centerjoy>());
  EXPECT_TRUE(centre.script<posiowait>());
  EXPECT_EQ(centre.pose().position(), (Vec3{1, 2, 3}));
}

}  // namespace
}  // namespace jr::test
