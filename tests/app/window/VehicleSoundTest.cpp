// Each vehicle heard as a player hears it: the real window with SDL's disk audio driver, the
// vehicle alone in a scene with its keys held, and the sound the device took is not silence.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "app/window/PlayCommand.h"
#include "app/window/SoundMixer.h"
#include "engine/world/EngineWorld.h"
#include "tests/app/window/WindowFixtures.h"
#include "tests/support/TestSupport.h"

namespace jr {
namespace {

constexpr const char* kGround =
    R"({"name": "Ground", "position": [0, -0.5, 0], "layer": "Road",
        "colliders": [{"shape": "box", "size": [400, 1, 400]}]})";
constexpr const char* kEars =
    R"({"name": "Ears", "position": [0, 3, -12], "camera": {}, "listener": {}})";

class VehicleSoundTest : public test::DisplayTest {
 protected:
  void TearDown() override {
    for (const auto& folder : folders_) std::filesystem::remove_all(folder);
  }

  /// The samples SDL's disk driver took while `objects` played `seconds` of game time in the
  /// window, frame by frame at about the display's pace, with `keys` held from the start.
  std::vector<float> heard(const std::string& objects, std::vector<SDL_Keycode> keys,
                           float seconds) {
    folder_ = folders_.emplace_back(test::scratchFolder("vehicle-sound"));
    const auto scene = folder_ / "scene.json";
    std::ofstream(scene) << R"({"objects": [)" << objects << "]}";
    const auto raw = folder_ / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    {
      PlayOptions options = test::sceneOnScreen(JETROAD_ASSETS_DIR, scene.string(), {640, 480},
                                                folder_ / "prefs.json");
      PlaySession session(options);
      std::string error;
      EXPECT_TRUE(session.start(error)) << error;
      session.world().log().setSink({});
      for (SDL_Keycode k : keys) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.state = SDL_PRESSED;
        session.handleEvent(e);
      }
      // Counted in frames, so that a loaded machine reaches the same spool and glow, later.
      for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
        session.frame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
      }
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::ifstream in(raw, std::ios::binary | std::ios::ate);
    const auto bytes = static_cast<size_t>(in.tellg());
    std::vector<float> samples(bytes / sizeof(float));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(bytes));
    return samples;
  }

  std::filesystem::path folder_;
  std::vector<std::filesystem::path> folders_;
};

/// Loudness of the second half of what the device took, the sound alone: a device that ran dry
/// while a loaded machine held the game up filled the gap with runs of exact zeros, left out.
/// `heard` is how many samples that leaves.
float loudnessOfSecondHalf(const std::vector<float>& samples, size_t& heard) {
  constexpr size_t kGap = 16;  // no clip is exactly zero this long
  double sum = 0;
  heard = 0;
  for (size_t i = samples.size() / 2; i < samples.size();) {
    size_t zeros = 0;
    while (i + zeros < samples.size() && samples[i + zeros] == 0) ++zeros;
    if (zeros > 0 && zeros < kGap) heard += zeros;
    i += zeros;
    for (; i < samples.size() && samples[i] != 0; ++i, ++heard)
      sum += double(samples[i]) * samples[i];
  }
  return heard > 0 ? static_cast<float>(std::sqrt(sum / heard)) : 0.0f;
}

TEST_F(VehicleSoundTest, EveryVehicleIsHeard) {
  struct Case {
    const char* vehicle;
    std::string objects;
    std::vector<SDL_Keycode> keys;
  };
  const Case cases[] = {
      {"the road car's engine",
       std::string(kGround) + "," + kEars +
           R"(, {"template": "RoadCar", "name": "Truck", "position": [0, 0.3, 0]})",
       {SDLK_UP}},
      {"the helicopter's rotor",
       // The engine spools up on the start marker every helicopter level has.
       std::string(kGround) + R"(, {"name": "cube2"}, {"template": "Helicopter", "name": "Truck"})",
       {}},
      {"the flying car's engine and jets",
       std::string(kGround) + "," + kEars +
           R"(, {"template": "FlyingCar", "name": "Truck", "position": [0, 0.3, 0]})",
       {SDLK_f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vehicle);
    const std::vector<float> samples = heard(c.objects, c.keys, 2.5f);
    ASSERT_GT(samples.size(), static_cast<size_t>(SoundBank::kRate))
        << "the device took a second at least";
    size_t count = 0;
    const float loudness = loudnessOfSecondHalf(samples, count);
    EXPECT_GT(count, samples.size() / 10) << c.vehicle << " is silent";
    EXPECT_GT(loudness, 0.01f) << c.vehicle << " is silent";
  }
}

}  // namespace
}  // namespace jr
