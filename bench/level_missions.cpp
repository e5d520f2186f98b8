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
#include "bench/LargestLevel.h"
#include "core/Core.h"
#include "engine/world/EngineWorld.h"
#include "flow/MissionFinish.h"
#include "mission/checkpoint.h"

namespace {

constexpr int kLevels = jr::kMissionLevelCount;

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

constexpr double kFps = 60;
constexpr long kWarmFrames = 5 * 60;  // under way before the measured frames

struct MissionRun {
  jr::InputTimeline timeline;
  std::unique_ptr<jr::EngineWorld> world;
  long frame = 0;
  /// Plays one frame of the timeline; counts the frame's own allocations, not the input's.
  void step(long& frameAllocations) {
    timeline.applyDue(static_cast<double>(frame) / kFps, *world);
    const long before = jr::bench::allocations.load();
    world->runFrame();
    frameAllocations += jr::bench::allocations.load() - before;
    ++frame;
  }
  bool won() const {
    auto* finish = world->findByPath("/Finish").script<jr::MissionFinish>();
    return finish && finish->won();
  }
};

bool startMission(int level, MissionRun& run, std::string& error) {
  const std::string file = std::string(JETROAD_BENCH_ASSETS_DIR) + "/../tests/autopilot/" +
                           std::to_string(level) + ".json";
  if (!run.timeline.readFile(file, error)) return false;
  run.world = std::make_unique<jr::EngineWorld>(levelOptions());
  run.world->log().setSink({});
  if (!run.world->startScene(std::to_string(level))) {
    error = run.world->lastLoadError();
    return false;
  }
  return true;
}

// Frames of the largest mission from 5 s in, the vehicle on its route under its autopilot:
// gates passed, traffic moving, hazards watched. The frames stop a second short of the win,
// so every measured frame is one of play.
void BM_LargestMissionFrameOnItsRoute(benchmark::State& state, int level, int objects) {
  MissionRun run;
  std::string error;
  if (!startMission(level, run, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  long allocations = 0;
  while (run.frame < kWarmFrames) run.step(allocations);
  allocations = 0;
  long framesThatAllocate = 0;
  for (auto _ : state) {
    const long before = allocations;
    run.step(allocations);
    framesThatAllocate += allocations != before;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["frames that allocate"] = static_cast<double>(framesThatAllocate);
  state.counters["level"] = level;
  state.counters["objects"] = objects;
  auto* finish = run.world->findByPath("/Finish").script<jr::MissionFinish>();
  state.counters["checkpoints"] = finish && finish->keeper ? finish->keeper->n : -1;
  state.counters["won"] = run.won();
}

/// Frames from the start of `level` to its win under its timeline; 0 when it is not won.
long framesToWin(int level) {
  MissionRun run;
  std::string error;
  if (!startMission(level, run, error)) return 0;
  long allocations = 0;
  while (!run.won() && run.frame < 300 * 60) run.step(allocations);
  return run.won() ? run.frame : 0;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  int objects = 0;
  const int level = jr::bench::largestLevel(JETROAD_BENCH_ASSETS_DIR, objects);
  const long measured = framesToWin(level) - kWarmFrames - static_cast<long>(kFps);
  if (measured > 0)
    benchmark::RegisterBenchmark("BM_LargestMissionFrameOnItsRoute",
                                 BM_LargestMissionFrameOnItsRoute, level, objects)
        ->Iterations(measured)
        ->Unit(benchmark::kMicrosecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return measured > 0 ? 0 : 1;
}
