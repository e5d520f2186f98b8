// The road car's share of a physics step and of a frame in the drive demo: its physics-step
// and frame moments alone (physics excluded), and whole frames with and without the car.
// Heap allocations of the car's moments are counted with a replaced global operator new.
#include <benchmark/benchmark.h>

#include "bench/CountingAllocator.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameScripts.h"
#include "core/Core.h"
#include "engine/world/EngineWorld.h"
#include "vehicles/car/CarControllerV2.h"

namespace {

// The assets beside this source file's folder.
const std::string kAssets =
    (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets").string();

std::string demoScene(bool withCar) {
  std::ifstream in(kAssets + "/scenes/drive_demo.json");
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json scene = nlohmann::json::parse(text.str());
  if (!withCar) {
    auto& objects = scene["objects"];
    for (auto it = objects.begin(); it != objects.end(); ++it) {
      if (it->value("name", "") == "Car") {
        objects.erase(it);
        break;
      }
    }
  }
  return scene.dump();
}

/// The drive demo, warmed up with the car driving through a gentle curve on tilt-free keys.
std::unique_ptr<jr::EngineWorld> drivingWorld(benchmark::State& state, bool withCar) {
  jr::registerGameScripts(jr::ScriptRegistry::global());
  jr::WorldOptions options;
  options.assetsDir = kAssets;
  auto world = std::make_unique<jr::EngineWorld>(std::move(options));
  world->log().setSink({});
  world->addSceneSource("bench_drive", demoScene(withCar));
  if (!world->startScene("bench_drive")) {
    state.SkipWithError(world->lastLoadError().c_str());
    return nullptr;
  }
  world->input().setAxis("Vertical", 0.6f);
  world->input().setAxis("Horizontal", 0.1f);
  world->runSeconds(3);
  return world;
}

jr::CarControllerV2* carOf(jr::EngineWorld& world) {
  return world.find("Car").script<jr::CarControllerV2>();
}

void BM_CarPhysicsStepScriptOnly(benchmark::State& state) {
  auto world = drivingWorld(state, true);
  if (!world) return;
  jr::CarControllerV2* car = carOf(*world);
  jr::Clock& clock = world->clock();
  clock.setInPhysicsStep(true);
  long before = jr::bench::allocations.load();
  for (auto _ : state) {
    car->onPhysicsStep();
    benchmark::DoNotOptimize(car->EngineRPM);
  }
  clock.setInPhysicsStep(false);
  jr::bench::reportAllocations(state, before, "allocations/step");
}
BENCHMARK(BM_CarPhysicsStepScriptOnly);

void BM_CarFrameScriptOnly(benchmark::State& state) {
  auto world = drivingWorld(state, true);
  if (!world) return;
  jr::CarControllerV2* car = carOf(*world);
  long before = jr::bench::allocations.load();
  for (auto _ : state) {
    car->onFrame();  // four wheel-mesh ray casts, spin, drift, chassis lean and lights
    benchmark::DoNotOptimize(car->driftAngle);
  }
  jr::bench::reportAllocations(state, before, "allocations/frame");
}
BENCHMARK(BM_CarFrameScriptOnly);

void BM_CarGuiPassWithDebugPanel(benchmark::State& state) {
  auto world = drivingWorld(state, true);
  if (!world) return;
  jr::CarControllerV2* car = carOf(*world);
  car->demoGUI = true;
  car->mobileController = true;
  jr::ImmediateGui& gui = world->gui();
  for (int i = 0; i < 3; ++i) {  // the recorder keeps its buffers from here on
    gui.beginPass();
    car->onGuiPass();
    gui.endPass();
  }
  long before = jr::bench::allocations.load();
  for (auto _ : state) {
    gui.beginPass();
    car->onGuiPass();
    gui.endPass();
  }
  jr::bench::reportAllocations(state, before, "allocations/pass");
}
BENCHMARK(BM_CarGuiPassWithDebugPanel);

void wholeFrames(benchmark::State& state, bool withCar) {
  auto world = drivingWorld(state, withCar);
  if (!world) return;
  long before = jr::bench::allocations.load();
  for (auto _ : state) world->runFrame();
  jr::bench::reportAllocations(state, before, "allocations/frame");
}

void BM_DemoFrameWithCar(benchmark::State& state) { wholeFrames(state, true); }
BENCHMARK(BM_DemoFrameWithCar);

void BM_DemoFrameWithoutCar(benchmark::State& state) { wholeFrames(state, false); }
BENCHMARK(BM_DemoFrameWithoutCar);

}  // namespace

BENCHMARK_MAIN();
