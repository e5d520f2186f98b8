// The flying car's mode scripts per frame: the mode switch, the wings, the jets, the ground
// probe (one ray cast) and the touch stick, each alone and together in whole frames with the
// car resting on a slab; plus a stick drag. Heap allocations are counted per call.
#include <benchmark/benchmark.h>

#include "bench/CountingAllocator.h"

#include <memory>

#include "app/GameScripts.h"
#include "core/Core.h"
#include "engine/world/EngineWorld.h"
#include "vehicles/flight/Joystick.h"
#include "vehicles/flight/car_fly.h"
#include "vehicles/flight/grounded.h"
#include "vehicles/flight/turbines.h"
#include "vehicles/flight/wingsanim.h"

namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0],
   "colliders": [{"shape": "box", "size": [100, 1, 100]}]},
  {"name": "_Car", "position": [0, 0.5, 0], "body": {"mass": 900},
   "colliders": [{"shape": "box", "size": [2, 1, 4]}],
   "scripts": [{"class": "car_fly"}, {"class": "grounded", "fields": {"distToGround": 0.5}}],
   "children": [
     {"name": "Wings", "scale": [1, 1, 0],
      "scripts": [{"class": "wingsanim", "fields": {"speed": 2, "maxsize": 1}}]},
     {"name": "Jets", "sound": {"clip": "jet", "loop": true},
      "scripts": [{"class": "turbines",
                   "fields": {"l": "FlameL", "r": "FlameR", "lg": "GlowL", "rg": "GlowR",
                              "audi": ".", "speed": 1, "nitro": 0.2}}],
      "children": [{"name": "FlameL", "particles": {}}, {"name": "FlameR", "particles": {}},
                   {"name": "GlowL", "particles": {}}, {"name": "GlowR", "particles": {}}]}]},
  {"name": "Ring", "image": {},
   "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [220, 220],
            "sizeDelta": [300, 300]},
   "children": [{"name": "Knob", "image": {}, "button": {}, "rect": {"sizeDelta": [80, 80]},
                 "scripts": [{"class": "Joystick", "fields": {"ipos": "/Ring"}}]}]}]})";

std::unique_ptr<jr::EngineWorld> carWorld(benchmark::State& state) {
  jr::registerGameScripts(jr::ScriptRegistry::global());
  auto world = std::make_unique<jr::EngineWorld>();
  world->log().setSink({});
  world->addSceneSource("bench_flycar_modes", kScene);
  if (!world->startScene("bench_flycar_modes")) {
    state.SkipWithError(world->lastLoadError().c_str());
    return nullptr;
  }
  world->runSeconds(1);  // settled on the slab
  return world;
}

template <class Script>
void scriptFrame(benchmark::State& state, const char* path) {
  auto world = carWorld(state);
  if (!world) return;
  Script* script = world->findByPath(path).template script<Script>();
  long before = jr::bench::allocations.load();
  for (auto _ : state) {
    script->onFrame();
    benchmark::ClobberMemory();
  }
  jr::bench::reportAllocations(state, before, "allocations/frame");
}

void BM_ModeSwitchFrame(benchmark::State& state) { scriptFrame<jr::car_fly>(state, "/_Car"); }
BENCHMARK(BM_ModeSwitchFrame);
void BM_WingsFrame(benchmark::State& state) { scriptFrame<jr::wingsanim>(state, "/_Car/Wings"); }
BENCHMARK(BM_WingsFrame);
void BM_JetsFrame(benchmark::State& state) { scriptFrame<jr::turbines>(state, "/_Car/Jets"); }
BENCHMARK(BM_JetsFrame);
void BM_GroundProbeFrame(benchmark::State& state) { scriptFrame<jr::grounded>(state, "/_Car"); }
BENCHMARK(BM_GroundProbeFrame);
void BM_StickFrame(benchmark::State& state) { scriptFrame<jr::Joystick>(state, "/Ring/Knob"); }
BENCHMARK(BM_StickFrame);

void BM_StickDrag(benchmark::State& state) {
  auto world = carWorld(state);
  if (!world) return;
  jr::SceneObject knob = world->findByPath("/Ring/Knob");
  jr::PointerEvent event;
  float x = 0;
  long before = jr::bench::allocations.load();
  for (auto _ : state) {
    x = x > 200 ? 0 : x + 7;
    event.position = {220 + x, 260};
    world->pointerDrag(knob, event);
    benchmark::DoNotOptimize(jr::Joystick::posit);
  }
  jr::bench::reportAllocations(state, before, "allocations/drag");
}
BENCHMARK(BM_StickDrag);

// Whole frames, physics included, with the wings unfolding and folding and the jets fading,
// so that the car changes its name every few frames.
void BM_FrameWithWingsCycling(benchmark::State& state) {
  auto world = carWorld(state);
  if (!world) return;
  auto* wings = world->findByPath("/_Car/Wings").script<jr::wingsanim>();
  auto* jets = world->findByPath("/_Car/Jets").script<jr::turbines>();
  int frame = 0;
  auto step = [&] {
    if (++frame % 60 == 0) {
      wings->starto();
      jets->starto();
    }
    world->runFrame();
  };
  // One fold and unfold first: the name index learns "_FlyCar" the first time it is used.
  for (int i = 0; i < 240; ++i) step();
  long before = jr::bench::allocations.load();
  for (auto _ : state) step();
  jr::bench::reportAllocations(state, before, "allocations/frame");
}
BENCHMARK(BM_FrameWithWingsCycling);

}  // namespace

BENCHMARK_MAIN();
