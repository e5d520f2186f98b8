// Soak: the free-roaming scene driven by random input for a long simulated time. Memory must
// stay flat after warm-up, no warning may appear that warm-up did not show, and no frame may
// take more than the frame limit of thread time (preemption by other processes excluded).
// JETROAD_SOAK_SECONDS sets the simulated time (default 36,000: ten hours);
// JETROAD_SOAK_FRAME_LIMIT_MS the frame limit (default 1).
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "app/GameScripts.h"
#include "core/Core.h"
#include "engine/world/EngineWorld.h"
#include "mission/VehicleSwitch.h"

namespace {

bool soakFailed = false;  // the program's exit status: CI runs the short soak

double environmentNumber(const char* name, double fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atof(text) : fallback;
}

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double residentMiB() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

/// Random driving: the axes, the handbrake, the lights, a tilt, now and then the switch key
/// (the next vehicle: road car, helicopter, flying car), and the back key (which opens the
/// exit window) and, a little later, again (which closes it).
class RandomDriver {
 public:
  explicit RandomDriver(unsigned seed) : random_(seed) {}

  void apply(jr::EngineWorld& world, double now) {
    jr::Input& input = world.input();
    if (escapeHeld_) {
      input.setKey("escape", false);
      escapeHeld_ = false;
    }
    if (switchHeld_) {
      input.setKey("tab", false);
      switchHeld_ = false;
    }
    if (now < nextChange_) return;
    std::uniform_real_distribution<float> unit(-1, 1);
    std::uniform_real_distribution<double> gap(0.3, 3.0);
    nextChange_ = now + gap(random_);
    input.setAxis("Horizontal", unit(random_));
    input.setAxis("Vertical", unit(random_));
    input.setKey("space", unit(random_) > 0.6f);
    input.setKey("l", unit(random_) > 0.9f);
    input.setTilt({unit(random_) * 0.5f, -0.5f, unit(random_) * 0.5f});
    if (unit(random_) > 0.8f) {
      input.setKey("tab", true);
      switchHeld_ = true;
    }
    if (unit(random_) > 0.97f || exitWindowOpen_) {
      input.setKey("escape", true);
      escapeHeld_ = true;
      exitWindowOpen_ = !exitWindowOpen_;
    }
  }

 private:
  std::mt19937 random_;
  double nextChange_ = 0;
  bool escapeHeld_ = false;
  bool switchHeld_ = false;
  bool exitWindowOpen_ = false;
};

void BM_ExploreSoak(benchmark::State& state) {
  const double simulatedSeconds = environmentNumber("JETROAD_SOAK_SECONDS", 36000);
  const double frameLimitMs = environmentNumber("JETROAD_SOAK_FRAME_LIMIT_MS", 1);
  constexpr float kFrame = 1.0f / 60;
  for (auto _ : state) {
    jr::registerGameScripts(jr::ScriptRegistry::global());
    jr::WorldOptions options;
    options.assetsDir = JETROAD_BENCH_ASSETS_DIR;
    jr::EngineWorld world(options);
    std::set<std::string> warmUpWarnings, newWarnings;
    bool warmedUp = false;
    world.log().setSink([&](const jr::LogLine& line) {
      if (line.level == jr::LogLevel::Info) return;
      (warmedUp ? newWarnings : warmUpWarnings).insert(line.text);
    });
    world.log().setCapacity(0);
    if (!world.startScene("explore")) {
      soakFailed = true;
      state.SkipWithError(world.lastLoadError().c_str());
      return;
    }
    RandomDriver driver(20261223);
    const long frames = static_cast<long>(simulatedSeconds / kFrame);
    const long warmUpFrames = std::min<long>(frames / 10, 36000);
    double warmRss = 0, worstFrameMs = 0;
    // Each vehicle driven in turn, or the soak would only ever drive the road car.
    const jr::VehicleSwitch* vehicles = world.find("Vehicles").script<jr::VehicleSwitch>();
    std::set<int> driven;
    long slowFrames = 0;
    for (long frame = 0; frame < frames; ++frame) {
      if (frame == warmUpFrames) {
        warmedUp = true;
        warmRss = residentMiB();
      }
      driver.apply(world, frame * static_cast<double>(kFrame));
      const double before = threadSeconds();
      world.runFrame(kFrame);
      if (vehicles) driven.insert(vehicles->driven);
      const double ms = (threadSeconds() - before) * 1000;
      if (frame >= warmUpFrames) {
        worstFrameMs = std::max(worstFrameMs, ms);
        slowFrames += ms > frameLimitMs;
      }
    }
    const double growth = residentMiB() - warmRss;
    state.counters["simulated_hours"] = simulatedSeconds / 3600;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["vehicles_driven"] = static_cast<double>(driven.size());
    state.counters["worst_frame_ms"] = worstFrameMs;
    state.counters["frames_over_limit"] = static_cast<double>(slowFrames);
    state.counters["rss_growth_mib"] = growth;
    state.counters["new_warnings"] = static_cast<double>(newWarnings.size());
    for (const auto& text : newWarnings)
      std::fprintf(stderr, "soak: new warning: %s\n", text.c_str());
    const char* failure = driven.size() < 3      ? "not every vehicle was driven"
                          : slowFrames > 0       ? "a frame took longer than the frame limit"
                          : growth > 8           ? "memory grew after warm-up"
                          : !newWarnings.empty() ? "warnings that warm-up did not show"
                                                 : nullptr;
    if (failure) {
      soakFailed = true;
      state.SkipWithError(failure);
    }
  }
}
BENCHMARK(BM_ExploreSoak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return soakFailed ? 1 : 0;
}
