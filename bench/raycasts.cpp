// Ray casts through PhysicsWorld: 10,000 rays against 1,000 static boxes scattered over
// 200 × 200 m, straight down and level (ns per ray).
#include <benchmark/benchmark.h>

#include <deque>
#include <random>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/RayQuery.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneFieldReader.h"
#include "engine/store/ObjectRecord.h"

namespace {

constexpr int kBoxes = 1000;
constexpr int kRays = 10000;

// Built once and then only read by the benchmarks: the constructor fills the physics world first,
// then draws both ray lists, so no setup cost falls inside a timed loop.
struct BoxField {
  jr::PhysicsWorld physics;
  // A deque keeps references to earlier records valid while emplace_back adds more; a growing
  // vector would move them.
  std::deque<jr::ObjectRecord> records;
  std::vector<jr::RayQuery> downward;
  std::vector<jr::RayQuery> level;

  BoxField() {
    // The fixed seed repeats the same field on each run. Boxes and rays share this one generator,
    // so adding or reordering a draw changes everything drawn after it.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-100, 100);
    std::uniform_real_distribution<float> size(0.5f, 4);
    std::uniform_real_distribution<float> height(0, 10);
    for (int i = 0; i < kBoxes; ++i) {
      jr::ObjectRecord& r = records.emplace_back();
      r.alive = true;
      r.inWorld = true;
      // Spreads the boxes evenly over layers 0 to 3, 250 in each.
      r.layer = i % 4;
      r.localPosition = {across(random), height(random), across(random)};
      std::vector<std::string> errors;
      const std::vector<jr::ObjectRecord*> noRoots;
      jr::SceneFieldReader reader("raycasts", noRoots, nullptr, physics, errors);
      physics.readComponents(
          {{"colliders",
            {{{"shape", "box"}, {"size", {size(random), size(random), size(random)}}}}}},
          r, reader);
      physics.activate(r);
    }
    physics.step(0.02f);
    std::uniform_real_distribution<float> angle(0, 6.2831853f);
    for (int i = 0; i < kRays; ++i) {
      // Starts at height 50, above the box centres at 0 to 10, and reaches down to -50.
      downward.push_back(
          {.origin = {across(random), 50, across(random)}, .direction = {0, -1, 0}, .length = 100});
      // One angle feeds both cosine and sine, which keeps the direction at unit length.
      float a = angle(random);
      // The mask admits layers 0 and 2, so 500 of the 1,000 boxes can count as hits.
      level.push_back({.origin = {across(random), height(random), across(random)},
                       .direction = {std::cos(a), 0, std::sin(a)},
                       .length = 50,
                       .layers = jr::layerBit(0) | jr::layerBit(2)});
    }
  }
};

void castAll(benchmark::State& state, const std::vector<jr::RayQuery>& rays,
             jr::PhysicsWorld& physics) {
  int hits = 0;
  for (auto _ : state) {
    for (const jr::RayQuery& ray : rays) {
      jr::RayHit hit;
      hits += physics.raycast(ray, hit);
    }
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(rays.size()));
  // Billions of rays per second, inverted, gives nanoseconds per ray: 10,000 rays in 1 ms is 0.01,
  // which inverts to 100.
  state.counters["ns_per_ray"] =
      benchmark::Counter(static_cast<double>(state.iterations() * rays.size()) * 1e-9,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // Hits add up over all iterations, hence the division by iterations times rays.
  state.counters["hit_share"] =
      static_cast<double>(hits) / static_cast<double>(state.iterations() * rays.size());
}

BoxField& field() {
  // Constructed on the first call, while castAll's arguments are evaluated and before its timing
  // starts.
  static BoxField f;
  return f;
}

void BM_RaysDownOnBoxes(benchmark::State& state) {
  castAll(state, field().downward, field().physics);
}
void BM_LevelRaysWithLayerMask(benchmark::State& state) {
  castAll(state, field().level, field().physics);
}

BENCHMARK(BM_RaysDownOnBoxes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelRaysWithLayerMask)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
