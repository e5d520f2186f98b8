// The vehicles' meshes and skid marks in the desktop window: reading a mesh file (the one
// cold path, once per name), the warm lookup every drawable makes each frame, following and
// dropping skid strips as a skidding car lays and ends them, and whole frames of levels (one
// of each vehicle and the largest) drawn at 1280 × 720 with their meshes (needs an X server:
// run it under xvfb-run).
#include <benchmark/benchmark.h>

#include "bench/CountingAllocator.h"
#include "bench/LargestLevel.h"
#include "bench/WindowSession.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameScripts.h"
#include "app/window/MeshCache.h"
#include "app/window/PlayCommand.h"
#include "app/window/SkidMarks.h"
#include "core/Core.h"
#include "engine/world/EngineWorld.h"

namespace {

const std::filesystem::path kAssets =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";

const char* const kVehicleMeshes[] = {
    "road_car_body", "road_car_glass", "road_car_wheel", "heli_cabin", "heli_canopy",
    "heli_tail",     "heli_fin",       "heli_skid",      "heli_rotor", "flycar_body",
    "flycar_canopy", "flycar_wings",   "flycar_wheel"};

/// Cold: a new cache reads every vehicle mesh, then is freed.
void BM_ReadVehicleMeshes(benchmark::State& state) {
  int triangles = 0;
  for (auto _ : state) {
    jr::MeshCache cache(kAssets, {});
    triangles = 0;
    for (const char* name : kVehicleMeshes)
      if (const jr::MeshFile* mesh = cache.find(name)) triangles += mesh->triangleCount();
  }
  state.counters["triangles"] = triangles;
  state.counters["meshes/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * std::size(kVehicleMeshes),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadVehicleMeshes)->Unit(benchmark::kMicrosecond);

/// Warm: the lookups of one frame with the three vehicles in view, in their drawables' order.
void BM_LookUpAFramesMeshes(benchmark::State& state) {
  jr::MeshCache cache(kAssets, {});
  for (const char* name : kVehicleMeshes) cache.find(name);
  const long before = jr::bench::allocations.load();
  for (auto _ : state)
    for (const char* name : kVehicleMeshes) benchmark::DoNotOptimize(cache.find(name));
  jr::bench::reportAllocations(state, before, "allocations/frame");
}
BENCHMARK(BM_LookUpAFramesMeshes);

/// Strips followed each frame, `range(0)` of them: half being laid behind skidding wheels (a
/// raycast for the ground and a point every spacing until a strip is full), half ended and
/// lying still.
void BM_FollowSkidMarks(benchmark::State& state) {
  jr::registerGameScripts(jr::ScriptRegistry::global());
  const int trails = static_cast<int>(state.range(0));
  std::string scene = R"({"objects": [{"name": "Ground", "colliders": [{"shape": "plane"}]})";
  for (int i = 0; i < trails; ++i)
    scene += R"(, {"name": "T)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i) +
             R"(, 0.1, 0], "drawable": {"shape": "trail", "size": [0.25, 1, 10]}})";
  jr::WorldOptions options;
  jr::EngineWorld world(options);
  world.log().setSink({});
  world.addSceneSource("bench", scene + "]}");
  world.startScene("bench");
  std::vector<jr::SceneObject> objects = world.allObjects();
  jr::SkidMarks marks;
  float z = 0;
  // The first half of the trails moves (being laid), the others lie still (ended).
  auto step = [&] {
    z += 0.3f;
    for (int i = 0; i < trails / 2; ++i)
      objects[static_cast<size_t>(i) + 1].pose().setPosition({static_cast<float>(i), 0.1f, z});
    marks.update(objects, 1.0f / 60, &world);
  };
  for (int i = 0; i < 30; ++i) step();
  const long before = jr::bench::allocations.load();
  for (auto _ : state) step();
  jr::bench::reportAllocations(state, before, "allocations/frame");
  state.counters["strips"] = marks.trailCount();
}
BENCHMARK(BM_FollowSkidMarks)->Arg(4)->Arg(16)->Arg(64);

/// A whole frame of a road level, the helicopter's and the flying car's first levels, and the
/// largest level (the most objects of any), all with their meshes.
void BM_DrawLevelFrame(benchmark::State& state) {
  int objects = 0;
  const std::string level = state.range(0) < 3
                                ? std::to_string(state.range(0) + 1)
                                : std::to_string(jr::bench::largestLevel(kAssets, objects));
  auto session = jr::bench::startWindowSession(state, kAssets, level);
  if (!session) return;
  jr::bench::drawWindowFrames(state, *session);
  state.SetLabel("level " + level +
                 (objects ? " (largest, " + std::to_string(objects) + " objects)" : ""));
}
BENCHMARK(BM_DrawLevelFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
