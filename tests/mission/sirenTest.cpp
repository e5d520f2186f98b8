/*
 * Checks a two-light siren whose ranges swell and shrink in opposite turns, along with its sound,
 * flares and switches. Two levels, sir1 and sir2, drive everything: a frame first shows them on
 * the lights and then changes them, so the lights trail the levels by one frame. The flag isblue
 * holds the phase and survives switching off, while the levels go back to their start. The
 * frame-by-frame test depends on the exact limits and speed in the shared scene.
 */
#include "mission/siren.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

constexpr const char* kSirenScene = R"({"objects": [
  {"name": "Blue", "light": {"range": 5}},
  {"name": "Red", "light": {"range": 5}},
  {"name": "Flare1", "light": {"intensity": 3}},
  {"name": "Flare2", "light": {"intensity": 3}},
  {"name": "Horn", "sound": {"clip": "siren", "loop": true}},
  {"name": "Siren", "scripts": [{"class": "siren", "fields": {
    "siren1": "/Blue", "siren2": "/Red", "audi": "/Horn", "speed": 1, "sirenmin": 0.5,
    "sirenmax": 2, "isblue": true, "playings": true, "volummax": 0.8, "useflare": true,
    "ss1": "/Flare1", "ss2": "/Flare2"}}]}
]})";

// What can be seen after one frame: the levels are already changed, the ranges are those shown
// before the change.
struct Frame {
  float sir1, sir2, range1, range2;
  bool isblue;
};

class sirenTest : public testing::Test {
 protected:
  void SetUp() override {
    world = worldWithScene(kSirenScene);
    world->setFrameTime(0.125f);  // d = 0.125 per frame
  }
  siren& lights() { return *world->find("Siren").script<siren>(); }
  // Runs one frame and reads the result, so successive calls give successive frames.
  Frame step() {
    world->runFrame();
    return {lights().sir1, lights().sir2, world->find("Blue").light()->range,
            world->find("Red").light()->range, lights().isblue};
  }
  std::unique_ptr<EngineWorld> world;
};

TEST_F(sirenTest, RangesSwellAndShrinkInTurnWithAStillFrameAtEachSwitch) {
  constexpr float d = 0.125f, tol = 1e-4f;
  // Entry 0 holds the starting levels, before any frame has run, so that f[k] is the state after
  // frame k.
  std::vector<Frame> f{{1.4f, 0.84f, 0, 0, true}};
  for (int i = 0; i < 21; ++i) f.push_back(step());
  for (size_t k = 1; k < f.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(f[k].range1, f[k - 1].sir1, tol) << "the lights show the values before the change";
    EXPECT_NEAR(f[k].range2, f[k - 1].sir2, tol);
  }
  // Frames 1-5: sir1 climbs to 2.025; sir2 falls until it is no longer above 0.5.
  for (int k = 1; k <= 5; ++k) EXPECT_NEAR(f[k].sir1, 1.4f + d * k, tol);
  // sir2 takes three steps, 0.84, 0.715, 0.59, 0.465. At 0.59 it is still above the minimum of
  // 0.5, so the last step goes past the limit and is not clamped.
  EXPECT_NEAR(f[3].sir2, 0.465f, tol);
  for (int k = 4; k <= 6; ++k) EXPECT_NEAR(f[k].sir2, 0.465f, tol) << "stops below the minimum";
  // Frame 6 flips the phase without moving sir1.
  EXPECT_TRUE(f[5].isblue);
  // After frame 5 sir1 is 2.025, no longer below the maximum of 2. Frame 6 uses its turn to change
  // the phase, which is why sir1 stands still for one frame.
  EXPECT_FALSE(f[6].isblue);
  EXPECT_NEAR(f[6].sir1, f[5].sir1, tol);
  // Frame 7, the phase's first: sir1 falls, sir2 waits (sir1 is not below the maximum).
  EXPECT_NEAR(f[7].sir1, 2.025f - d, tol);
  EXPECT_NEAR(f[7].sir2, 0.465f, tol);
  // Frames 8-19: both move, sir1 down to 0.4, sir2 up by the same steps.
  for (int k = 8; k <= 19; ++k) {
    EXPECT_NEAR(f[k].sir1, f[k - 1].sir1 - d, tol) << k;
    EXPECT_NEAR(f[k].sir2, f[k - 1].sir2 + d, tol) << k;
  }
  // From 1.9 after frame 7, twelve steps of 0.125 lead to 0.4. Frame 19 still moves because it
  // starts at 0.525, above the minimum.
  EXPECT_NEAR(f[19].sir1, 0.4f, tol);
  // Frame 20 flips back without moving sir1; sir2 still grows, as sir1 is below the maximum.
  EXPECT_FALSE(f[19].isblue);
  EXPECT_TRUE(f[20].isblue);
  EXPECT_NEAR(f[20].sir1, 0.4f, tol);
  EXPECT_NEAR(f[20].sir2, f[19].sir2 + d, tol);
  EXPECT_NEAR(f[21].sir1, 0.4f + d, tol);
}

