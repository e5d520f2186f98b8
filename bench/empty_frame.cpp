// One frame of a world without objects: the fixed cost of the frame loop (budget 1 us).
#include <benchmark/benchmark.h>

#include "engine/world/EngineWorld.h"

namespace {

void BM_EmptyFrame(benchmark::State& state) {
  jr::EngineWorld world;
  world.log().setSink({});
  // 0: the loop alone; 1: with the physics steps that 60 frames per second make due.
  if (state.range(0) == 0) world.clock().setPhysicsStep(1e6f);
  world.runFrames(3);
  for (auto _ : state) world.runFrame();
}
BENCHMARK(BM_EmptyFrame)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
