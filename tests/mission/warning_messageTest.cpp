/*
 * Checks a distance leash on the car and a blinking, beeping sign. The leash measures from its own
 * object: beyond one limit it shows a warning, beyond a larger one it also hides the game and
 * shows the explosion. The sign adds up frame time and, once a period is full, beeps and switches
 * its light over.
 */
#include "mission/warning_message.h"

#include <gtest/gtest.h>

#include "mission/warningo.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

TEST(warning_messageTest, TooFarWarnsAndMuchTooFarEndsTheRun) {
  struct Case {
    float distance;
    bool warning, ended;
  };
  // Both limits are exclusive: 300 gives no warning and 400 does not end the run. At 401 the
  // warning is still shown along with the end.
  const Case cases[] = {
      {100, false, false}, {300, false, false}, {350, true, false},
      {400, true, false},  {401, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    auto world = worldWithScene(R"({"objects": [
      {"name": "Car"}, {"name": "Warning", "active": false}, {"name": "Game"},
      {"name": "Boom", "active": false},
      {"name": "Leash", "position": [0, 0, 10], "scripts": [{"class": "warning_message", "fields": {
        "maxdistance": 300, "btoomdistance": 400, "car": "/Car", "warning": "/Warning",
        "Game": "/Game", "btoom": "/Boom"}}]}]})");
    // The leash stands at z 10, so the car is placed relative to it; a distance measured from the
    // origin would be 10 too large.
    world->findByPath("/Car").pose().setPosition({0, 0, 10 + c.distance});
    world->runFrame();
    EXPECT_FLOAT_EQ(world->find("Leash").script<warning_message>()->distance, c.distance);
    EXPECT_EQ(world->findByPath("/Warning").activeSelf(), c.warning);
    EXPECT_EQ(world->findByPath("/Game").activeSelf(), !c.ended);
    EXPECT_EQ(world->findByPath("/Boom").activeSelf(), c.ended);
  }
}

// The warning starts active here, so the frame at distance 10 has to hide it, not just leave it
// alone.
TEST(warning_messageTest, WarningEndsWhenTheVehicleComesBack) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "Car", "position": [350, 0, 0]}, {"name": "Warning"},
    {"name": "Leash", "scripts": [{"class": "warning_message", "fields": {
      "maxdistance": 300, "btoomdistance": 400, "car": "/Car", "warning": "/Warning"}}]}]})");
  world->runFrame();
  EXPECT_TRUE(world->findByPath("/Warning").activeSelf());
  world->findByPath("/Car").pose().setPosition({10, 0, 0});
  world->runFrame();
  EXPECT_FALSE(world->findByPath("/Warning").activeSelf());
}

TEST(warningoTest, BlinksWithABeepEveryPeriodPlusOneFrame) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "Beeper", "sound": {}},
    {"name": "Sign", "children": [{"name": "Light"}]},
    {"name": "Blink", "scripts": [{"class": "warningo", "fields": {
      "clip": "beep", "audi": "/Beeper", "warn": "/Sign/Light", "repic": 1}}]}]})");
  world->setFrameTime(0.25f);
  SoundEmitter beeper = world->find("Beeper").sound();
  SceneObject light = world->findByPath("/Sign/Light");
  // Four frames add up to exactly 1.0, but the sum is compared before the frame's time is added,
  // so nothing happens yet.
  world->runFrames(4);
  EXPECT_EQ(beeper->oneShotCount, 0);
  EXPECT_TRUE(light.activeSelf());
  world->runFrame();  // the fifth frame notices a full second
  EXPECT_EQ(beeper->oneShotCount, 1);
  EXPECT_EQ(beeper->lastOneShot.name, "beep");
  EXPECT_FALSE(light.activeSelf());
  // The frame that beeps sets the sum to 0 and adds nothing, so each round takes five frames, or
  // 1.25 seconds for a period of 1.
  EXPECT_EQ(world->find("Blink").script<warningo>()->pic, 0);
  world->runFrames(5);
  EXPECT_EQ(beeper->oneShotCount, 2);
  EXPECT_TRUE(light.activeSelf());
  // Hidden by its parent, the light counts as inactive and is switched on.
  world->findByPath("/Sign").setActive(false);
  world->runFrames(5);
  // The light's own flag was already on. Flipping that flag would turn it off; the script asks
  // whether the light is active in the scene, gets no, and switches it on.
  EXPECT_TRUE(light.activeSelf());
  EXPECT_EQ(beeper->oneShotCount, 3);
}

}  // namespace
}  // namespace jr::test
