// Waypoint paths before their first frame: the list from the children, the even-odds
// reversal, and the random heading that `anim` keeps off.
#include "mission/WaypointsHolder.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// B is nested under A, Off is inactive and Plain has no Waypoint, so a walk down the tree that
// skips the last two gives A, B, C. The tilt of 30 degrees about x gives the rotation x and w
// parts for the heading test to compare.
std::string pathScene(bool anim) {
  return std::string(R"({"objects": [
    {"name": "Path", "rotation": [30, 0, 0],
     "scripts": [{"class": "WaypointsHolder", "fields": {"anim": )") +
         (anim ? "true" : "false") + R"(}}],
     "children": [
       {"name": "A", "scripts": [{"class": "Waypoint"}],
        "children": [{"name": "B", "scripts": [{"class": "Waypoint"}]}]},
       {"name": "Off", "active": false, "scripts": [{"class": "Waypoint"}]},
       {"name": "Plain"},
       {"name": "C", "scripts": [{"class": "Waypoint"}]}]}]})";
}

std::string order(WaypointsHolder& path) {
  std::string out;
  for (const auto& w : path.waypoints) out += w.object().name();
  return out;
}

TEST(WaypointsHolderTest, FillsFromActiveDescendantsInHierarchyOrderAndMayReverse) {
  int reversed = 0, kept = 0;
  // The direction is random, so each seed is checked against the order its own flag promises, and
  // the totals below make sure both directions came up.
  for (std::uint64_t seed = 1; seed <= 16; ++seed) {
    WorldOptions options = quietOptions();
    options.randomSeed = seed;
    auto world = worldWithScene(pathScene(true), options);
    world->runFrame();
    auto& path = *world->findByPath("/Path").script<WaypointsHolder>();
    EXPECT_EQ(order(path), path.rever ? "CBA" : "ABC") << seed;
    (path.rever ? reversed : kept)++;
  }
  EXPECT_GT(reversed, 0);
  EXPECT_GT(kept, 0);
}

// P has no children, so a list filled from the hierarchy would be empty; X and Y can only come
// from the scene's own field.
TEST(WaypointsHolderTest, SceneListIsKeptAndReversedAsGiven) {
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    WorldOptions options = quietOptions();
    options.randomSeed = seed;
    auto world = worldWithScene(R"({"objects": [
      {"name": "P", "scripts": [{"class": "WaypointsHolder",
                                 "fields": {"anim": true, "waypoints": ["/X", "/Y"]}}]},
      {"name": "X", "scripts": [{"class": "Waypoint"}]},
      {"name": "Y", "scripts": [{"class": "Waypoint"}]}]})",
                                options);
    world->runFrame();
    auto& path = *world->findByPath("/P").script<WaypointsHolder>();
    EXPECT_EQ(order(path), path.rever ? "YX" : "XY");
  }
}

TEST(WaypointsHolderTest, RandomHeadingReplacesOnlyTheRotationsYComponent) {
  for (bool anim : {true, false}) {
    SCOPED_TRACE(anim);
    auto world = worldWithScene(pathScene(anim));
    const Quat before = world->findByPath("/Path").pose().rotation();
    world->runFrame();
    const Quat after = world->findByPath("/Path").pose().rotation();
    if (anim) {
      EXPECT_EQ(after, before);
      continue;
    }
    // Set back to unit length: x, z and w keep their ratios, y is new.
    ASSERT_NE(before.w, 0);
    // Setting y changes the quaternion's length, and scaling back to 1 multiplies each component
    // by the same k. If y became 1 on a unit rotation without y, the length would be the root of
    // 2, k about 0.707 and after.y about 0.707; dividing by k gives back the 1 that was put in.
    const float k = after.w / before.w;
    EXPECT_NEAR(after.x, before.x * k, 1e-5f);
    EXPECT_NEAR(after.z, before.z * k, 1e-5f);
    EXPECT_GT(std::abs(after.y / k - before.y), 1e-4f);
  }
}

}  // namespace
}  // namespace jr::test
