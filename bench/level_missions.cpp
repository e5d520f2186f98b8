// Every mission as the game plays it: the first load of each level from the menu (budget
// 20 ms), and frames of the largest mission driven along its route by its autopilot timeline,
// physics included (budget 0.2 ms a frame and no allocation in a steady frame).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/GameScripts.h"
#include "app/cli/InputTimeline.h"
#include "bench/CountingAllocator.h"
#include "core/Core.h"
#include "engine/world/EngineWorld.h"
#include "flow/MissionFinish.h"
#include "mission/checkpoint.h"

namespace {

constexpr int kLevels = 20;

jr::WorldOptions levelOptions() {
  jr::registerGameScripts(jr::ScriptRegistry::global());
  jr::WorldOptions options;
  options.assetsDir = JETROAD_BENCH_ASSETS_DIR;
  // Saved progress goes to a scratch file, never to the user's own.
  options.preferencesFile =
      std::filesystem::temp_directory_path() / "jetroad-bench-missions" / "preferences.json";
  return options;
}

std::unique_ptr<jr::EngineWorld> newGameWorld() {
  auto world = std::make_unique<jr::EngineWorld>(levelOptions());
  world->log().setSink({});
  world->mutableSettings().set("analytics.endpoint", "http://127.0.0.1:9");  // hits go nowhere
  // Every level open, as for a player who has come that far.
  world->preferences().setInt("los", kLevels + 1);
  return world;
}

// The player's path to level N: the menu is up, PLAY and the level's button are pressed, and
// frames run (through the loading scene) until the level's objects are there.
void BM_FirstLoadOfLevelFromMenu(benchmark::State& state) {
  const std::string level = std::to_string(state.range(0));
  const std::string marker = "Level " + level;
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = newGameWorld();
    if (!world->startScene("menu")) state.SkipWithError(world->lastLoadError().c_str());
    world->runFrame();
    state.ResumeTiming();
    world->click(world->findByPath("/Canvas/MainScreen/PLAY"));
    world->click(world->findByPath("/Canvas/LevelScreen/level " + level));
    frames = 0;
    while (!world->find(marker) && frames < 600) {
      world->runFrame();
      ++frames;
    }
    state.PauseTiming();
    if (!world->find(marker)) state.SkipWithError("the level did not come in from the menu");
    world.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_FirstLoadOfLevelFromMenu)->DenseRange(1, kLevels)->Unit(benchmark::kMillisecond);

int objectsIn(const nlohmann::json& objects) {
  int count = 0;
  for (const auto& o : objects)
    count += 1 + (o.contains("children") ? objectsIn(o["children"]) : 0);
  return count;
}

/// The level whose scene file places the most objects.
int largestLevel(int& objects) {
  int largest = 1;
  objects = 0;
  for (int n = 1; n <= kLevels; ++n) {
    std::ifstream in(std::string(JETROAD_BENCH_ASSETS_DIR) + "/scenes/" + std::to_string(n) +
                     ".json");
    const int count = objectsIn(nlohmann::json::parse(in)["objects"]);
    if (count > objects) objects = count, largest = n;
  }
  return largest;
}

// Frames of the largest mission from 5 s in, the vehicle on its route under its autopilot:
// gates passed, traffic moving, hazards watched. The frames stop short of the win, so every
// measured frame is one of play.
void BM_LargestMissionFrameOnItsRoute(benchmark::State& state) {
  static int objects = 0;
  static const int level = largestLevel(objects);
  jr::InputTimeline timeline;
  std::string error;
  const std::string file = std::string(JETROAD_BENCH_ASSETS_DIR) + "/../tests/autopilot/" +
                           std::to_string(level) + ".json";
  if (!timeline.readFile(file, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  jr::EngineWorld world(levelOptions());
  world.log().setSink({});
  if (!world.startScene(std::to_string(level))) state.SkipWithError(world.lastLoadError().c_str());
  const double fps = 60;
  long frame = 0;
  for (; frame < 5 * 60; ++frame) {
    timeline.applyDue(frame / fps, world);
    world.runFrame();
  }
  const long before = jr::bench::allocations.load();
  for (auto _ : state) {
    timeline.applyDue(frame / fps, world);
    world.runFrame();
    ++frame;
  }
  jr::bench::reportAllocations(state, before, "allocs/frame");
  auto* finish = world.findByPath("/Finish").script<jr::MissionFinish>();
  state.counters["level"] = level;
  state.counters["objects"] = objects;
  state.counters["checkpoints"] = finish && finish->keeper ? finish->keeper->n : -1;
  state.counters["won"] = finish && finish->won();
}
// 5000 frames: 5 s to 88 s of the route, every one of them before the win.
BENCHMARK(BM_LargestMissionFrameOnItsRoute)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
