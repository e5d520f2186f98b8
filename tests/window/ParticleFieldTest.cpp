// Particles through a play session: a playing emitter shows its start colour above it, a
// stopped one clears once its particles have aged, a burst shows on a stopped emitter, and
// the game clock at 0 holds them.
#include "app/window/ParticleField.h"

#include "engine/world/EngineWorld.h"
#include "tests/support/TestSupport.h"
#include "tests/window/WindowFixtures.h"

namespace jr {
namespace {

using test::Rgb8;

bool orange(Rgb8 p) { return p.r > 60 && p.r > p.g + 25 && p.g > p.b + 10; }

class ParticleFieldTest : public test::SessionTest {
 protected:
  PlaySession& startEmitter(bool playing) {
    return startScene(std::string(R"({"objects": [
      {"name": "Eye", "position": [0, 0, -6], "camera": {"clear": "solidColor",
                                                        "background": [0, 0, 0, 1]}},
      {"name": "Exhaust", "particles": {"playing": )") +
                      (playing ? "true" : "false") + R"(, "emissionRate": 60,
                                       "startColor": [1, 0.5, 0.1, 1]}}]})");
  }
  int glow(PlaySession& s, int frames) {
    for (int i = 0; i < frames; ++i) s.frame(1.0f / 60);
    return test::countPixels(s.readFrame(), 0, 0, 320, 240, orange);
  }
  ParticleEmitter exhaust() { return session->world().findByPath("/Exhaust").particles(); }
};

TEST_F(ParticleFieldTest, APlayingEmitterShowsItsColourRisingAboveIt) {
  PlaySession& s = startEmitter(true);
  EXPECT_GT(glow(s, 30), 300);
  // They rise: more of the glow sits above the emitter (the middle row) than below it.
  const ImageFile image = s.readFrame();
  const int above = test::countPixels(image, 0, 0, 320, 120, orange);
  const int below = test::countPixels(image, 0, 120, 320, 240, orange);
  EXPECT_GT(above, below);
}

TEST_F(ParticleFieldTest, AStoppedEmitterClearsAndABurstShowsAgain) {
  PlaySession& s = startEmitter(true);
  ASSERT_GT(glow(s, 30), 300);
  exhaust()->stop();
  EXPECT_EQ(glow(s, static_cast<int>(ParticleField::kLifetime * 60) + 2), 0);
  exhaust()->emit(40);
  EXPECT_GT(glow(s, 2), 100);
}

TEST_F(ParticleFieldTest, TheGameClockAtZeroHoldsTheParticles) {
  PlaySession& s = startEmitter(true);
  const int before = glow(s, 20);
  session->world().clock().setTimeScale(0);
  exhaust()->stop();
  const int held = glow(s, 200);
  EXPECT_GT(held, before / 2) << "neither aged away nor gone";
}

}  // namespace
}  // namespace jr
