/*
 * Drives a vehicle into a water trigger and checks the crash sequence: the play view is swapped
 * for the crash screen, a countdown runs, and the respawn puts the vehicle and its switches back.
 * The script on the truck reacts to the water, the one on the crash screen waits and resets, and a
 * child of that screen shows the count. The fixture runs one quarter-second physics step per
 * frame, and tests that need the screen call crash() first and count frames from the moment it
 * appears. The last test drives the countdown text alone.
 */
#include "mission/zwaterb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mission/siren.h"
#include "tests/support/TestSupport.h"
#include "vehicles/flight/turbines.h"
#include "vehicles/flight/unaccel.h"
#include "vehicles/flight/wingsanim.h"

namespace jr::test {
namespace {

// The vehicle drives into a pond; the crash screen carries the respawn and the countdown.
constexpr const char* kPondScene = R"({"objects": [
  {"name": "Truck", "position": [0, 1, 0], "body": {"mass": 5, "useGravity": false, "drag": 0.25},
   "colliders": [{"shape": "box", "size": [1, 1, 1]}],
   "scripts": [{"class": "watercheck", "fields": {"unwater": "/Crash", "Game": "/Game"}}]},
  {"name": "Pond", "tag": "water", "position": [0, 1, 6],
   "colliders": [{"shape": "box", "size": [10, 4, 4], "isTrigger": true}]},
  {"name": "Spot", "position": [0, 1, -20], "rotation": [0, 90, 0]},
  {"name": "Music", "sound": {"clip": "theme", "loop": true}},
  {"name": "Jets", "scripts": [{"class": "turbines", "fields": {"fire": true, "col": 0.7}}]},
  {"name": "Wings", "scale": [2, 1, 1.5], "scripts": [{"class": "wingsanim", "fields": {"open": true, "size": 1.5}}]},
  {"name": "Lights", "scripts": [{"class": "siren", "fields": {"playings": true}}]},
  {"name": "Game", "children": [
    {"name": "Accl", "image": {"color": [0, 1, 0, 1]}, "scripts": [{"class": "green"}]},
    {"name": "Fly", "image": {"color": [1, 1, 1, 1]}, "scripts": [{"class": "green"}]},
    {"name": "SirenButton", "image": {"color": [0, 1, 0, 1]}, "scripts": [{"class": "green"}]}]},
  {"name": "Crash", "active": false, "sound": {"clip": "idle"},
   "scripts": [{"class": "zwaterb", "fields": {
     "mus": "/Music", "Game": "/Game", "Watero": "/Crash", "waitnext": 3, "positioncar": "/Spot",
     "car": "/Truck", "wings": "/Wings", "booms": "crash", "audi": "/Crash", "accl": "/Game/Accl",
     "fly": "/Game/Fly", "turbines": "/Jets", "siren": "/Game/SirenButton", "sirenobj": "/Lights"}}],
   "children": [{"name": "Count", "text": {}, "scripts": [{"class": "respawntime"}]}]}
]})";

// Holds a world with the pond scene that has already run one frame when a test begins to act on
// it.
class zwaterbTest : public testing::Test {
 protected:
  void SetUp() override {
    world = worldWithScene(kPondScene);
    // One physics step per frame, both a quarter second: times below are exact.
    world->setFrameTime(0.25f);
    world->clock().setPhysicsStep(0.25f);
    world->runFrame();
  }
  SceneObject at(const char* path) { return world->findByPath(path); }
  // Drives into the pond; returns once the crash screen shows.
  void crash() {
    // The pond's near face is at z = 4 and the truck's front is half a unit ahead of its centre,
    // so contact comes near z = 3.5. At about one unit a frame that takes around four frames, well
    // within the 20 allowed. The spin gives the respawn something to clear.
    at("/Truck").body().setVelocity({0, 0, 4});
    at("/Truck").body().setAngularVelocity({0, 0.5f, 0});
    for (int i = 0; i < 20 && !at("/Crash").activeSelf(); ++i) world->runFrame();
    ASSERT_TRUE(at("/Crash").activeSelf());
  }

  std::unique_ptr<EngineWorld> world;
};

TEST_F(zwaterbTest, WaterSwapsThePlayViewForTheCrashScreenWithItsSound) {
  crash();
  EXPECT_FALSE(at("/Game").activeSelf());
  EXPECT_FLOAT_EQ(at("/Music").sound()->volume(), 0.2f);
  SoundEmitter boom = at("/Crash").sound();
  EXPECT_EQ(boom->oneShotCount, 1);
  EXPECT_EQ(boom->lastOneShot.name, "crash");
  EXPECT_EQ(boom->clip.name, "idle") << "a one-shot leaves the emitter's own clip";
}

