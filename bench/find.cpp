// Finding objects among many (budget: constant time in the scene's and the parent's size,
// under 100 ns): by name in creation order and in a random order (a game asks for its few
// objects among many, in no particular order), by tag, a child by name, and a path.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/Core.h"
#include "engine/world/EngineWorld.h"

namespace {

std::vector<std::string> numberedNames(const char* stem, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(stem + std::to_string(i));
  return names;
}

/// The names in a shuffled order that is the same on every run.
std::vector<std::string> shuffled(std::vector<std::string> names) {
  std::mt19937 random(7);
  std::shuffle(names.begin(), names.end(), random);
  return names;
}

void BM_FindByName(benchmark::State& state) {
  jr::EngineWorld world;
  world.log().setSink({});
  const std::vector<std::string> names = numberedNames("Object", static_cast<int>(state.range(0)));
  for (size_t i = 0; i < names.size(); ++i)
    world.createObject(names[i]).setTag("tag" + std::to_string(i % 16));
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(world.find(names[i]));
    i = i + 1 == names.size() ? 0 : i + 1;
  }
}
BENCHMARK(BM_FindByName)->Arg(100)->Arg(1000)->Arg(10000);

void BM_FindByNameInRandomOrder(benchmark::State& state) {
  jr::EngineWorld world;
  world.log().setSink({});
  const std::vector<std::string> names = numberedNames("Object", static_cast<int>(state.range(0)));
  for (const std::string& name : names) world.createObject(name);
  const std::vector<std::string> asked = shuffled(names);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(world.find(asked[i]));
    i = i + 1 == asked.size() ? 0 : i + 1;
  }
}
BENCHMARK(BM_FindByNameInRandomOrder)->Arg(100)->Arg(10000);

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

/// A parent with `count` children, asked for them in a random order.
void BM_FindChild(benchmark::State& state) {
  jr::EngineWorld world;
  world.log().setSink({});
  jr::SceneObject parent = world.createObject("Parent");
  const std::vector<std::string> names = numberedNames("Child", static_cast<int>(state.range(0)));
  for (const std::string& name : names) world.createObject(name).setParent(parent);
  const std::vector<std::string> asked = shuffled(names);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(parent.findChild(asked[i]));
    i = i + 1 == asked.size() ? 0 : i + 1;
  }
}
BENCHMARK(BM_FindChild)->Arg(100)->Arg(10000);

/// Three-level paths "/RootN/Group/LeafM": `count` roots with a group each, and `count`
/// leaves in one root's group, asked for in a random order.
void BM_FindByPath(benchmark::State& state) {
  jr::EngineWorld world;
  world.log().setSink({});
  const int count = static_cast<int>(state.range(0));
  const std::vector<std::string> roots = numberedNames("Root", count);
  const std::vector<std::string> leaves = numberedNames("Leaf", count);
  for (const std::string& name : roots)
    world.createObject("Group").setParent(world.createObject(name));
  // The middle root's group holds the leaves, so the root is not simply the first one made.
  jr::SceneObject filled = world.find(roots[roots.size() / 2]).findChild("Group");
  std::vector<std::string> paths;
  for (const std::string& leaf : leaves) {
    world.createObject(leaf).setParent(filled);
    paths.push_back("/" + roots[roots.size() / 2] + "/Group/" + leaf);
  }
  paths = shuffled(paths);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(world.findByPath(paths[i]));
    i = i + 1 == paths.size() ? 0 : i + 1;
  }
}
BENCHMARK(BM_FindByPath)->Arg(100)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
