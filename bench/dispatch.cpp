// One frame callback with 10,000 scripts in the world: the cost of dispatch per callback
// (budget 3 ns for a callback that reads and writes a field), the frame's fixed work included.
#include <benchmark/benchmark.h>

#include "core/Core.h"
#include "engine/world/EngineWorld.h"

namespace {

struct Ticker : jr::SceneScript {
  int frames = 0;
  void onFrame() { ++frames; }
  static void describe(jr::ClassTable<Ticker>& t) { t.field(JR_MEMBER(frames)); }
};

struct EmptyTicker : jr::SceneScript {
  void onFrame() {}
  static void describe(jr::ClassTable<EmptyTicker>&) {}
};

/// A little real work: reads the frame time and a field, eases another field towards it.
struct Follower : jr::SceneScript {
  float target = 10;  // what the value eases towards
  float value = 0;
  void onFrame() { value += (target - value) * 0.5f * world().clock().frameTime(); }
  static void describe(jr::ClassTable<Follower>& t) {
    t.field(JR_MEMBER(target));
    t.field(JR_MEMBER(value));
  }
};

template <class Script>
void runDispatch(benchmark::State& state) {
  jr::EngineWorld world;
  world.log().setSink({});
  world.clock().setPhysicsStep(1e6f);  // no physics steps: dispatch only
  const int scripts = static_cast<int>(state.range(0));
  for (int i = 0; i < scripts; ++i) world.addScript<Script>(world.createObject("Ticker"));
  world.runFrames(2);
  for (auto _ : state) world.runFrame();
  state.counters["per callback"] = benchmark::Counter(
      static_cast<double>(scripts),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FrameCallbackDispatch(benchmark::State& state) {
  jr::ScriptRegistry::global().add<Ticker>("BenchTicker");
  runDispatch<Ticker>(state);
}
BENCHMARK(BM_FrameCallbackDispatch)->Arg(10000);

void BM_EmptyFrameCallbackDispatch(benchmark::State& state) {
  jr::ScriptRegistry::global().add<EmptyTicker>("BenchEmptyTicker");
  runDispatch<EmptyTicker>(state);
}
BENCHMARK(BM_EmptyFrameCallbackDispatch)->Arg(10000);

void BM_FrameCallbackWithWork(benchmark::State& state) {
  jr::ScriptRegistry::global().add<Follower>("BenchFollower");
  runDispatch<Follower>(state);
}
BENCHMARK(BM_FrameCallbackWithWork)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
