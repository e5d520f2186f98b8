/*
 * Follows fuel through its whole cycle: a gauge burns its level while the car moves, an empty tank
 * swaps the play view for a refuel screen, and the continue button swaps back with a full tank.
 * The two screens are linked by the static flag whichoff::reset, a refill request that the next
 * gauge to be enabled takes and clears. Because the flag is static it outlives any single world,
 * so a script also clears it when a scene starts. Most tests share one scene and count
 * quarter-second frames.
 */
#include "mission/fuelbar.h"

#include <gtest/gtest.h>

#include "mission/refuelbar.h"
#include "mission/whichoff.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// The play view holds the fuel gauge and the enabledeact that hides the refuel screen again;
// the refuel screen holds its gauge and the continue button.
constexpr const char* kFuelScene = R"({"objects": [
  {"name": "Car", "body": {"mass": 1, "useGravity": false}},
  {"name": "All", "children": [
    {"name": "Gauge", "image": {"filled": true}},
    {"name": "Back", "image": {}, "rect": {"sizeDelta": [240, 30]}},
    {"name": "Fuel", "scripts": [{"class": "fuelbar", "fields": {
      "timer1": 10, "maximum": 20, "fuel_": "/All/Gauge", "Bg": "/All/Back",
      "refuel": "/Refuel", "all": "/All", "caro": "/Car", "mincheck": 1}}]},
    {"name": "Hider", "scripts": [{"class": "enabledeact", "fields": {"refuel": "/Refuel"}}]}]},
  {"name": "Refuel", "active": false, "children": [
    {"name": "RefuelGauge", "image": {"filled": true}},
    {"name": "Continue", "active": false, "button": {"onClick": [
      {"target": "/Refuel", "script": "refuelbar", "operation": "go"}]}}],
   "scripts": [{"class": "refuelbar", "fields": {
     "button": "/Refuel/Continue", "maximum": 5, "speed": 2, "fuel_": "/Refuel/RefuelGauge",
     "gui": "/All", "k": 0.5, "timer1": 40}}]},
  {"name": "Flags", "scripts": [{"class": "whichoff"}]}
]})";

// Googletest makes a new fixture object for each test, so levels and active flags start from the
// scene text every time.
class fuelbarTest : public testing::Test {
 protected:
  void SetUp() override {
    world = worldWithScene(kFuelScene);
    // At this frame time a moving car burns 0.25 per frame, and the refuel screen gains 2 * 0.25 =
    // 0.5 per frame. Both are exact in binary, so the frame counts below have no rounding drift.
    world->setFrameTime(0.25f);
  }
  // Looked up by path because that also reaches objects that are inactive, as the play view is
  // while refuelling.
  fuelbar& gauge() { return *world->findByPath("/All/Fuel").script<fuelbar>(); }
  float fill() { return world->findByPath("/All/Gauge").image()->fillAmount; }
  void drive(float speed) { world->find("Car").body().setVelocity({speed, 0, 0}); }

  std::unique_ptr<EngineWorld> world;
};

TEST_F(fuelbarTest, BurnsWhileMovingAndShowsTheLevelBeforeTheBurn) {
  drive(3);
  world->runFrame();
  EXPECT_FLOAT_EQ(fill(), 0.5f) << "drawn from the level before this frame's burn";
  // The scene starts at 10 of 20, hence the 0.5 drawn above; one burn then leaves 10 - 0.25.
  EXPECT_FLOAT_EQ(gauge().timer1, 9.75f);
  world->runFrame();
  EXPECT_FLOAT_EQ(fill(), 9.75f / 20);
}

TEST_F(fuelbarTest, StandingStillOrAtTheThresholdBurnsNothing) {
  // The scene's mincheck is 1 and the speed has to exceed it, so exactly 1 still counts as
  // standing.
  for (float speed : {0.0f, 1.0f}) {
    drive(speed);
    world->runFrames(40);
    EXPECT_FLOAT_EQ(gauge().timer1, 10) << speed;
    EXPECT_FLOAT_EQ(fill(), 0.5f);
  }
}

TEST_F(fuelbarTest, EmptyTankOpensTheRefuelScreenOneFrameAfterTheLastBurn) {
  drive(3);
  world->runFrames(40);  // 10 seconds of movement
  // 40 burns of 0.25 use up the 10 units, yet the screens are swapped only when a later frame
  // finds the tank empty.
  EXPECT_LE(gauge().timer1, 0);
  EXPECT_FALSE(world->findByPath("/Refuel").activeSelf()) << "acted on from the next frame";
  EXPECT_TRUE(world->findByPath("/All").activeSelf());
  world->runFrame();
  EXPECT_TRUE(world->findByPath("/Refuel").activeSelf());
  EXPECT_FALSE(world->findByPath("/All").activeSelf());
}

TEST_F(fuelbarTest, GaugeTakesTheBackgroundWidthBeforeTheFirstFrame) {
  world->runFrame();
  auto trace = world->findByPath("/All/Fuel").scriptOfClass(ScriptClass<fuelbar>::info());
  const FieldInfo* width = trace->scriptClass().field("maxFuelWidth");
  ASSERT_NE(width, nullptr);
  // The width is read through the script's field table by name; 240 is the horizontal sizeDelta of
  // the background in the scene.
  EXPECT_EQ(width->write(*trace, nullptr), 240.0f);
}

