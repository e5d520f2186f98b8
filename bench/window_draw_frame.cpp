// The desktop window's cost per frame: a whole frame of a level drawn at 1280 × 720 (the
// world's frame, the 3D scene, particles, the interface and the swap; once more with the
// inspector open) through Mesa's software renderer, and the main thread's mixing of a
// frame's audio. Needs an X server: run it under xvfb-run.
#include <benchmark/benchmark.h>

#include "bench/CountingAllocator.h"
#include "bench/WindowSession.h"

#include <cstdlib>
#include <filesystem>

#include "app/GameScripts.h"
#include "app/window/Inspector.h"
#include "app/window/PlayCommand.h"
#include "app/window/SoundMixer.h"
#include "core/Core.h"
#include "engine/world/EngineWorld.h"

namespace {

const std::filesystem::path kAssets =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";

const char* const kScenes[] = {"drive_demo", "heli_demo", "menu"};

/// range(0) picks the scene; range(1) opens the inspector over it (the drive demo's car
/// chosen, so its scripts' fields are listed every frame).
void BM_DrawFrame(benchmark::State& state) {
  auto session = jr::bench::startWindowSession(state, kAssets, kScenes[state.range(0)]);
  if (!session) return;
  if (state.range(1)) {
    session->inspector().setVisible(true);
    session->inspector().select(session->world().find("Car"));
  }
  jr::bench::drawWindowFrames(state, *session);
  state.SetLabel(std::string(kScenes[state.range(0)]) + (state.range(1) ? " + inspector" : ""));
}
BENCHMARK(BM_DrawFrame)
    ->ArgsProduct({{0, 1, 2}, {0}})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

/// A frame's worth of audio (1/60 s) from the car's three emitters and a siren, on the main
/// thread, with the voices followed from the world first.
void BM_MixAFrameOfAudio(benchmark::State& state) {
  jr::registerGameScripts(jr::ScriptRegistry::global());
  jr::WorldOptions options;
  options.assetsDir = kAssets;
  jr::EngineWorld world(options);
  world.log().setSink({});
  world.startScene("drive_demo");
  const char* clips[] = {"engine_loop", "skid_loop", "crash_heavy", "siren"};
  for (int i = 0; i < 4; ++i) {
    jr::SceneObject holder = world.createObject(std::string("Voice") + clips[i]);
    holder.pose().setPosition({static_cast<float>(i) * 3, 0, 5});
    jr::SoundEmitter emitter = holder.addSound();
    emitter->clip.name = clips[i];
    emitter->loop = true;
    emitter->pitch = 1.3f;
    emitter->play();
  }
  world.runFrames(2);
  jr::SoundBank bank(kAssets, {});
  jr::SoundMixer mixer(bank);
  std::vector<jr::SceneObject> objects = world.allObjects();
  std::vector<float> out(jr::SoundBank::kRate / 60);
  mixer.follow(objects, {}, false);
  const long before = jr::bench::allocations.load();
  for (auto _ : state) {
    mixer.follow(objects, {}, false);
    mixer.mix(out.data(), static_cast<int>(out.size()));
    benchmark::DoNotOptimize(out.data());
  }
  jr::bench::reportAllocations(state, before, "allocations/frame");
  state.counters["voices"] = mixer.voiceCount();
}
BENCHMARK(BM_MixAFrameOfAudio);

}  // namespace
BENCHMARK_MAIN();
