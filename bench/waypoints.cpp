// Waypoint movers and distance hiders in one scene, per frame (budget: under 20 ns per mover
// per frame, 0 allocations per steady frame); and the cold path: loading the scene, its first
// frame and tearing the world down.
#include <benchmark/benchmark.h>

#include "bench/CountingAllocator.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/GameScripts.h"
#include "core/Core.h"
#include "engine/world/EngineWorld.h"

namespace {

/// The operation the movers' waypoints call by name.
struct Horn : jr::SceneScript {
  int honks = 0;
  void honk() { ++honks; }
  static void describe(jr::ClassTable<Horn>& t) { t.operation("honk", &Horn::honk); }
};

constexpr int kCount = 1000;

std::string waypoint(int x, int z, const char* extra) {
  return R"({"name": "W", "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
         R"(], "scripts": [{"class": "Waypoint", "fields": {)" + extra + "}}]}";
}

/// movers: on one square path of four waypoints, one calling "honk" and one with a short
/// delay; hiders: rocks with a child, a quarter of them beyond their distance.
std::string scene(int movers, int hiders, int followType) {
  std::string objects = R"({"name": "Main", "tag": "MainCamera", "camera": {}})";
  objects +=
      R"(, {"name": "Path", "scripts": [{"class": "WaypointsHolder", "fields": {"anim": true}}],
     "children": [)" +
      waypoint(0, 0, R"("callFunction": "honk")") + ", " + waypoint(0, 20, "") + ", " +
      waypoint(20, 20, R"("delay": 0.25)") + ", " + waypoint(20, 0, "") + "]}";
  for (int i = 0; i < movers; ++i) {
    const int loop = i % 4 == 0 ? 2 : 1;                      // PingPong and Cycled
    const int follow = followType >= 0 ? followType : i % 3;  // Simple, Facing, SmoothFacing
    objects += R"(, {"name": "Mover", "position": [)" + std::to_string(i % 20) + ", 0, " +
               std::to_string((i / 20) % 20) +
               R"(], "scripts": [{"class": "BenchHorn"}, {"class": "WaypointMover", "fields": {
                 "waypointsHolder": "/Path", "loopingType": )" +
               std::to_string(loop) + R"(, "followingType": )" + std::to_string(follow) +
               R"(, "movementSpeed": 8}}]})";
  }
  for (int i = 0; i < hiders; ++i) {
    const int z = i % 4 == 0 ? 80 : 20;
    objects += R"(, {"name": "Rock", "position": [)" + std::to_string(i % 50) + ", 0, " +
               std::to_string(z) + R"(], "drawable": {}, "scripts": [{"class": "waterhide",
                 "fields": {"timeInterval": 0.1, "timeIntervalMax": 0.5}}],
               "children": [{"name": "Moss", "drawable": {}}]})";
  }
  return R"({"objects": [)" + objects + "]}";
}

std::unique_ptr<jr::EngineWorld> start(int movers, int hiders, int followType = -1) {
  jr::registerGameScripts(jr::ScriptRegistry::global());
  jr::ScriptRegistry::global().add<Horn>("BenchHorn");
  auto world = std::make_unique<jr::EngineWorld>();
  world->log().setSink({});
  world->addSceneSource("bench", scene(movers, hiders, followType));
  if (!world->startScene("bench")) {
    fprintf(stderr, "%s\n", world->lastLoadError().c_str());
    return nullptr;
  }
  return world;
}

void BM_SteadyFrame(benchmark::State& state) {
  const int movers = static_cast<int>(state.range(0)), hiders = static_cast<int>(state.range(1));
  auto world = start(movers, hiders, static_cast<int>(state.range(2)));
  if (!world) {
    state.SkipWithError("scene failed to load");
    return;
  }
  world->runFrames(600);  // ten seconds: every mover has gone round and every hider has switched
  long before = jr::bench::allocations.load();
  for (auto _ : state) world->runFrame();
  jr::bench::reportAllocations(state, before, "allocations/frame");
  const int objects = movers > 0 ? movers : hiders;
  state.counters[movers > 0 ? "per mover" : "per hider"] = benchmark::Counter(
      objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// {movers, hiders, follow type}: each kind alone, then both in one scene; movers of the three
// follow types mixed (-1), then of one type each (Simple 0, Facing 1, SmoothFacing 2).
BENCHMARK(BM_SteadyFrame)
    ->Args({kCount, 0, -1})
    ->Args({0, kCount, -1})
    ->Args({kCount, kCount, -1})
    ->Args({kCount, 0, 0})
    ->Args({kCount, 0, 1})
    ->Args({kCount, 0, 2})
    ->Unit(benchmark::kMicrosecond);

void BM_LoadFirstFrameAndTearDown(benchmark::State& state) {
  for (auto _ : state) {
    auto world = start(kCount, kCount);
    if (!world) {
      state.SkipWithError("scene failed to load");
      return;
    }
    world->runFrame();
    world.reset();
  }
}
BENCHMARK(BM_LoadFirstFrameAndTearDown)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