TEST_F(fuelbarTest, RefuelScreenFillsShowsTheButtonAndContinueRefillsTheTank) {
  drive(3);
  // 40 frames empty the tank and the 41st opens the refuel screen, whose own filling starts on the
  // frame after that.
  world->runFrames(41);
  ASSERT_TRUE(world->findByPath("/Refuel").activeSelf());
  auto& refuel = *world->findByPath("/Refuel").script<refuelbar>();
  EXPECT_EQ(refuel.timer1, 0) << "opened at zero whatever the scene held";
  EXPECT_TRUE(refuel.gogo);
  // maximum 5 at 2 per second: 2.5 seconds, 10 frames; the button shows on the 10th.
  world->runFrames(9);
  EXPECT_FLOAT_EQ(refuel.timer1, 4.5f);
  // As with the fuel gauge, the image is drawn before the level moves: after nine frames the level
  // is 4.5 but the image still shows the 4.0 it had before the ninth step.
  EXPECT_FLOAT_EQ(world->findByPath("/Refuel/RefuelGauge").image()->fillAmount, 4.0f / 5);
  EXPECT_FALSE(world->findByPath("/Refuel/Continue").activeSelf());
  world->runFrame();
  EXPECT_FLOAT_EQ(refuel.timer1, 5);
  EXPECT_TRUE(world->findByPath("/Refuel/Continue").activeSelf());
  EXPECT_TRUE(refuel.gogo) << "filling stops on the frame after it is full";
  world->runFrame();
  EXPECT_FALSE(refuel.gogo);
  EXPECT_FLOAT_EQ(refuel.timer1, 5);

  // The car has kept its speed through refuelling; stopping it keeps the last frame from burning
  // any of the new fuel.
  drive(0);
  // The click does the whole handover without a frame: the play view becomes active, which hides
  // the refuel screen and lets the gauge take the refill request and clear it.
  world->click(world->findByPath("/Refuel/Continue"));
  EXPECT_TRUE(world->findByPath("/All").activeSelf());
  EXPECT_FALSE(world->findByPath("/Refuel").activeSelf()) << "enabledeact hides the refuel screen";
  EXPECT_FALSE(world->findByPath("/Refuel/Continue").activeSelf());
  EXPECT_FLOAT_EQ(gauge().timer1, 20) << "the fuel gauge enabled again fills its tank";
  EXPECT_FALSE(whichoff::reset);
  world->runFrame();
  EXPECT_FLOAT_EQ(fill(), 1);
}

TEST_F(fuelbarTest, RefuelScreenTakesItsSettingsWhenItFirstOpens) {
  world->runFrame();
  SceneObject screen = world->findByPath("/Refuel");
  screen.setActive(true);
  auto& refuel = *screen.script<refuelbar>();
  // The scene's 40 is stored before the level is set to zero, and onepercent is a hundredth of it.
  // In the other order both would come out as 0.
  EXPECT_FLOAT_EQ(refuel.maxvar, 40);
  EXPECT_FLOAT_EQ(refuel.onepercent, 0.4f);
  EXPECT_EQ(refuel.timer1, 0);
  world->runFrame();
  EXPECT_FLOAT_EQ(refuel.n, 1280);
  // This comes to 12.8 * 50 * 0.95 = 608, where 50 is the scene's k of 0.5 as a percentage.
  EXPECT_FLOAT_EQ(refuel.max, 1280.0f / 100 * 50 * 0.95f);
}

TEST(fuelbarRequestTest, OnlyTheFirstGaugeEnabledAfterTheRequestTakesTheRefill) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "First", "active": false, "scripts": [{"class": "fuelbar", "fields": {"timer1": 3, "maximum": 20}}]},
    {"name": "Second", "active": false, "scripts": [{"class": "fuelbar", "fields": {"timer1": 4, "maximum": 20}}]}
  ]})");
  world->findByPath("/Second").setActive(true);
  EXPECT_FLOAT_EQ(world->findByPath("/Second").script<fuelbar>()->timer1, 4)
      << "no request: level kept";
  // Switched off again so that the later setActive(true) is a real enable; nothing would be taken
  // from an object that stays active.
  world->findByPath("/Second").setActive(false);

  whichoff::reset = true;
  world->findByPath("/First").setActive(true);
  world->findByPath("/Second").setActive(true);
  // The first gauge enabled goes from 3 to its maximum of 20 and clears the flag, so the second
  // finds no request and keeps its 4.
  EXPECT_FLOAT_EQ(world->findByPath("/First").script<fuelbar>()->timer1, 20);
  EXPECT_FLOAT_EQ(world->findByPath("/Second").script<fuelbar>()->timer1, 4);
  EXPECT_FALSE(whichoff::reset);
}

TEST(whichoffTest, RequestLeftFromAnEarlierScreenIsClearedBeforeTheFirstFrame) {
  auto world =
      worldWithScene(R"({"objects": [{"name": "Flags", "scripts": [{"class": "whichoff"}]}]})");
  // Set after the scene has loaded, so the clearing has to happen in the first frame and not
  // during loading.
  whichoff::reset = true;
  world->runFrame();
  EXPECT_FALSE(whichoff::reset);
}

}  // namespace
}  // namespace jr::test
