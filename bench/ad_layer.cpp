// The ad layer in a running game: a steady-state frame with its timers waiting, the treasure
// box form draining and the slider box draining (budget: 0 allocations per frame), and a
// remote command batch from the Android side, with the refresh it raises.
#include <benchmark/benchmark.h>

#include "bench/CountingAllocator.h"

#include <memory>
#include <string>

#include "ads/AutoAdSettings.h"
#include "ads/OpenBoxFormSrc.h"
#include "app/GameScripts.h"
#include "core/Core.h"
#include "engine/world/EngineWorld.h"

namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "SDK Root", "scripts": [{"class": "GameEntry"}, {"class": "AdComponent"},
                                   {"class": "NativeMsgReceiver"}]},
  {"template": "AdLayer"},
  {"template": "ServiceButtons"},
  {"name": "SliderBox", "slider": {}, "scripts": [{"class": "TreasureBoxManager", "fields": {
    "BoxSlider": "/SliderBox", "MaxValue": 1000, "LostSpeed": 2, "Increment": 1}}]}
]})";

std::unique_ptr<jr::EngineWorld> adWorld(benchmark::State& state) {
  jr::registerGameScripts(jr::ScriptRegistry::global());
  jr::WorldOptions options;
  options.assetsDir = JETROAD_BENCH_ASSETS_DIR;
  auto world = std::make_unique<jr::EngineWorld>(options);
  world->log().setSink({});
  world->addSceneSource("bench", kScene);
  if (!world->startScene("bench")) {
    state.SkipWithError(world->lastLoadError().c_str());
    return nullptr;
  }
  world->runFrame();
  // The form open, pressed once and released, so that its bar drains every frame.
  world->deliver({"BoxUiManager", "ShowBoxHanler", "1001"});
  auto* form = world->findByPath("/AdLayer/AdCanvas/OpenBoxForm").script<jr::OpenBoxFormSrc>();
  form->AdCanShowFill = 2;
  form->OnClickOpenBox();
  form->OnUpOpenBox();
  world->runFrames(100);
  return world;
}

void BM_AdLayerSteadyStateFrame(benchmark::State& state) {
  auto world = adWorld(state);
  if (!world) return;
  long before = jr::bench::allocations.load();
  for (auto _ : state) world->runFrame();
  jr::bench::reportAllocations(state, before, "allocations/frame");
}
// 6,000 frames at 60 per second stay before the first treasure-box request at 120 s.
BENCHMARK(BM_AdLayerSteadyStateFrame)->Iterations(6000);

void BM_RemoteCommandBatch(benchmark::State& state) {
  auto world = adWorld(state);
  if (!world) return;
  const jr::ObjectMessage message{"AutoAdSettings", "Receiver",
                                  "SetPlatform Oppo\r\nEyePanel false\r\nSetPlatform Hw true"};
  long before = jr::bench::allocations.load();
  for (auto _ : state) {
    world->deliver(message);
    world->log().clear();
  }
  jr::bench::reportAllocations(state, before, "allocations/batch");
}
BENCHMARK(BM_RemoteCommandBatch);

}  // namespace

BENCHMARK_MAIN();
