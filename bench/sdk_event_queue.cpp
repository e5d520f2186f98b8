// The publisher SDK at run time: a frame of the identity gate for a verified adult (its
// loading-text timer running, nothing to do), and one event fired and delivered through the
// SDK's event queue with its pooled record, cold (first event) and warm.
#include <benchmark/benchmark.h>

#include "app/GameScripts.h"
#include "bench/CountingAllocator.h"
#include "engine/world/EngineWorld.h"
#include "sdk/EventComponent.h"
#include "sdk/ReferencePool.h"
#include "sdk/VerifiedEventArgs.h"

namespace jr {
namespace {

constexpr const char* kSdkScene = R"({"objects": [
  {"name": "SDK Root", "scripts": [
     {"class": "EventComponent"},
     {"class": "AntiaddictionComponent", "fields": {"Panel_Loading": "/SDK Root/Panel_Loading",
        "m_TextLoading": "/SDK Root/Panel_Loading/Text", "CanvasSplash": "/SDK Root/Splash"}},
     {"class": "GameEntry"}],
   "children": [{"name": "Splash"},
                {"name": "Panel_Loading", "active": false, "children": [{"name": "Text", "text": {}}]}]}
]})";

constexpr const char* kCanvasTemplate =
    R"({"name": "CanvasVerified", "children": [{"name": "Form"}]})";

std::unique_ptr<EngineWorld> sdkWorld() {
  registerGameScripts(ScriptRegistry::global());
  auto world = std::make_unique<EngineWorld>();
  world->log().setSink({});
  world->preferences().setInt("IsVerified5", 2);
  world->addTemplateSource("Ui/CanvasVerified", kCanvasTemplate);
  world->addTemplateSource("Ui/EventSystem", R"({"name": "EventSystem"})");
  world->addSceneSource("sdk", kSdkScene);
  world->startScene("sdk");
  world->runFrames(600);  // past the splash, ten seconds of loading-text ticks
  return world;
}

void BM_VerifiedAdultGateFrame(benchmark::State& state) {
  auto world = sdkWorld();
  const long before = bench::allocations.load();
  for (auto _ : state) world->runFrame();
  bench::reportAllocations(state, before, "allocs/iteration");
}
BENCHMARK(BM_VerifiedAdultGateFrame);

void BM_EventFiredAndDeliveredNextFrame(benchmark::State& state) {
  auto world = sdkWorld();
  EventComponent& events = *EventComponent::Instance;
  int left = 0;
  events.Subscribe(VerifiedTipsArgs::EventId, [&left](SceneScript*, const GameEventArgs& e) {
    left = static_cast<const VerifiedTipsArgs&>(e).LeftTime;
  });
  const long coldBefore = bench::allocations.load();
  auto first = ReferencePool::Acquire<VerifiedTipsArgs>();
  first->LeftTime = 1;
  events.Fire(nullptr, std::move(first));
  world->runFrame();
  // The first event makes room in the queue and the list of handlers to call.
  const long cold = bench::allocations.load() - coldBefore;

  const long before = bench::allocations.load();
  for (auto _ : state) {
    auto tips = ReferencePool::Acquire<VerifiedTipsArgs>();
    tips->LeftTime = 80;
    events.Fire(nullptr, std::move(tips));
    world->runFrame();
  }
  benchmark::DoNotOptimize(left);
  state.SetLabel("first event: " + std::to_string(cold) + " allocations");
  bench::reportAllocations(state, before, "allocs/iteration");
}
BENCHMARK(BM_EventFiredAndDeliveredNextFrame);

}  // namespace
}  // namespace jr

BENCHMARK_MAIN();
