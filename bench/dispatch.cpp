// One frame callback with 10,000 scripts in the world: the cost of dispatch per callback
// (budget 5 ns), the frame's fixed work included.
#include <benchmark/benchmark.h>

#include "core/Core.h"
#include "engine/world/EngineWorld.h"

namespace {

struct Ticker : jr::SceneScript {
  int frames = 0;
  void onFrame() { ++frames; }
  static void describe(jr::ClassTable<Ticker>& t) { t.field("frames", &Ticker::frames); }
};

void BM_FrameCallbackDispatch(benchmark::State& state) {
  jr::ScriptRegistry::global().add<Ticker>("BenchTicker");
  jr::EngineWorld world;
  world.log().setSink({});
  world.clock().setPhysicsStep(1e6f);  // no physics steps: dispatch only
  const int scripts = static_cast<int>(state.range(0));
  for (int i = 0; i < scripts; ++i) world.addScript<Ticker>(world.createObject("Ticker"));
  world.runFrames(2);
  for (auto _ : state) world.runFrame();
  state.counters["per callback"] = benchmark::Counter(
      static_cast<double>(scripts),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameCallbackDispatch)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
