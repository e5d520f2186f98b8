// One frame of a world without objects: the fixed cost of the frame loop (budget 0.25 us with
// one empty physics step), without and with the frame's steps timed.
#include <benchmark/benchmark.h>

#include "engine/loop/FrameSteps.h"
#include "engine/world/EngineWorld.h"

namespace {

void emptyFrames(benchmark::State& state, bool timedBySteps) {
  jr::EngineWorld world;
  world.frameSteps().setEnabled(timedBySteps);
  world.log().setSink({});
  const float frame = 1.0f / 60.0f;
  // 0: the loop alone; 1: the default 0.02 s step at 60 frames per second, due in 5 frames
  // out of 6; 2: a step as long as the frame, so one physics step in every frame.
  if (state.range(0) == 0) world.clock().setPhysicsStep(1e6f);
  if (state.range(0) == 2) world.clock().setPhysicsStep(frame);
  world.runFrames(3);
  for (auto _ : state) world.runFrame(frame);
}

void BM_EmptyFrame(benchmark::State& state) { emptyFrames(state, false); }
BENCHMARK(BM_EmptyFrame)->Arg(0)->Arg(1)->Arg(2);

/// The same with each step of the frame timed, as in the window (its frame graph).
void BM_EmptyFrameTimedBySteps(benchmark::State& state) { emptyFrames(state, true); }
BENCHMARK(BM_EmptyFrameTimedBySteps)->Arg(0)->Arg(1)->Arg(2);

}  // namespace

BENCHMARK_MAIN();
