// The mix of the world's emitters: the engine clip's pitch, fall-off with distance, one-shot
// and looping clips, the game clock at 0, and a second through SDL's disk audio driver.
#include "app/window/SoundMixer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "app/GameScripts.h"
#include "app/window/AudioOutput.h"
#include "engine/world/EngineWorld.h"
#include "tests/support/TestSupport.h"

namespace jr {
namespace {

constexpr int kRate = SoundBank::kRate;
constexpr float kEngineHz = 110;  // the engine clip's fundamental

/// Upward zero crossings per second: the fundamental of a tone.
float crossingsPerSecond(const float* samples, int count) {
  int crossings = 0;
  for (int i = 1; i < count; ++i)
    if (samples[i - 1] < 0 && samples[i] >= 0) ++crossings;
  return crossings * static_cast<float>(kRate) / count;
}

/// crossingsPerSecond over the sound alone: a device that ran dry while the test was held up
/// by a loaded machine filled the gap with silence (runs of exact zeros), which is left out.
/// `heard` is how many samples that leaves.
float crossingsPerSecondOfSound(const float* samples, int count, int& heard) {
  constexpr int kGap = 16;  // a tone is never exactly zero this long
  std::vector<float> sound;
  for (int i = 0; i < count;) {
    int zeros = 0;
    while (i + zeros < count && samples[i + zeros] == 0) ++zeros;
    if (zeros < kGap) sound.insert(sound.end(), samples + i, samples + i + zeros);
    i += zeros;
    while (i < count && samples[i] != 0) sound.push_back(samples[i++]);
  }
  heard = static_cast<int>(sound.size());
  return heard > 1 ? crossingsPerSecond(sound.data(), heard) : 0;
}

float rms(const std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples) sum += double(s) * s;
  return static_cast<float>(std::sqrt(sum / samples.size()));
}

class SoundMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(assets / "sounds" / "engine_loop.wav"))
      GTEST_SKIP() << "no sounds in " << assets;
  }
  /// A listener at the origin and one emitter `distance` metres ahead of it.
  void startWith(const std::string& clip, float distance, bool loop = true) {
    world = test::worldWithScene(R"({"objects": [
      {"name": "Ears", "camera": {}, "listener": {}},
      {"name": "Source", "position": [0, 0, )" +
                                 std::to_string(distance) + R"(],
       "sound": {"clip": ")" + clip +
                                 R"(", "loop": )" + (loop ? "true" : "false") + R"(,
                 "minDistance": 5, "maxDistance": 500, "playOnCreate": true}}]})");
    world->runFrame(1.0f / 60);
  }
  SoundEmitter source() { return world->findByPath("/Source").sound(); }
  std::vector<float> mixSeconds(float seconds) {
    mixer.follow(world->allObjects(), SoundMixer::listenerOf(world->allObjects(), {}),
                 world->clock().timeScale() <= 0);
    std::vector<float> out(static_cast<size_t>(seconds * kRate));
    mixer.mix(out.data(), static_cast<int>(out.size()));
    return out;
  }

  const std::filesystem::path assets = JETROAD_ASSETS_DIR;
  SoundBank bank{assets, [](const std::string& e) { ADD_FAILURE() << e; }};
  SoundMixer mixer{bank};
  std::unique_ptr<EngineWorld> world;
};

TEST_F(SoundMixerTest, TheEngineClipsPitchFollowsTheEmittersPitch) {
  startWith("engine_loop", 1);
  ASSERT_TRUE(source()->playing);
  for (float pitch : {1.0f, 1.5f, 2.0f, 0.7f}) {
    source()->pitch = pitch;  // what the car's engine sound does every frame
    const std::vector<float> second = mixSeconds(1);
    EXPECT_NEAR(crossingsPerSecond(second.data(), kRate), kEngineHz * pitch, 3) << pitch;
  }
}

TEST_F(SoundMixerTest, LoudnessFallsWithDistanceAndStopsPastTheMaximum) {
  struct Case {
    float distance, expectedShare;  // of the loudness at full volume
  };
  const Case cases[] = {{1, 1}, {5, 1}, {10, 0.5f}, {40, 0.125f}, {600, 0}};
  startWith("engine_loop", 0);
  const float full = rms(mixSeconds(0.5f));
  ASSERT_GT(full, 0.1f);
  for (const Case& c : cases) {
    startWith("engine_loop", c.distance);
    EXPECT_NEAR(rms(mixSeconds(0.5f)) / full, c.expectedShare, 0.02f) << c.distance;
  }
  // Volume scales on top of distance.
  startWith("engine_loop", 10);
  source()->setVolume(0.5f);
  EXPECT_NEAR(rms(mixSeconds(0.5f)) / full, 0.25f, 0.02f);
}

