/*
 * Runs torches in small scenes and checks how one brightness, IntensityLight, drives the light's
 * intensity and colour and the particle rates. A frame first clamps the brightness between 0 and
 * the torch's own maximum and then derives the rest from it, with a flicker from the cosine of
 * game time added to the light alone. A flare from the flames script only raises the brightness,
 * so its visible effect and the clamping wait for the next frame. Tests therefore set the value or
 * the clock first, run a frame, and read the parts afterwards.
 */
#include "mission/Torchelight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "mission/flames.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// Torch1 has a light and four particle parts; Torch2 has none of them, so the same frames also
// cover a torch without its references. Their maxima of 1 and 2 let one flare be clamped on the
// first and kept on the second.
constexpr const char* kTorchScene = R"({"objects": [
  {"name": "Fire", "sound": {"clip": "crackle"},
   "scripts": [{"class": "flames", "fields": {"f1": "/Torch1", "f2": "/Torch2", "flam": "whoosh"}}]},
  {"name": "Torch1", "children": [
     {"name": "Light", "light": {}}, {"name": "Flame", "particles": {}}, {"name": "Base", "particles": {}},
     {"name": "Sparks", "particles": {}}, {"name": "Smoke", "particles": {}}],
   "scripts": [{"class": "Torchelight", "fields": {
     "TorchLight": "Light", "MainFlame": "Flame", "BaseFlame": "Base", "Etincelles": "Sparks",
     "Fumee": "Smoke", "MaxLightIntensity": 1, "IntensityLight": 0.5}}]},
  {"name": "Torch2", "scripts": [{"class": "Torchelight", "fields": {
     "MaxLightIntensity": 2, "IntensityLight": 0.5}}]}
]})";

class TorchelightTest : public testing::Test {
 protected:
  void SetUp() override { world = worldWithScene(kTorchScene); }
  Torchelight& torch(const char* name) { return *world->find(name).script<Torchelight>(); }
  float rate(const char* part) {
    return world->findByPath(std::string("/Torch1/") + part).particles()->emissionRate;
  }
  LightSource light() { return world->findByPath("/Torch1/Light").light(); }
  std::unique_ptr<EngineWorld> world;
};

TEST_F(TorchelightTest, LightFlickersAroundTheSettingAndTheColourAndRatesFollowIt) {
  world->runFrame();
  // The expected wave is computed from the clock after the frame, which relies on the time being
  // the one the script saw during it.
  const float t = static_cast<float>(world->clock().time());
  const float wave = std::cos(30 * t);
  const float i = 0.5f;
  // At brightness 0.5 the fixed part is 0.25 + 0.4 = 0.65. Only the positive half of the wave adds
  // to it, so the light moves between 0.65 and 0.85.
  EXPECT_NEAR(light()->intensity, i * 0.5f + (i - 0.1f) + 0.2f * std::fmax(wave, 0), 1e-5f);
  EXPECT_NEAR(light()->color.r, i / 1.5f, 1e-6f);
  EXPECT_NEAR(light()->color.g, i * 0.5f, 1e-6f);
  EXPECT_EQ(light()->color.b, 0);
  // The rates are the brightness times 20, 15, 7 and 12 for the four parts.
  EXPECT_FLOAT_EQ(rate("Flame"), 10);
  EXPECT_FLOAT_EQ(rate("Base"), 7.5f);
  EXPECT_FLOAT_EQ(rate("Sparks"), 3.5f);
  EXPECT_FLOAT_EQ(rate("Smoke"), 6);
}

TEST_F(TorchelightTest, NegativeHalfOfTheWaveGivesTheLowerBound) {
  // cos(30 t) = -1 at t = pi / 30: the light is I x 0.5 + I - 0.1 there.
  world->setFrameTime(static_cast<float>(std::numbers::pi / 30));
  world->runFrame();
  EXPECT_NEAR(light()->intensity, 0.25f + 0.4f, 1e-4f);
}

TEST_F(TorchelightTest, FlareIsClampedToEachTorchsMaximumOnItsNextFrame) {
  world->runFrame();
  // The flare brings both torches to 1.5, above Torch1's maximum until its next frame cuts it to
  // 1.
  world->find("Fire").script<flames>()->Flame();
  EXPECT_FLOAT_EQ(torch("Torch1").IntensityLight, 1.5f);
  SoundEmitter sound = world->find("Fire").sound();
  EXPECT_EQ(sound->oneShotCount, 1);
  EXPECT_EQ(sound->lastOneShot.name, "whoosh");
  world->runFrame();
  EXPECT_FLOAT_EQ(torch("Torch1").IntensityLight, 1);
  EXPECT_FLOAT_EQ(torch("Torch2").IntensityLight, 1.5f);
  EXPECT_FLOAT_EQ(light()->color.r, 1.0f / 1.5f);
  EXPECT_FLOAT_EQ(light()->color.g, 0.5f);
  EXPECT_FLOAT_EQ(rate("Flame"), 20);
}

TEST_F(TorchelightTest, BrightnessBelowZeroIsClampedToADarkTorch) {
  torch("Torch1").IntensityLight = -3;
  world->runFrame();
  EXPECT_EQ(torch("Torch1").IntensityLight, 0);
  EXPECT_EQ(rate("Smoke"), 0);
  // With brightness 0 the formula leaves -0.1 plus 0 to 0.2, so the light stays between -0.1 and
  // 0.1 and its sign may change.
  EXPECT_LE(std::fabs(light()->intensity), 0.1f + 1e-6f) << "only the flicker is left";
}

TEST(TorchelightStartTest, FirstFrameAtTimeZeroIsAtTheTopOfTheWave) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "Light", "light": {"intensity": 9}}, {"name": "Flame", "particles": {}},
    {"name": "Torch", "scripts": [{"class": "Torchelight", "fields": {
      "TorchLight": "/Light", "MainFlame": "/Flame", "MaxLightIntensity": 3, "IntensityLight": 2}}]}]})");
  world->clock().setTimeScale(0);  // game time stays at 0
  world->runFrame();
  EXPECT_FLOAT_EQ(world->find("Flame").particles()->emissionRate, 40);
  // cos(0) = 1 adds the full 0.2: 1 + 1.9 + 0.2 = 3.1.
  EXPECT_NEAR(world->find("Light").light()->intensity, 2 * 0.5f + 2.1f, 1e-5f)
      << "at t = 0 the wave is at its top";
}

}  // namespace
}  // namespace jr::test