TEST_F(sirenTest, SoundAndFlaresFollowTheRangesWhileOn) {
  step();
  EXPECT_FLOAT_EQ(world->find("Horn").sound()->volume(), 0.8f);
  // The flares start at 3 in the scene, so these values must have been written by the script
  // during the frame.
  EXPECT_NEAR(world->find("Flare1").light()->intensity, 0.6f, 1e-5f) << "1.4 - 0.8";
  EXPECT_NEAR(world->find("Flare2").light()->intensity, 0.04f, 1e-5f) << "0.84 - 0.8";
  // Turning the flares off sets them to 0 while the siren itself goes on playing.
  lights().useflare = false;
  step();
  EXPECT_EQ(world->find("Flare1").light()->intensity, 0);
  EXPECT_EQ(world->find("Flare2").light()->intensity, 0);
}

TEST_F(sirenTest, SwitchedOffItIsDarkAndSilentAndStartsOverButKeepsItsPhase) {
  // Frame 6 flips the phase, so seven frames make sure that the siren is switched off in its
  // second phase.
  for (int i = 0; i < 7; ++i) step();
  ASSERT_FALSE(lights().isblue);
  lights().playsiren();
  EXPECT_FALSE(lights().playings);
  // The switch only changes the flag; lights, sound and levels are reset by the next frame.
  step();
  EXPECT_EQ(world->find("Blue").light()->range, 0);
  EXPECT_EQ(world->find("Red").light()->range, 0);
  EXPECT_EQ(world->find("Horn").sound()->volume(), 0);
  EXPECT_EQ(world->find("Flare1").light()->intensity, 0);
  EXPECT_EQ(world->find("Flare2").light()->intensity, 0);
  EXPECT_FLOAT_EQ(lights().sir1, 1.4f);
  EXPECT_FLOAT_EQ(lights().sir2, 0.84f);
  EXPECT_FALSE(lights().isblue);
  lights().playsiren();
  Frame on = step();
  EXPECT_FLOAT_EQ(on.range1, 1.4f);
  // The levels start over at 1.4, but with the first phase back sir1 would grow to 1.525; the kept
  // phase takes it to 1.275.
  EXPECT_NEAR(on.sir1, 1.4f - 0.125f, 1e-5f) << "the kept phase shrinks sir1";
}

TEST(sirenSwitchTest, EnableaSwitchesTheSirenOfItsObjectOnFirstAndByName) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "Siren", "scripts": [{"class": "siren"}, {"class": "enablea"}]},
    {"name": "Off", "button": {"onClick": [{"target": "/Siren", "script": "enablea", "operation": "off"}]}},
    {"name": "Toggle", "button": {"onClick": [{"target": "/Siren", "script": "siren", "operation": "playsiren"}]}}
  ]})");
  siren& lights = *world->find("Siren").script<siren>();
  EXPECT_FALSE(lights.playings);
  world->runFrame();
  // The siren is off after loading and the first frame turns it on, through the other script on
  // the same object.
  EXPECT_TRUE(lights.playings) << "on before the first frame";
  world->click(world->find("Off"));
  EXPECT_FALSE(lights.playings);
  // The button that calls playsiren flips the flag, so it switches on here only because the siren
  // has just been switched off.
  world->click(world->find("Toggle"));
  EXPECT_TRUE(lights.playings);
}

}  // namespace
}  // namespace jr::test
