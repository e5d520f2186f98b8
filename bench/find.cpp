// Finding an object by name or tag among many (budget: constant time, under 50 ns).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/Core.h"
#include "engine/world/EngineWorld.h"

namespace {

void BM_FindByName(benchmark::State& state) {
  jr::EngineWorld world;
  world.log().setSink({});
  const int count = static_cast<int>(state.range(0));
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    names.push_back("Object" + std::to_string(i));
    world.createObject(names.back()).setTag("tag" + std::to_string(i % 16));
  }
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(world.find(names[i]));
    i = i + 1 == names.size() ? 0 : i + 1;
  }
}
BENCHMARK(BM_FindByName)->Arg(100)->Arg(1000)->Arg(10000);

// The usual pattern of scripts: the same few names every frame ("Truck", "cam1").
void BM_FindTheSameNameAgain(benchmark::State& state) {
  jr::EngineWorld world;
  world.log().setSink({});
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) world.createObject("Object" + std::to_string(i));
  world.createObject("Truck");
  for (auto _ : state) benchmark::DoNotOptimize(world.find("Truck"));
}
BENCHMARK(BM_FindTheSameNameAgain)->Arg(100)->Arg(10000);

void BM_FindByTag(benchmark::State& state) {
  jr::EngineWorld world;
  world.log().setSink({});
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i)
    world.createObject("Object").setTag("tag" + std::to_string(i % 16));
  const std::string tag = "tag7";
  for (auto _ : state) benchmark::DoNotOptimize(world.findWithTag(tag));
}
BENCHMARK(BM_FindByTag)->Arg(100)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
