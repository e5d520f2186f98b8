// Copying a template of 10 objects with scripts, references and components (budget 5 us).
#include <benchmark/benchmark.h>

#include <vector>

#include "core/Core.h"
#include "engine/world/EngineWorld.h"

namespace {

struct Part : jr::SceneScript {
  float speed = 1;
  jr::SceneObject buddy;
  void onFrame() { speed += 0.001f; }
  static void describe(jr::ClassTable<Part>& t) {
    t.field("speed", &Part::speed);
    t.field("buddy", &Part::buddy);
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

void BM_TemplateCopyOfTenObjects(benchmark::State& state) {
  jr::ScriptRegistry::global().add<Part>("BenchPart");
  jr::EngineWorld world;
  world.log().setSink({});
  world.addTemplateSource("Truck", kTenObjects);
  jr::ObjectTemplate truck = world.findTemplate("Truck");
  if (!truck) {
    state.SkipWithError("the template did not load");
    return;
  }
  std::vector<jr::SceneObject> copies;
  copies.reserve(1000);
  for (auto _ : state) {
    copies.push_back(world.instantiate(truck));
    if (copies.size() == 1000) {
      state.PauseTiming();
      for (auto& c : copies) c.destroy();
      copies.clear();
      world.runFrame();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_TemplateCopyOfTenObjects);

}  // namespace

BENCHMARK_MAIN();
