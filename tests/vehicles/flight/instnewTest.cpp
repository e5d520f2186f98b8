/*
 * Tests a helper that waits a set time after being switched on and then puts a joystick back to
 * its centre. The fixture loads stick and helper, each test drags the stick away and activates the
 * helper, and the frames run afterwards decide whether the delay has passed. The outcome is read
 * from the static Joystick::posit, which stays readable after the stick object is destroyed.
 */
#include "vehicles/flight/instnew.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"
#include "vehicles/flight/Joystick.h"

namespace jr::test {
namespace {

// A stick at (200, 200) and, switched off at first, the helper that re-centres it 0.5 s after
// it is switched on. Frames of 1/10 s.
constexpr const char* kScene = R"({"objects": [
  {"name": "Centre", "position": [200, 200, 0]},
  {"name": "Stick", "position": [200, 200, 0],
   "scripts": [{"class": "Joystick", "fields": {"ipos": "/Centre"}}]},
  {"name": "Helper", "active": false,
   "scripts": [{"class": "instnew", "fields": {"thisjoy": "/Stick", "ti": 0.5}}]}]})";

class instnewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WorldOptions options = quietOptions();
    options.frameTime = 0.1f;
    world_ = worldWithScene(kScene, options);
    world_->runFrame();
  }
  void deflect() {
    PointerEvent event;
    event.position = {260, 200};
    world_->pointerDrag(world_->find("Stick"), event);
    // A failed ASSERT here leaves only deflect(), not the test that called it.
    ASSERT_NE(Joystick::posit, Vec2{});
  }
  std::unique_ptr<EngineWorld> world_;
};

TEST_F(instnewTest, CentresTheStickOnceItsDelayHasPassedAfterEachEnable) {
  deflect();
  SceneObject helper = world_->findByPath("/Helper");
  helper.setActive(true);
  // Four frames are 0.4 s, short of the 0.5 s delay; the two after them bring it to 0.6 s.
  world_->runFrames(4);
  EXPECT_NE(Joystick::posit, Vec2{});
  world_->runFrames(2);
  EXPECT_EQ(Joystick::posit, Vec2{});
  EXPECT_EQ(world_->find("Stick").pose().position(), (Vec3{200, 200, 0}));

  deflect();
  // A full second is twice the delay, so a helper that kept repeating would have centred the stick
  // by now.
  world_->runFrames(10);
  EXPECT_NE(Joystick::posit, Vec2{});  // one enable, one centring
  helper.setActive(false);
  helper.setActive(true);
  world_->runFrames(6);
  EXPECT_EQ(Joystick::posit, Vec2{});
}

TEST_F(instnewTest, AStickGoneBeforeTheDelayEndsIsLeftAlone) {
  deflect();
  world_->findByPath("/Helper").setActive(true);
  world_->find("Stick").destroy();
  world_->runFrames(8);
  EXPECT_NE(Joystick::posit, Vec2{});
  // The waiting routine must have ended too, not stay pending for a stick that no longer exists.
  EXPECT_EQ(world_->runningRoutineCount(), 0);
}

}  // namespace
}  // namespace jr::test
