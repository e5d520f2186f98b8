#include "vehicles/flight/copywings.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"
#include "vehicles/flight/wingsanim.h"

namespace jr::test {
namespace {

// The animated wings (0.5 a second, frames of 1/4 s) and a second wing object that copies
// their scale, switched off at first.
constexpr const char* kScene = R"({"objects": [
  {"name": "Wings", "scale": [1, 2, 0],
   "scripts": [{"class": "wingsanim",
                "fields": {"speed": 0.5, "maxsize": 1, "open": true}}]},
  {"name": "Copy", "active": false, "scale": [5, 5, 5],
   "scripts": [{"class": "copywings", "fields": {"playWings": "/Wings"}}]}]})";

TEST(copywingsTest, TakesTheWingScaleEachTimeItIsSwitchedOnAndOnlyThen) {
  WorldOptions options = quietOptions();
  options.frameTime = 0.25f;
  auto world = worldWithScene(kScene, options);
  SceneObject copy = world->findByPath("/Copy");
  world->runFrames(2);  // wings at 0.25
  copy.setActive(true);
  EXPECT_EQ(copy.pose().localScale(), (Vec3{1, 2, 0.25f}));

  world->runFrames(2);  // wings at 0.5; the copy keeps what it took
  EXPECT_EQ(copy.pose().localScale(), (Vec3{1, 2, 0.25f}));
  copy.script<copywings>()->setEnabled(false);
  copy.script<copywings>()->setEnabled(true);
  EXPECT_EQ(copy.pose().localScale(), (Vec3{1, 2, 0.5f}));
}

TEST(copywingsTest, WithoutWingsToCopyTheScaleStays) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "Copy", "scale": [5, 5, 5], "scripts": [{"class": "copywings"}]}]})");
  EXPECT_EQ(world->findByPath("/Copy").pose().localScale(), (Vec3{5, 5, 5}));
}

}  // namespace
}  // namespace jr::test
