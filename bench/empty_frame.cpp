// One frame of a world without objects: the fixed cost of the frame loop (budget 0.25 us with
// one empty physics step).
#include <benchmark/benchmark.h>

#include "engine/world/EngineWorld.h"

namespace {

void BM_EmptyFrame(benchmark::State& state) {
  jr::EngineWorld world;
  world.log().setSink({});
  const float frame = 1.0f / 60.0f;
  // 0: the loop alone; 1: the default 0.02 s step at 60 frames per second, due in 5 frames
  // out of 6; 2: a step as long as the frame, so one physics step in every frame.
  if (state.range(0) == 0) world.clock().setPhysicsStep(1e6f);
  if (state.range(0) == 2) world.clock().setPhysicsStep(frame);
  world.runFrames(3);
  for (auto _ : state) world.runFrame(frame);
}
BENCHMARK(BM_EmptyFrame)->Arg(0)->Arg(1)->Arg(2);

}  // namespace

BENCHMARK_MAIN();
