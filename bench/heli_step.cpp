// The helicopter's share of a physics step and of a frame in its demo scene: its physics-step
// and frame moments alone (physics excluded), whole frames with the helicopter circling under
// way and with the scene empty of it, and loading the demo scene in place of an empty one.
// Heap allocations are counted with a replaced global operator new.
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
#include "vehicles/flight/HeliController.h"

namespace {

const std::string kAssets =
    (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets").string();

std::string demoScene(bool withHeli) {
  std::ifstream in(kAssets + "/scenes/heli_demo.json");
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json scene = nlohmann::json::parse(text.str());
  if (!withHeli) {
    auto& objects = scene["objects"];
    for (auto it = objects.begin(); it != objects.end(); ++it) {
      if (it->value("template", "") == "Helicopter") {
        objects.erase(it);
        break;
      }
    }
  }
  return scene.dump();
}

std::unique_ptr<jr::EngineWorld> newWorld() {
  jr::registerGameScripts(jr::ScriptRegistry::global());
  jr::WorldOptions options;
  options.assetsDir = kAssets;
  auto world = std::make_unique<jr::EngineWorld>(std::move(options));
  world->log().setSink({});
  return world;
}

jr::HeliController* heliOf(jr::EngineWorld& world) {
  jr::SceneObject heli = world.find("Helicopter");
  return heli ? heli.script<jr::HeliController>() : nullptr;
}

/// The demo, spooled up and lifted off, then flying forward in a right-hand circle, so that
/// the spool regulation, the pivot, the limiter and the levelling all run every step.
std::unique_ptr<jr::EngineWorld> flyingWorld(benchmark::State& state, bool withHeli) {
  auto world = newWorld();
  world->addSceneSource("bench_heli", demoScene(withHeli));
  if (!world->startScene("bench_heli")) {
    state.SkipWithError(world->lastLoadError().c_str());
    return nullptr;
  }
  world->runSeconds(2.5f);
  if (jr::HeliController* heli = heliOf(*world)) {
    heli->upsa();
    world->runSeconds(1);
    heli->unupsa();
    heli->forwardsa();
    heli->rightsa();
  }
  world->runSeconds(4);
  return world;
}

void BM_HeliPhysicsStepScriptOnly(benchmark::State& state) {
  auto world = flyingWorld(state, true);
  if (!world) return;
  jr::HeliController* heli = heliOf(*world);
  if (!heli->_takeOff) state.SkipWithError("the helicopter has not taken off");
  jr::Clock& clock = world->clock();
  clock.setInPhysicsStep(true);
  long before = jr::bench::allocations.load();
  for (auto _ : state) {
    heli->onPhysicsStep();
    benchmark::DoNotOptimize(heli->CurEngineForce);
  }
  clock.setInPhysicsStep(false);
  jr::bench::reportAllocations(state, before, "allocations/step");
}
BENCHMARK(BM_HeliPhysicsStepScriptOnly);

void BM_HeliFrameScriptOnly(benchmark::State& state) {
  auto world = flyingWorld(state, true);
  if (!world) return;
  jr::HeliController* heli = heliOf(*world);
  long before = jr::bench::allocations.load();
  for (auto _ : state) {
    heli->onFrame();
    benchmark::DoNotOptimize(heli->xangle);
  }
  jr::bench::reportAllocations(state, before, "allocations/frame");
}
BENCHMARK(BM_HeliFrameScriptOnly);

void wholeFrames(benchmark::State& state, bool withHeli) {
  auto world = flyingWorld(state, withHeli);
  if (!world) return;
  long before = jr::bench::allocations.load();
  for (auto _ : state) world->runFrame();
  jr::bench::reportAllocations(state, before, "allocations/frame");
}

void BM_HeliDemoFrameUnderWay(benchmark::State& state) { wholeFrames(state, true); }
BENCHMARK(BM_HeliDemoFrameUnderWay);

void BM_HeliDemoFrameWithoutHeli(benchmark::State& state) { wholeFrames(state, false); }
BENCHMARK(BM_HeliDemoFrameWithoutHeli);

// Cold path: the demo scene (the helicopter template, its buttons and hints) replaces an
// empty scene and runs its set-up frame, then the empty scene replaces it again.
void BM_HeliDemoLoadAndUnload(benchmark::State& state) {
  auto world = newWorld();
  world->addSceneSource("bench_heli", demoScene(true));
  world->addSceneSource("bench_empty", R"({"objects": []})");
  for (auto _ : state) {
    if (!world->startScene("bench_heli")) {
      state.SkipWithError(world->lastLoadError().c_str());
      return;
    }
    world->runFrame(0);
    world->startScene("bench_empty");
    world->runFrame(0);
  }
}
BENCHMARK(BM_HeliDemoLoadAndUnload);

}  // namespace

BENCHMARK_MAIN();
