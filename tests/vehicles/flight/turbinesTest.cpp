/*
 * Tests a jet effect whose glow level rises while the jets fire and falls while they do not, by
 * speed times the frame time. The level becomes the alpha of the colour given to four particle
 * emitters and, less the nitro amount, the volume of the sound. Tests load one scene with a few
 * fields replaced and follow the level frame by frame, since the emitters' colour lags it by one
 * frame. starto() flips the firing state from outside.
 */
#include "vehicles/flight/turbines.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// Two flames, two glows and the jet sound; frames of 1/50 s at a fade rate of 1 per second
// move the glow by 0.02 a frame.
std::unique_ptr<EngineWorld> jetsWorld(Json fields) {
  Json base = {{"l", "FlameL"},
               {"r", "FlameR"},
               {"lg", "GlowL"},
               {"rg", "GlowR"},
               {"audi", "."},
               {"speed", 1},
               {"tcol", {1, 0.5, 0.25, 1}}};
  // Keys in fields replace the defaults above or are added to them, so a test names only what it
  // changes.
  base.update(fields);
  Json scene = {{"objects",
                 {{{"name", "Jets"},
                   {"sound", {{"clip", "jet"}, {"loop", true}}},
                   {"scripts", {{{"class", "turbines"}, {"fields", base}}}},
                   {"children",
                    {{{"name", "FlameL"}, {"particles", Json::object()}},
                     {{"name", "FlameR"}, {"particles", Json::object()}},
                     {{"name", "GlowL"}, {"particles", Json::object()}},
                     {{"name", "GlowR"}, {"particles", Json::object()}}}}}}}};
  WorldOptions options = quietOptions();
  options.frameTime = 0.02f;
  return worldWithScene(scene.dump(), options);
}

// The level is checked before a step, not limited after it: 0.01 is still above zero, so one more
// 0.02 is taken off and -0.01 remains. The volume follows to the end, for example 0.03 + 0.5 =
// 0.53.
TEST(turbinesTest, GlowFadesOutPastZeroAndStopsThereWithTheSoundFollowing) {
  auto world = jetsWorld({{"col", 0.05}, {"fire", false}, {"nitro", -0.5}});
  auto* jets = world->findByPath("/Jets").script<turbines>();
  SoundEmitter sound = world->findByPath("/Jets").sound();
  const float expected[] = {0.03f, 0.01f, -0.01f, -0.01f, -0.01f};
  for (float level : expected) {
    world->runFrame();
    EXPECT_NEAR(jets->col, level, 1e-6f);
    EXPECT_NEAR(sound->volume(), level + 0.5f, 1e-6f);  // col - nitro
  }
}

TEST(turbinesTest, GlowFadesInPastOneAndStopsWhileTheJetsFire) {
  // The step is 12.5 × 0.02 = 0.25, which binary floats hold exactly, so the fourth frame lands on
  // 1 and the fifth adds nothing.
  auto world = jetsWorld({{"col", 0.0}, {"fire", true}, {"speed", 12.5}});  // 0.25 a frame
  auto* jets = world->findByPath("/Jets").script<turbines>();
  const float expected[] = {0.25f, 0.5f, 0.75f, 1, 1};
  for (float level : expected) {
    world->runFrame();
    EXPECT_NEAR(jets->col, level, 1e-6f);
  }
}

// Each frame hands the colour to the emitters first and stores the new level in its alpha
// afterwards. Swapping the two steps would make the emitters show 0.25 in the first frame already.
TEST(turbinesTest, FlamesAndGlowsTakeTheColourWithTheGlowLevelOfThePreviousFrame) {
  auto world = jetsWorld({{"col", 0.0}, {"fire", true}, {"speed", 12.5}});
  const char* emitters[] = {"/Jets/FlameL", "/Jets/FlameR", "/Jets/GlowL", "/Jets/GlowR"};
  world->runFrame();  // glow 0.25; the emitters still get the scene's alpha
  for (const char* path : emitters) {
    EXPECT_EQ(world->findByPath(path).particles()->startColor, (Rgba{1, 0.5f, 0.25f, 1})) << path;
  }
  world->runFrame();  // glow 0.5; the emitters get 0.25
  for (const char* path : emitters) {
    EXPECT_EQ(world->findByPath(path).particles()->startColor, (Rgba{1, 0.5f, 0.25f, 0.25f}))
        << path;
  }
  // The script's own colour is already one step ahead of what the emitters were given in this
  // frame.
  EXPECT_FLOAT_EQ(world->findByPath("/Jets").script<turbines>()->tcol.a, 0.5f);
}

TEST(turbinesTest, SoundVolumeIsTheGlowLessTheNitroAmountKeptInRangeByTheEmitter) {
  struct Case {
    float col;
    float nitro;
    float volume;
  };
  // The differences are 0.5, -0.3 and 1.5; the last two come back from the emitter as 0 and 1.
  const Case cases[] = {{0.8f, 0.3f, 0.5f}, {0.2f, 0.5f, 0}, {1.0f, -0.5f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.col << " - " << c.nitro);
    // Fire on at a glow of 1 or more, so the level stands still.
    auto world =
        jetsWorld({{"col", c.col}, {"fire", c.col >= 1}, {"nitro", c.nitro}, {"speed", 0}});
    world->runFrame();
    EXPECT_NEAR(world->findByPath("/Jets").sound()->volume(), c.volume, 1e-6f);
  }
}

// The glow is switched off as well, to show that starto() activates only the two flames. The
// second call turns the jets off and yet shows the hidden flame again.
TEST(turbinesTest, StartoTogglesTheJetsAndAlwaysShowsBothFlames) {
  auto world = jetsWorld({{"col", 0.0}});
  for (const char* path : {"/Jets/FlameL", "/Jets/FlameR", "/Jets/GlowL"})
    world->findByPath(path).setActive(false);
  auto* jets = world->findByPath("/Jets").script<turbines>();
  jets->starto();
  EXPECT_TRUE(jets->fire);
  EXPECT_TRUE(world->findByPath("/Jets/FlameL").activeSelf());
  EXPECT_TRUE(world->findByPath("/Jets/FlameR").activeSelf());
  EXPECT_FALSE(world->findByPath("/Jets/GlowL").activeSelf());
  world->findByPath("/Jets/FlameL").setActive(false);
  jets->starto();
  EXPECT_FALSE(jets->fire);
  EXPECT_TRUE(world->findByPath("/Jets/FlameL").activeSelf());
}

TEST(turbinesTest, JetsWithoutEmittersOrSoundStillFade) {
  auto world = worldWithScene(R"({"objects": [{"name": "Jets",
    "scripts": [{"class": "turbines", "fields": {"fire": true, "speed": 6}}]}]})");
  auto* jets = world->findByPath("/Jets").script<turbines>();
  // Two calls bring fire back to true and also show that starto() copes with unset flames. The
  // following frame then adds 6 / 60 = 0.1.
  jets->starto();
  jets->starto();
  world->runFrame();
  EXPECT_NEAR(jets->col, 0.1f, 1e-5f);
}

}  // namespace
}  // namespace jr::test
