// A level scene from the assets: its first load into a new world and the game's own path to
// it from the menu (budget 20 ms), a reload with the templates already parsed, and one
// headless frame of it, physics included (budget 0.2 ms), with its helicopter standing;
// bench_level_missions plays every level's load and the largest mission's frames on its route.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameScripts.h"
#include "core/Core.h"
#include "engine/world/EngineWorld.h"
#include "flow/MissionLevels.h"

namespace {

// The last level: the menu opens it only for a player who has opened every level.
const std::string kLastLevel = std::to_string(jr::kMissionLevelCount);

jr::WorldOptions levelOptions() {
  jr::registerGameScripts(jr::ScriptRegistry::global());
  jr::WorldOptions options;
  options.assetsDir = JETROAD_BENCH_ASSETS_DIR;
  // Saved progress goes to a scratch file, never to the user's own.
  options.preferencesFile =
      std::filesystem::temp_directory_path() / "jetroad-bench-level" / "preferences.json";
  return options;
}

std::unique_ptr<jr::EngineWorld> newGameWorld() {
  auto world = std::make_unique<jr::EngineWorld>(levelOptions());
  world->log().setSink({});
  world->mutableSettings().set("analytics.endpoint", "http://127.0.0.1:9");  // hits go nowhere
  return world;
}

void BM_FirstLoadOfLevelScene(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = newGameWorld();
    state.ResumeTiming();
    if (!world->startScene(kLastLevel)) state.SkipWithError(world->lastLoadError().c_str());
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstLoadOfLevelScene)->Unit(benchmark::kMillisecond);

// The player's path: the menu is up, PLAY and a level are pressed, and frames run (through
// the loading scene) until the level's objects are there.
void BM_LoadLevelFromMenu(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = newGameWorld();
    world->preferences().setInt("los",
                                jr::kMissionLevelCount);  // a player who has opened every level
    if (!world->startScene("menu")) state.SkipWithError(world->lastLoadError().c_str());
    world->runFrame();
    state.ResumeTiming();
    world->click(world->findByPath("/Canvas/MainScreen/PLAY"));
    world->click(world->findByPath("/Canvas/LevelScreen/level " + kLastLevel));
    int frames = 0;
    while (!world->find("Level " + kLastLevel) && frames < 600) {
      world->runFrame();
      ++frames;
    }
    state.PauseTiming();
    if (!world->find("Level " + kLastLevel))
      state.SkipWithError("the level did not come in from the menu");
    state.counters["frames"] = frames;
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadLevelFromMenu)->Unit(benchmark::kMillisecond);

// A reload into a world that has loaded the level before: templates already parsed.
void BM_LoadLevelScene(benchmark::State& state) {
  jr::EngineWorld world(levelOptions());
  world.log().setSink({});
  for (auto _ : state) {
    if (!world.startScene(kLastLevel)) state.SkipWithError(world.lastLoadError().c_str());
  }
}
BENCHMARK(BM_LoadLevelScene)->Unit(benchmark::kMillisecond);

void BM_LevelFrame(benchmark::State& state) {
  jr::EngineWorld world(levelOptions());
  world.log().setSink({});
  if (!world.startScene(kLastLevel)) state.SkipWithError(world.lastLoadError().c_str());
  world.runFrames(120);  // settled
  for (auto _ : state) world.runFrame();
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
