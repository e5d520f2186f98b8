// Heap allocations in a steady-state frame of a small scene that uses the usual services:
// frame and physics-step scripts, find by name, pose writes, a routine, a repeating call and
// a GUI pass (budget: 0 per frame). Counted with a replaced global operator new.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "core/Core.h"
#include "engine/world/EngineWorld.h"

namespace {
std::atomic<long> allocations{0};
// Out of line, so that the compiler does not pair this free with the new-expressions it sees.
[[gnu::noinline]] void release(void* p) noexcept { std::free(p); }
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }

namespace {

struct Mover : jr::SceneScript {
  float speed = 2;  // m/s
  int ticks = 0;
  int steps = 0;
  void beforeFirstFrame() {
    startRoutine(blink());
    callRepeating("tick", 0.1f, 0.1f);
  }
  void onFrame() {
    jr::World& w = world();
    jr::SceneObject target = w.find("Target");
    jr::Vec3 p = pose().position();
    p.x += speed * w.clock().frameTime() * (w.input().axis("Horizontal") + 1);
    pose().setPosition(p);
    if (target) pose().lookAt(target.pose().position());
    if (jr::UiText label = object().text()) label->text = "Speed";
  }
  void onPhysicsStep() { ++steps; }
  void onGuiPass() {
    jr::ImmediateGui& gui = world().gui();
    gui.label({10, 10, 200, 20}, "Checkpoints: 1/5");
    if (gui.button({10, 40, 100, 30}, "Go")) ++ticks;
  }
  void tick() { ++ticks; }
  jr::TimedRoutine blink() {
    while (true) {
      co_await jr::waitSeconds(0.5);
      co_await jr::nextFrame();
    }
  }
  static void describe(jr::ClassTable<Mover>& t) {
    t.field("speed", &Mover::speed);
    t.operation("tick", &Mover::tick);
  }
};

std::string scene(bool withPhysics) {
  std::string objects = R"({"name": "Target", "position": [0, 0, 50]})";
  for (int i = 0; i < 100; ++i)
    objects +=
        R"(, {"name": "Mover", "text": {"text": "Speed"}, "scripts": [{"class": "BenchMover"}]})";
  if (withPhysics) {
    objects += R"(, {"name": "Ground", "colliders": [{"shape": "box", "size": [100, 1, 100]}]})";
    objects += R"(, {"name": "Box", "position": [0, 5, 0], "body": {"mass": 1},
                     "colliders": [{"shape": "box"}]})";
  }
  return R"({"objects": [)" + objects + "]}";
}

void BM_SteadyStateFrameAllocations(benchmark::State& state) {
  jr::ScriptRegistry::global().add<Mover>("BenchMover");
  jr::EngineWorld world;
  world.log().setSink({});
  world.addSceneSource("bench", scene(state.range(0) != 0));
  if (!world.startScene("bench")) {
    state.SkipWithError(world.lastLoadError().c_str());
    return;
  }
  world.runFrames(100);
  long before = allocations.load();
  for (auto _ : state) world.runFrame();
  state.counters["allocations/frame"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}
// 0: scripts and services only; 1: with a falling box on the ground.
BENCHMARK(BM_SteadyStateFrameAllocations)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
