// A level scene from the assets: loading it (budget 20 ms) and one headless frame of it with
// the car driving, physics included (budget 0.2 ms).
#include <benchmark/benchmark.h>

#include "app/GameScripts.h"
#include "core/Core.h"
#include "engine/world/EngineWorld.h"

namespace {

jr::WorldOptions levelOptions() {
  jr::registerGameScripts(jr::ScriptRegistry::global());
  jr::WorldOptions options;
  options.assetsDir = JETROAD_BENCH_ASSETS_DIR;
  return options;
}

void BM_LoadLevelScene(benchmark::State& state) {
  jr::EngineWorld world(levelOptions());
  world.log().setSink({});
  for (auto _ : state) {
    if (!world.startScene("20")) state.SkipWithError(world.lastLoadError().c_str());
  }
}
BENCHMARK(BM_LoadLevelScene)->Unit(benchmark::kMillisecond);

void BM_LevelFrame(benchmark::State& state) {
  jr::EngineWorld world(levelOptions());
  world.log().setSink({});
  if (!world.startScene("20")) state.SkipWithError(world.lastLoadError().c_str());
  world.input().setAxis("Vertical", 1);
  world.runFrames(120);  // settled on its springs and under way
  for (auto _ : state) world.runFrame();
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
