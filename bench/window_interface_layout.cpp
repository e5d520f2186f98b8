// The window's per-frame work that does not touch OpenGL, on the drive demo: laying out the
// retained interface with a hit test, choosing the cameras, the engine's draw list that both
// start from (and the object list it replaces); with heap allocations per frame.
#include <benchmark/benchmark.h>

#include "bench/CountingAllocator.h"

#include <filesystem>

#include "app/GameScripts.h"
#include "app/window/SceneRenderer.h"
#include "app/window/UiLayout.h"
#include "core/Core.h"
#include "engine/world/EngineWorld.h"

namespace {

const std::filesystem::path kAssets =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";

std::unique_ptr<jr::EngineWorld> driveDemo() {
  jr::registerGameScripts(jr::ScriptRegistry::global());
  jr::WorldOptions options;
  options.assetsDir = kAssets;
  auto world = std::make_unique<jr::EngineWorld>(options);
  world->log().setSink({});
  if (!world->startScene("drive_demo")) return nullptr;
  world->runFrames(3);
  return world;
}

void BM_InterfaceLayoutOfTheDriveDemo(benchmark::State& state) {
  auto world = driveDemo();
  if (!world) {
    state.SkipWithError("the drive demo scene does not load");
    return;
  }
  jr::UiLayout layout;
  jr::DrawList list;
  list.fill(*world);
  layout.build(list, {1280, 720});
  const long before = jr::bench::allocations.load();
  for (auto _ : state) {
    layout.build(list, {1280, 720});
    benchmark::DoNotOptimize(layout.hitTest({1180, 110}));
  }
  jr::bench::reportAllocations(state, before, "allocations/frame");
  state.counters["elements"] = static_cast<double>(layout.nodes().size());
}
BENCHMARK(BM_InterfaceLayoutOfTheDriveDemo);

/// The engine's list of objects, which the window asked for once a frame before the draw list.
void BM_ObjectListOfTheDriveDemo(benchmark::State& state) {
  auto world = driveDemo();
  if (!world) {
    state.SkipWithError("the drive demo scene does not load");
    return;
  }
  const long before = jr::bench::allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(world->allObjects());
  jr::bench::reportAllocations(state, before, "allocations/frame");
  state.counters["objects"] = static_cast<double>(world->allObjects().size());
}
BENCHMARK(BM_ObjectListOfTheDriveDemo);

/// The engine's draw list, which the window fills once a frame instead.
void BM_DrawListOfTheDriveDemo(benchmark::State& state) {
  auto world = driveDemo();
  if (!world) {
    state.SkipWithError("the drive demo scene does not load");
    return;
  }
  jr::DrawList list;
  list.fill(*world);
  const long before = jr::bench::allocations.load();
  for (auto _ : state) {
    list.fill(*world);
    benchmark::DoNotOptimize(list.shapes.data());
  }
  jr::bench::reportAllocations(state, before, "allocations/frame");
  state.counters["shapes"] = static_cast<double>(list.shapes.size());
  state.counters["elements"] = static_cast<double>(list.elements.size());
}
BENCHMARK(BM_DrawListOfTheDriveDemo);

void BM_CamerasOfTheDriveDemo(benchmark::State& state) {
  auto world = driveDemo();
  if (!world) {
    state.SkipWithError("the drive demo scene does not load");
    return;
  }
  jr::DrawList list;
  list.fill(*world);
  std::vector<jr::FrameCamera> cameras;
  jr::SceneRenderer::camerasOf(list, cameras);
  const long before = jr::bench::allocations.load();
  for (auto _ : state) {
    jr::SceneRenderer::camerasOf(list, cameras);
    benchmark::DoNotOptimize(cameras.data());
  }
  jr::bench::reportAllocations(state, before, "allocations/frame");
}
BENCHMARK(BM_CamerasOfTheDriveDemo);

}  // namespace

BENCHMARK_MAIN();
