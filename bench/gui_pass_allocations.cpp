// Steady-state GUI passes: the time of one dashboard-sized pass and its heap allocations,
// which should be zero once the first passes have sized the buffers.
#include <benchmark/benchmark.h>

#include "bench/CountingAllocator.h"

#include "core/ImmediateGui.h"

namespace {

void dashboardPass(jr::ImmediateGui& gui, const jr::Texture& wheel, const jr::Font& font) {
  gui.beginPass();
  gui.pushMatrix();
  gui.setFont(font);
  gui.setFontSizes(24, 18);
  for (int i = 0; i < 12; ++i)
    gui.label({10, 20.0f * i, 300, 20}, "a status line longer than a small string");
  gui.box({0, 0, 400, 300}, "Checkpoints: 3 / 12");
  for (int i = 0; i < 4; ++i) benchmark::DoNotOptimize(gui.button({500, 60.0f * i, 80, 50}, "Go"));
  gui.rotateAround(-35, {640, 600});
  gui.texture({540, 500, 200, 200}, wheel);
  gui.popMatrix();
  gui.endPass();
}

void BM_DashboardGuiPass(benchmark::State& state) {
  jr::ImmediateGui gui;
  jr::Texture wheel{"steering wheel"};
  jr::Font font{"dashboard"};
  for (int warmUp = 0; warmUp < 3; ++warmUp) dashboardPass(gui, wheel, font);
  long before = jr::bench::allocations.load();
  for (auto _ : state) dashboardPass(gui, wheel, font);
  jr::bench::reportAllocations(state, before, "allocations/pass");
}
BENCHMARK(BM_DashboardGuiPass);

}  // namespace

BENCHMARK_MAIN();
