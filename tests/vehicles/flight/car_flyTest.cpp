/*
 * Takes one small scene through the change between driving and flying. The button starts wings and
 * jets together; the wings grow frame by frame until wingsanim::opened is set, and car_fly follows
 * that static flag, renames the car and passes the mode on through its own fly and Joystick::fly.
 * Road drag is written in drive mode alone. Because the link is a static flag, a test can also set
 * opened by hand and needs no wings.
 */
#include "vehicles/flight/car_fly.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"
#include "vehicles/flight/Joystick.h"
#include "vehicles/flight/grounded.h"
#include "vehicles/flight/turbines.h"
#include "vehicles/flight/unaccel.h"
#include "vehicles/flight/wingsanim.h"

namespace jr::test {
namespace {

// A car with a body and the mode switch, its wings (0.25 wide, reached in two frames of 1/8 s),
// two jet flames that start hidden, and the fly button bound to the wings and jets by name.
constexpr const char* kCarScene = R"({"objects": [
  {"name": "_Car", "position": [0, 10, 0],
   "body": {"useGravity": false, "drag": 4, "angularDrag": 3},
   "colliders": [{"shape": "box", "size": [2, 1, 4]}],
   "scripts": [{"class": "car_fly"}],
   "children": [
     {"name": "Wings", "scale": [1, 1, 0],
      "scripts": [{"class": "wingsanim",
                   "fields": {"speed": 1, "minsize": 0, "maxsize": 0.25}}]},
     {"name": "Jets", "scripts": [{"class": "turbines",
                                   "fields": {"l": "../FlameL", "r": "../FlameR", "speed": 2}}]},
     {"name": "FlameL", "active": false, "particles": {}},
     {"name": "FlameR", "active": false, "particles": {}}]},
  {"name": "FlyButton", "image": {},
   "button": {"onClick": [
     {"target": "/_Car/Wings", "script": "wingsanim", "operation": "starto"},
     {"target": "/_Car/Jets", "script": "turbines", "operation": "starto"}]}}
]})";

class car_flyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WorldOptions options = quietOptions();
    options.frameTime = 0.125f;
    world_ = worldWithScene(kCarScene, options);
    // Kept as a handle because the name changes with the mode, so a lookup by the old name would
    // lose the car.
    car_ = world_->allObjects().front();
    ASSERT_EQ(car_.name(), "_Car");
  }
  // Works in drive mode only: in flight the root is called _FlyCar and this path no longer leads
  // to the wings.
  wingsanim& wings() { return *world_->findByPath("/_Car/Wings").script<wingsanim>(); }
  std::unique_ptr<EngineWorld> world_;
  SceneObject car_;
};

TEST_F(car_flyTest, FlyButtonUnfoldsTheWingsLightsTheJetsAndTheCarFliesOnceTheyAreOpen) {
  world_->runFrame();
  world_->click(world_->findByPath("/FlyButton"));
  EXPECT_TRUE(wings().open);
  auto* jets = world_->findByPath("/_Car/Jets").script<turbines>();
  EXPECT_TRUE(jets->fire);
  EXPECT_TRUE(world_->findByPath("/_Car/FlameL").activeSelf());
  EXPECT_TRUE(world_->findByPath("/_Car/FlameR").activeSelf());

  // Two growth frames, then the wings count as open; the car may follow a frame later.
  world_->runFrames(2);
  EXPECT_EQ(car_.name(), "_Car");
  world_->runFrames(2);
  EXPECT_TRUE(wingsanim::opened);
  EXPECT_EQ(car_.name(), "_FlyCar");
  // The same object answers to the new name, so the car was renamed and not replaced.
  EXPECT_EQ(world_->find("_FlyCar"), car_);
  EXPECT_FALSE(world_->find("_Car"));
  auto* mode = car_.script<car_fly>();
  EXPECT_TRUE(mode->fly);
  EXPECT_TRUE(Joystick::fly);

  // Folding puts the car back in drive mode on the frame the fold starts.
  world_->click(world_->findByPath("/FlyButton"));
  // The click reaches wings and jets although their path now starts with /_FlyCar, so the button
  // holds on to targets it found earlier.
  world_->runFrames(2);
  EXPECT_EQ(car_.name(), "_Car");
  EXPECT_EQ(world_->find("_Car"), car_);
  EXPECT_FALSE(mode->fly);
  EXPECT_FALSE(Joystick::fly);
  EXPECT_FALSE(jets->fire);
}

// The scene's 4 and 3 give way to 0.02 and 0.05 in the first frame, and values set in between are
// overwritten in the next. In flight 1 and 2 survive, which leaves the drag there to other code.
TEST_F(car_flyTest, RoadDragIsWrittenEveryFrameInDriveModeAndLeftAloneInFlight) {
  PhysicsBody body = car_.body();
  world_->runFrame();
  EXPECT_FLOAT_EQ(body.drag(), 0.02f);
  EXPECT_FLOAT_EQ(body.angularDrag(), 0.05f);
  body.setDrag(1);
  body.setAngularDrag(2);
  world_->runFrame();
  EXPECT_FLOAT_EQ(body.drag(), 0.02f);
  EXPECT_FLOAT_EQ(body.angularDrag(), 0.05f);

  wings().starto();
  world_->runFrames(4);
  ASSERT_EQ(car_.name(), "_FlyCar");
  body.setDrag(1);
  body.setAngularDrag(2);
  world_->runFrame();
  EXPECT_FLOAT_EQ(body.drag(), 1);
  EXPECT_FLOAT_EQ(body.angularDrag(), 2);
}

// One frame opens the wings to 0.125 of 0.25, then the second call folds them. Four more frames
// would have been enough to finish opening and take off, so a car still named _Car shows that the
// fold was obeyed.
TEST_F(car_flyTest, WingsHalfOpenKeepTheCarInDriveMode) {
  wings().starto();
  world_->runFrame();
  ASSERT_GT(wings().size, 0);
  wings().starto();
  world_->runFrames(4);
  EXPECT_EQ(car_.name(), "_Car");
  EXPECT_FALSE(Joystick::fly);
}

TEST(car_flyStandaloneTest, SharedFlagsOfTheFlyingCarStartClearInEveryNewGame) {
  wingsanim::opened = true;
  grounded::groundeds = true;
  unaccel::uncar = true;
  unaccel::unfly = true;
  Joystick::fly = true;
  Joystick::posit = {0.5f, -0.5f};
  // The empty object list shows that building the world clears the flags, with no script in the
  // scene to do it.
  auto world = worldWithScene(R"({"objects": []})");
  EXPECT_FALSE(wingsanim::opened);
  EXPECT_FALSE(grounded::groundeds);
  EXPECT_FALSE(unaccel::uncar);
  EXPECT_FALSE(unaccel::unfly);
  EXPECT_FALSE(Joystick::fly);
  EXPECT_EQ(Joystick::posit, Vec2{});
}

TEST(car_flyStandaloneTest, ACarWithoutABodyIsStillNamed) {
  auto world =
      worldWithScene(R"({"objects": [{"name": "Car", "scripts": [{"class": "car_fly"}]}]})");
  world->runFrame();
  EXPECT_TRUE(world->find("_Car"));
  // Set after the world is built, since building it clears the flag.
  wingsanim::opened = true;
  world->runFrame();
  EXPECT_TRUE(world->find("_FlyCar"));
}

}  // namespace
}  // namespace jr::test
