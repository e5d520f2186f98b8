// The flying car's share of a physics step and of a frame in its demo scene: every script on
// the car that has a physics-step or a frame moment, called alone (physics excluded), on the
// runway in drive mode and in the air in fly mode; and whole frames with and without the car.
// Heap allocations are counted with a replaced global operator new.
#include <benchmark/benchmark.h>

#include "bench/CountingAllocator.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameScripts.h"
#include "core/Core.h"
#include "engine/world/EngineWorld.h"
#include "vehicles/flight/CarAudio.h"
#include "vehicles/flight/CarUserControl.h"

namespace {

const std::string kAssets =
    (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets").string();

std::string demoScene(bool withCar) {
  std::ifstream in(kAssets + "/scenes/flycar_demo.json");
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json scene = nlohmann::json::parse(text.str());
  if (!withCar) {
    auto& objects = scene["objects"];
    for (auto it = objects.begin(); it != objects.end(); ++it) {
      if (it->value("template", "") == "FlyingCar") {
        objects.erase(it);
        break;
      }
    }
  }
  return scene.dump();
}

enum class Mode { Drive, Fly };

/// The demo with the car under way: on the runway at full throttle, or (fly mode) with its
/// wings open, put in the air at cruising speed.
std::unique_ptr<jr::EngineWorld> movingWorld(benchmark::State& state, bool withCar, Mode mode) {
  jr::registerGameScripts(jr::ScriptRegistry::global());
  jr::WorldOptions options;
  options.assetsDir = kAssets;
  auto world = std::make_unique<jr::EngineWorld>(std::move(options));
  world->log().setSink({});
  world->addSceneSource("bench_flycar", demoScene(withCar));
  if (!world->startScene("bench_flycar")) {
    state.SkipWithError(world->lastLoadError().c_str());
    return nullptr;
  }
  if (withCar) {
    jr::SceneObject car = world->find("_Car");
    car.script<jr::CarUserControl>()->accel();
    // A long loop drives the car kilometres away; leaving the hearing range is measured apart.
    car.script<jr::CarAudio>()->maxRolloffDistance = 1e7f;
    world->runSeconds(3);
    if (mode == Mode::Fly) {
      world->click(world->findByPath("/_Car/Controls/Fly"));  // wings out, jets on
      world->runSeconds(1.5f);
      car.pose().setPosition(car.pose().position() + jr::Vec3{0, 60, 0});
      car.body().setVelocity(car.pose().forward() * 35);
      world->runSeconds(0.5f);
    }
  }
  return world;
}

struct CarScripts {
  std::vector<std::pair<jr::SceneScript*, jr::ScriptClassInfo::PlainMoment>> calls;
};

/// Every enabled script on the car and below it that has `moment`, in hierarchy order.
void collect(jr::SceneObject object, jr::Moment moment, CarScripts& out) {
  for (jr::SceneScript* s : object.scripts())
    if (auto fn = s->scriptClass().moment(moment); fn && s->enabled())
      out.calls.emplace_back(s, fn);
  for (int i = 0; i < object.childCount(); ++i) collect(object.child(i), moment, out);
}

void scriptsOnly(benchmark::State& state, Mode mode, jr::Moment moment, const char* counter) {
  auto world = movingWorld(state, true, mode);
  if (!world) return;
  jr::SceneObject car = world->find(mode == Mode::Fly ? "_FlyCar" : "_Car");
  CarScripts scripts;
  collect(car, moment, scripts);
  jr::Clock& clock = world->clock();
  const bool step = moment == jr::Moment::PhysicsStep;
  if (step) clock.setInPhysicsStep(true);
  for (auto& [script, fn] : scripts.calls) fn(*script);  // warm
  long before = jr::bench::allocations.load();
  for (auto _ : state) {
    for (auto& [script, fn] : scripts.calls) fn(*script);
    benchmark::ClobberMemory();
  }
  if (step) clock.setInPhysicsStep(false);
  jr::bench::reportAllocations(state, before, counter);
  state.counters["scripts"] = static_cast<double>(scripts.calls.size());
}

void BM_FlyCarPhysicsStepScriptsDriving(benchmark::State& state) {
  scriptsOnly(state, Mode::Drive, jr::Moment::PhysicsStep, "allocations/step");
}
BENCHMARK(BM_FlyCarPhysicsStepScriptsDriving);

void BM_FlyCarPhysicsStepScriptsFlying(benchmark::State& state) {
  scriptsOnly(state, Mode::Fly, jr::Moment::PhysicsStep, "allocations/step");
}
BENCHMARK(BM_FlyCarPhysicsStepScriptsFlying);

void BM_FlyCarFrameScriptsDriving(benchmark::State& state) {
  scriptsOnly(state, Mode::Drive, jr::Moment::Frame, "allocations/frame");
}
BENCHMARK(BM_FlyCarFrameScriptsDriving);

void wholeFrames(benchmark::State& state, bool withCar, Mode mode) {
  auto world = movingWorld(state, withCar, mode);
  if (!world) return;
  for (int i = 0; i < 120; ++i) world->runFrame();  // the engine's buffers reach their size
  long before = jr::bench::allocations.load();
  for (auto _ : state) world->runFrame();
  jr::bench::reportAllocations(state, before, "allocations/frame");
}

/// The car's sound sources made and removed, as when the camera comes into hearing range and
/// leaves it again (the removal completes at the end of the frame).
void BM_FlyCarSoundSourcesInAndOutOfRange(benchmark::State& state) {
  auto world = movingWorld(state, true, Mode::Drive);
  if (!world) return;
  auto* audio = world->find("_Car").script<jr::CarAudio>();
  audio->maxRolloffDistance = 0;  // the car's own frame moment leaves the sources alone
  audio->StopSound();
  world->runFrame(0);
  for (auto _ : state) {
    audio->StartSound();
    audio->StopSound();
    world->runFrame(0);
  }
}
BENCHMARK(BM_FlyCarSoundSourcesInAndOutOfRange);

void BM_FlyCarDemoFrameDriving(benchmark::State& state) { wholeFrames(state, true, Mode::Drive); }
BENCHMARK(BM_FlyCarDemoFrameDriving);

void BM_FlyCarDemoFrameFlying(benchmark::State& state) { wholeFrames(state, true, Mode::Fly); }
BENCHMARK(BM_FlyCarDemoFrameFlying);

void BM_FlyCarDemoFrameWithoutCar(benchmark::State& state) {
  wholeFrames(state, false, Mode::Drive);
}
BENCHMARK(BM_FlyCarDemoFrameWithoutCar);

}  // namespace

BENCHMARK_MAIN();