TEST_F(zwaterbTest, CountdownRunsThreeToZeroAndTheResetComesThreeSecondsLater) {
  crash();
  // Both flags are static and are cleared here, so finding them true later shows that the respawn
  // set them.
  unaccel::uncar = unaccel::unfly = false;
  std::vector<std::string> shown;
  for (int frame = 1; frame <= 11; ++frame) {
    world->runFrame();
    shown.push_back(at("/Crash/Count").text()->text);
    EXPECT_TRUE(at("/Crash").activeSelf()) << "frame " << frame << " is before the respawn";
  }
  // After frame n the count is 3 - n / 4, rounded with halves away from zero: frame 2 gives 2.5
  // and shows 3, frame 3 gives 2.25 and shows 2, frame 11 gives 0.25 and shows 0.
  const std::vector<std::string> expected = {
      "正在重生: 3", "正在重生: 3", "正在重生: 2", "正在重生: 2", "正在重生: 2", "正在重生: 2",
      "正在重生: 1", "正在重生: 1", "正在重生: 1", "正在重生: 1", "正在重生: 0"};
  EXPECT_EQ(shown, expected);

  world->runFrame();  // 3 seconds after the screen appeared
  EXPECT_EQ(at("/Crash/Count").text()->text, "正在重生: 0");
  EXPECT_FALSE(at("/Crash").activeSelf());
  EXPECT_TRUE(at("/Game").activeSelf());
  EXPECT_FLOAT_EQ(at("/Music").sound()->volume(), 0.35f);

  SceneObject truck = at("/Truck");
  EXPECT_EQ(truck.pose().position(), at("/Spot").pose().position());
  EXPECT_LT(angleBetween(truck.pose().rotation(), at("/Spot").pose().rotation()), 0.01f);
  EXPECT_EQ(truck.body().velocity(), Vec3::zero());
  EXPECT_EQ(truck.body().angularVelocity(), Vec3::zero());
  EXPECT_FLOAT_EQ(truck.body().drag(), 0.25f) << "the respawn leaves the drag alone";
  EXPECT_TRUE(unaccel::uncar && unaccel::unfly);
  EXPECT_FALSE(at("/Lights").script<siren>()->playings);
  EXPECT_FALSE(at("/Jets").script<turbines>()->fire);
  EXPECT_EQ(at("/Jets").script<turbines>()->col, 0);
  EXPECT_FALSE(at("/Wings").script<wingsanim>()->open);
  EXPECT_EQ(at("/Wings").script<wingsanim>()->size, 0);
  // Only z is flattened; x and y keep the 2 and 1 of the scene.
  EXPECT_EQ(at("/Wings").pose().localScale(), (Vec3{2, 1, 0}));
}

TEST_F(zwaterbTest, GreenTogglesTurnWhiteAndWhiteOnesStayWhite) {
  crash();
  // This is 13 frames, one more than the 12 the wait takes.
  world->runSeconds(3.25f);
  ASSERT_TRUE(at("/Game").activeSelf());
  for (const char* path : {"/Game/Accl", "/Game/Fly", "/Game/SirenButton"})
    EXPECT_EQ(at(path).image()->color, Rgba::white()) << path;
}

TEST_F(zwaterbTest, AWhiteButtonIsLeftAloneWhileTheOthersAreSwitchedOff) {
  at("/Game/Accl").image()->color = Rgba::white();
  at("/Game/Fly").image()->color = Rgba::green();
  at("/Game/SirenButton").image()->color = {0.5f, 1, 0, 1};
  // Called directly while the screen is still inactive, so no wait is involved. Only Fly, which is
  // exactly green, gets switched; a red part of 0.5 is enough to keep SirenButton out.
  at("/Crash").script<zwaterb>()->respawn();
  EXPECT_EQ(at("/Game/Accl").image()->color, Rgba::white());
  EXPECT_EQ(at("/Game/Fly").image()->color, Rgba::white());
  EXPECT_EQ(at("/Game/SirenButton").image()->color, (Rgba{0.5f, 1, 0, 1}))
      << "not green: the toggle is not called";
}

TEST_F(zwaterbTest, CrashScreenHiddenDuringTheWaitBringsNoRespawn) {
  crash();
  world->runSeconds(1);
  at("/Crash").setActive(false);
  // Five seconds in all, well past the 3 second wait. Hiding the screen drops the pending reset,
  // so the siren script still plays.
  world->runSeconds(4);
  EXPECT_FALSE(at("/Game").activeSelf());
  EXPECT_NE(at("/Truck").pose().position(), at("/Spot").pose().position());
  EXPECT_TRUE(at("/Lights").script<siren>()->playings);
}

TEST_F(zwaterbTest, SlowedClockLengthensTheWait) {
  crash();
  world->clock().setTimeScale(0.5f);
  // At half speed a frame brings 0.125 seconds of game time, so the wait ends with frame 24
  // instead of frame 12.
  world->runFrames(23);  // 2.875 seconds of game time
  EXPECT_TRUE(at("/Crash").activeSelf());
  world->runFrame();
  EXPECT_FALSE(at("/Crash").activeSelf());
}

TEST_F(zwaterbTest, WaterAgainWhileTheScreenShowsChangesNothing) {
  crash();
  world->runFrames(2);
  at("/Truck").pose().setPosition({0, 1, 0});
  for (int i = 0; i < 4; ++i) world->runFrame();  // back through the pond's edge
  EXPECT_EQ(at("/Crash").sound()->oneShotCount, 1);
  // 2 + 4 + 6 frames make up the 12 of the first wait; a wait begun anew at the second contact
  // would still be running.
  world->runFrames(6);
  EXPECT_TRUE(at("/Game").activeSelf()) << "the first wait is not restarted";
}

TEST(respawntimeTest, CountKeepsGoingBelowZeroAndRestartsAtThreeWhenShownAgain) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "Count", "text": {}, "scripts": [{"class": "respawntime", "fields": {"resptime": 50}}]}]})");
  world->setFrameTime(0.5f);
  world->runFrames(9);
  EXPECT_EQ(world->find("Count").text()->text, "正在重生: -2")
      << "3 - 4.5 = -1.5, halves away from zero";
  world->runFrame();
  EXPECT_EQ(world->find("Count").text()->text, "正在重生: -2");
  SceneObject count = world->find("Count");
  count.setActive(false);
  count.setActive(true);
  // One step of 0.5 from 3 gives 2.5, which is shown as 3.
  world->runFrame();
  EXPECT_EQ(count.text()->text, "正在重生: 3");
}

}  // namespace
}  // namespace jr::test
