// Copying a template of 10 objects with scripts, references and components (budget: 3 us
// cold, freeing a copy 2 us, both flat in the number of live copies): warm copies into
// recycled records, the first 1,000 copies into a new world, and destruction.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/Core.h"
#include "engine/world/EngineWorld.h"

namespace {

struct Part : jr::SceneScript {
  float speed = 1;
  jr::SceneObject buddy;
  void onFrame() { speed += 0.001f; }
  static void describe(jr::ClassTable<Part>& t) {
    t.field(JR_MEMBER(speed));
    t.field(JR_MEMBER(buddy));
  }
};

constexpr const char* kTenObjects = R"({"name": "Truck", "scripts": [{"class": "BenchPart",
    "fields": {"buddy": "Body"}}], "sound": {"clip": "engine"},
    "children": [
      {"name": "Body", "drawable": {"shape": "box"}, "scripts": [{"class": "BenchPart", "fields": {"buddy": ".."}}]},
      {"name": "W1", "drawable": {"shape": "cylinder"}}, {"name": "W2", "drawable": {"shape": "cylinder"}},
      {"name": "W3", "drawable": {"shape": "cylinder"}}, {"name": "W4", "drawable": {"shape": "cylinder"}},
      {"name": "Light", "light": {"range": 20}}, {"name": "Smoke", "particles": {"emissionRate": 5}},
      {"name": "Seat"}, {"name": "Cab", "children": []}]})";

/// A world with the truck template read and ready to copy.
struct TruckWorld {
  jr::EngineWorld world;
  jr::ObjectTemplate truck;
  TruckWorld() {
    jr::ScriptRegistry::global().add<Part>("BenchPart");
    world.log().setSink({});
    world.addTemplateSource("Truck", kTenObjects);
    truck = world.findTemplate("Truck");
  }
};

void perCopy(benchmark::State& state, std::int64_t copies) {
  state.SetItemsProcessed(copies);
  state.counters["us_per_copy"] =
      benchmark::Counter(static_cast<double>(copies) * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Warm: records, script lists and index entries of freed copies are reused.
void BM_TemplateCopyOfTenObjects(benchmark::State& state) {
  TruckWorld w;
  if (!w.truck) return state.SkipWithError("the template did not load");
  std::vector<jr::SceneObject> copies;
  copies.reserve(1000);
  for (auto _ : state) {
    copies.push_back(w.world.instantiate(w.truck));
    if (copies.size() == 1000) {
      state.PauseTiming();
      for (auto& c : copies) c.destroy();
      copies.clear();
      w.world.runFrame();
      state.ResumeTiming();
    }
  }
  perCopy(state, static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_TemplateCopyOfTenObjects);

// Cold: the first 1,000 copies into a new world, as a level that spawns its traffic.
void BM_FirstThousandTemplateCopies(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<TruckWorld>();
    if (!w->truck) return state.SkipWithError("the template did not load");
    state.ResumeTiming();
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(w->world.instantiate(w->truck));
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
  perCopy(state, static_cast<std::int64_t>(state.iterations()) * 1000);
}
BENCHMARK(BM_FirstThousandTemplateCopies)->Unit(benchmark::kMicrosecond);

// Destruction with `range(0)` copies alive: 100 copies picked at random are destroyed and
// freed by the end-of-frame pass alone (the scripts' frame callbacks would otherwise
// dominate), then refilled untimed.
void BM_DestroyTemplateCopies(benchmark::State& state) {
  TruckWorld w;
  if (!w.truck) return state.SkipWithError("the template did not load");
  const size_t live = static_cast<size_t>(state.range(0));
  constexpr size_t kBatch = 100;
  std::vector<jr::SceneObject> copies;
  for (size_t i = 0; i < live; ++i) copies.push_back(w.world.instantiate(w.truck));
  w.world.runFrame();
  jr::Random random(11);
  for (auto _ : state) {
    for (size_t i = 0; i < kBatch; ++i) {
      size_t pick = static_cast<size_t>(random.range(0, static_cast<int>(copies.size() - i)));
      copies[pick].destroy();
      std::swap(copies[pick], copies[copies.size() - 1 - i]);
    }
    w.world.runQueuedDestructions();
    state.PauseTiming();
    for (size_t i = copies.size() - kBatch; i < copies.size(); ++i)
      copies[i] = w.world.instantiate(w.truck);
    w.world.runFrame();
    state.ResumeTiming();
  }
  perCopy(state, static_cast<std::int64_t>(state.iterations() * kBatch));
}
BENCHMARK(BM_DestroyTemplateCopies)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
