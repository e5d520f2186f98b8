/*
 * Drops boxes through sensor volumes and checks an indicator that swaps its two child objects
 * while a bounce is shown. The boom script on a sensor passes a hit by a box tagged wall on to
 * checkbounce, which shows the bounce look and starts the timer retime; frames add to it until it
 * passes waits. The timing test calls boom() on the indicator directly to leave out the fall.
 */
#include "vehicles/flight/checkbounce.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"
#include "vehicles/flight/boom.h"

namespace jr::test {
namespace {

// The indicator with its two looks; a sensor volume on the ground that starts it; a crate
// tagged "wall" and a plain crate, each falling into a sensor of its own. Frames of 1/8 s.
constexpr const char* kScene = R"({"objects": [
  {"name": "Indicator",
   "scripts": [{"class": "checkbounce",
                "fields": {"normalS": "Normal", "bounceS": "Bounce", "waits": 0.5}}],
   "children": [{"name": "Normal"}, {"name": "Bounce", "active": false}]},
  {"name": "WallSensor", "position": [0, 0, 0],
   "colliders": [{"shape": "box", "size": [4, 1, 4], "isTrigger": true}],
   "scripts": [{"class": "boom", "fields": {"own": "/Indicator"}}]},
  {"name": "PlainSensor", "position": [20, 0, 0],
   "colliders": [{"shape": "box", "size": [4, 1, 4], "isTrigger": true}],
   "scripts": [{"class": "boom", "fields": {"own": "/Indicator"}}]},
  {"name": "Wall", "tag": "wall", "position": [0, 2, 0], "body": {},
   "colliders": [{"shape": "box", "size": [1, 1, 1]}]},
  {"name": "Crate", "position": [20, 2, 0], "body": {},
   "colliders": [{"shape": "box", "size": [1, 1, 1]}]}]})";

class checkbounceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An eighth is exact in binary, so retime reaches 0.25 and 0.5 without rounding and its
    // comparison with waits is exact too.
    WorldOptions options = quietOptions();
    options.frameTime = 0.125f;
    world_ = worldWithScene(kScene, options);
    indicator_ = world_->find("Indicator").script<checkbounce>();
  }
  // True only if both looks were switched; showing both or neither does not count as bouncing.
  bool bouncing() {
    return world_->findByPath("/Indicator/Bounce").activeSelf() &&
           !world_->findByPath("/Indicator/Normal").activeSelf();
  }
  std::unique_ptr<EngineWorld> world_;
  checkbounce* indicator_ = nullptr;
};

TEST_F(checkbounceTest, AWallFallingIntoTheSensorShowsTheBounceAndAPlainCrateDoesNot) {
  // Hold the wall up until the plain crate has gone through its sensor.
  world_->find("Wall").body().setKinematic(true);
  world_->runSeconds(1);
  ASSERT_LT(world_->find("Crate").pose().position().y, 0);
  EXPECT_FALSE(indicator_->bounc);
  EXPECT_FALSE(bouncing());

  world_->find("Wall").body().setKinematic(false);
  // Checked after each frame because the bounce lasts about half a second: the wall needs roughly
  // 0.45 s to reach the sensor, so after a fixed second the look could be over again.
  for (int i = 0; i < 8 && !indicator_->bounc; ++i) world_->runFrame();
  EXPECT_TRUE(indicator_->bounc);
  EXPECT_TRUE(bouncing());
}

TEST_F(checkbounceTest, BounceShowsForItsTimeAndASecondHitDoesNotRestartIt) {
  // Both boxes are held still so that no hit of theirs disturbs the timing.
  world_->find("Wall").body().setKinematic(true);
  world_->find("Crate").body().setKinematic(true);
  indicator_->boom();
  EXPECT_TRUE(bouncing());
  EXPECT_FLOAT_EQ(indicator_->retime, 0);
  world_->runFrames(2);
  EXPECT_FLOAT_EQ(indicator_->retime, 0.25f);
  indicator_->boom();
  EXPECT_FLOAT_EQ(indicator_->retime, 0.25f);
  world_->runFrames(2);
  EXPECT_FLOAT_EQ(indicator_->retime, 0.5f);
  // At exactly 0.5 the bounce still shows; it ends once retime is greater than waits, at 0.625 in
  // the next frame.
  EXPECT_TRUE(bouncing());
  world_->runFrame();
  EXPECT_FALSE(indicator_->bounc);
  EXPECT_FALSE(bouncing());
  EXPECT_TRUE(world_->findByPath("/Indicator/Normal").activeSelf());

  // Idle again: the next hit starts a new bounce from zero.
  indicator_->boom();
  EXPECT_FLOAT_EQ(indicator_->retime, 0);
  EXPECT_TRUE(bouncing());
}

TEST(checkbounceLooseTest, SensorWithoutIndicatorAndIndicatorWithoutLooksDoNoHarm) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "Indicator", "scripts": [{"class": "checkbounce", "fields": {"waits": 0.1}}]},
    {"name": "Sensor", "colliders": [{"shape": "box", "size": [4, 1, 4], "isTrigger": true}],
     "scripts": [{"class": "boom"}]},
    {"name": "Wall", "tag": "wall", "position": [0, 2, 0], "body": {},
     "colliders": [{"shape": "box", "size": [1, 1, 1]}]}]})");
  // The wall falls through a sensor whose own is not set, so nothing reaches the indicator. The
  // direct boom() then runs a timer of 0.1 with no looks to switch, and the bounce must still end.
  world->runSeconds(1);
  auto* indicator = world->find("Indicator").script<checkbounce>();
  EXPECT_FALSE(indicator->bounc);
  indicator->boom();
  world->runSeconds(0.5f);
  EXPECT_FALSE(indicator->bounc);
}

}  // namespace
}  // namespace jr::test