TEST_F(SoundMixerTest, AOneShotEndsWithItsClipAndALoopGoesOn) {
  startWith("beep", 1, false);
  const std::vector<float> once = mixSeconds(1);
  const int clipEnd = static_cast<int>(0.15f * kRate);
  std::vector<float> head(once.begin(), once.begin() + clipEnd - 200);
  std::vector<float> tail(once.begin() + clipEnd + 10, once.end());
  EXPECT_GT(rms(head), 0.1f);
  EXPECT_EQ(rms(tail), 0.0f);

  startWith("beep", 1, true);
  const std::vector<float> looped = mixSeconds(1);
  std::vector<float> later(looped.begin() + kRate / 2, looped.end());
  EXPECT_GT(rms(later), 0.1f);
}

TEST_F(SoundMixerTest, TheMixHoldsWhileTheGameClockStandsStill) {
  startWith("engine_loop", 1);
  const std::vector<float> before = mixSeconds(0.25f);
  world->clock().setTimeScale(0);
  EXPECT_EQ(rms(mixSeconds(0.5f)), 0.0f);
  world->clock().setTimeScale(1);
  const std::vector<float> after = mixSeconds(0.25f);
  // It goes on from where it stopped: the wave continues smoothly across the pause.
  EXPECT_NEAR(after.front(), before.back() + (before.back() - before[before.size() - 2]), 0.02f);
  EXPECT_GT(rms(after), 0.1f);
}

TEST_F(SoundMixerTest, AStoppedOrDestroyedEmitterFallsSilent) {
  startWith("engine_loop", 1);
  EXPECT_GT(rms(mixSeconds(0.1f)), 0.1f);
  source()->stop();
  EXPECT_EQ(rms(mixSeconds(0.1f)), 0.0f);
  EXPECT_EQ(mixer.voiceCount(), 0);
  source()->play();
  EXPECT_GT(rms(mixSeconds(0.1f)), 0.1f);
  world->findByPath("/Source").destroy();
  world->runFrame(1.0f / 60);
  EXPECT_EQ(rms(mixSeconds(0.1f)), 0.0f);
}

TEST_F(SoundMixerTest, TheMenuPlaysItsTuneOverAndOver) {
  registerGameScripts(ScriptRegistry::global());
  WorldOptions options;
  options.assetsDir = assets;
  options.preferencesFile = test::scratchFolder("window-menu-tune") / "preferences.json";
  world = std::make_unique<EngineWorld>(options);
  world->log().setSink({});
  ASSERT_TRUE(world->startScene("menu")) << world->lastLoadError();
  world->runFrames(2);
  const std::vector<float> first = mixSeconds(2), again = mixSeconds(2);
  EXPECT_GT(rms(first), 0.05f);
  EXPECT_GT(rms(again), 0.05f) << "it loops";
  std::filesystem::remove_all(options.preferencesFile.parent_path());
}

TEST_F(SoundMixerTest, ASecondThroughSdlsDiskDriverCarriesTheEngineTone) {
  const std::filesystem::path raw = test::scratchFolder("window-audio") / "out.raw";
  const char* driverBefore = std::getenv("SDL_AUDIODRIVER");
  const std::string previous = driverBefore ? driverBefore : "";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  startWith("engine_loop", 1);
  source()->pitch = 2;
  {
    AudioOutput output;
    std::string error;
    ASSERT_TRUE(output.open(error)) << error;
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(1100)) {
      world->runFrame(1.0f / 60);
      mixer.follow(world->allObjects(), {}, false);
      output.feed(mixer, 1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
  }
  if (previous.empty())
    unsetenv("SDL_AUDIODRIVER");
  else
    setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
  unsetenv("SDL_DISKAUDIOFILE");
  // The file holds the floats the device took, as they are in memory.
  std::ifstream again(raw, std::ios::binary | std::ios::ate);
  const auto bytes = static_cast<size_t>(again.tellg());
  std::vector<float> samples(bytes / sizeof(float));
  again.seekg(0);
  again.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(bytes));
  std::filesystem::remove_all(raw.parent_path());
  ASSERT_GT(samples.size(), static_cast<size_t>(kRate * 0.8));
  // Past the device's start-up, the tone at twice the engine's pitch.
  const int from = kRate / 10, count = kRate / 2;
  int heard = 0;
  EXPECT_NEAR(crossingsPerSecondOfSound(samples.data() + from, count, heard), kEngineHz * 2, 6);
  EXPECT_GT(heard, count / 2) << "the device mostly carried sound";
}

}  // namespace
}  // namespace jr
