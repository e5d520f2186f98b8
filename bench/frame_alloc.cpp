// Heap allocations in a steady-state frame of a small scene that uses the usual services:
// frame and physics-step scripts, find by name, pose writes, a routine, a repeating call and
// a GUI pass (budget: 0 per frame). Counted with a replaced global operator new.
#include <benchmark/benchmark.h>

#include "bench/CountingAllocator.h"

#include <string>

#include "core/Core.h"
#include "engine/world/EngineWorld.h"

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
    t.field(JR_MEMBER(speed));
    t.operation("tick", &Mover::tick);
  }
};

/// Keeps a box sliding round the ground, so its contact stays awake and is gathered every step.
struct Pusher : jr::SceneScript {
  void onPhysicsStep() {
    // Round the origin at 0.5 rad/s, sliding on the ground.
    jr::PhysicsBody body = object().body();
    jr::Vec3 p = body.position();
    body.setVelocity({-0.5f * p.z, body.velocity().y, 0.5f * p.x});
  }
  static void describe(jr::ClassTable<Pusher>&) {}
};

std::string scene(int physics) {
  std::string objects = R"({"name": "Target", "position": [0, 0, 50]})";
  for (int i = 0; i < 100; ++i)
    objects +=
        R"(, {"name": "Mover", "text": {"text": "Speed"}, "scripts": [{"class": "BenchMover"}]})";
  if (physics > 0) {
    objects += R"(, {"name": "Ground", "colliders": [{"shape": "box", "size": [100, 1, 100]}]})";
    objects += R"(, {"name": "Box", "position": [0, 5, 0], "body": {"mass": 1},
                     "colliders": [{"shape": "box"}]})";
  }
  if (physics > 1) {
    for (int i = 0; i < 4; ++i)
      objects += R"(, {"name": "Slider", "position": [)" + std::to_string(3 + i) +
                 R"(, 1.1, 0], "body": {"mass": 1}, "colliders": [{"shape": "box"}],
                       "scripts": [{"class": "BenchPusher"}]})";
    objects += R"(, {"name": "Gate", "position": [0, 1, 4],
                     "colliders": [{"shape": "box", "size": [20, 2, 1], "isTrigger": true}]})";
  }
  return R"({"objects": [)" + objects + "]}";
}

void BM_SteadyStateFrameAllocations(benchmark::State& state) {
  jr::ScriptRegistry::global().add<Mover>("BenchMover");
  jr::ScriptRegistry::global().add<Pusher>("BenchPusher");
  jr::EngineWorld world;
  world.log().setSink({});
  world.addSceneSource("bench", scene(static_cast<int>(state.range(0))));
  if (!world.startScene("bench")) {
    state.SkipWithError(world.lastLoadError().c_str());
    return;
  }
  world.runFrames(100);
  long before = jr::bench::allocations.load();
  for (auto _ : state) world.runFrame();
  jr::bench::reportAllocations(state, before, "allocations/frame");
}
// 0: scripts and services only; 1: with a box at rest on the ground; 2: with boxes that keep
// sliding in touch with the ground and crossing a trigger.
BENCHMARK(BM_SteadyStateFrameAllocations)->Arg(0)->Arg(1)->Arg(2);

}  // namespace

BENCHMARK_MAIN();
