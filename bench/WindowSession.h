// A real window session for the window benchmarks: the scene opened at 1280 × 720 with a fixed
// frame time, and its frames drawn and timed once textures, text, meshes and clips are loaded.
// Needs an X server: run the benchmarks under xvfb-run.
#pragma once

#include <benchmark/benchmark.h>

#include "bench/CountingAllocator.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/window/PlayCommand.h"
#include "engine/world/EngineWorld.h"

namespace jr::bench {

/// The session on `scene`, started; null with the benchmark skipped when it cannot start.
inline std::unique_ptr<PlaySession> startWindowSession(benchmark::State& state,
                                                       const std::filesystem::path& assets,
                                                       const std::string& scene) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no X server: run under xvfb-run");
    return nullptr;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  PlayOptions options;
  options.assetsDir = assets;
  options.scene = scene;
  options.screenWidth = 1280;
  options.screenHeight = 720;
  options.frames = 1;  // fixed frame time, no vsync
  options.preferencesFile = std::filesystem::temp_directory_path() / "jetroad-bench-prefs.json";
  auto session = std::make_unique<PlaySession>(options);
  std::string error;
  if (!session->start(error)) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  session->world().log().setSink({});
  return session;
}

/// Draws warm-up frames, then one frame per iteration, with allocations per frame and fps.
inline void drawWindowFrames(benchmark::State& state, PlaySession& session) {
  const float frameTime = PlayOptions{}.fixedFrameTime;
  for (int i = 0; i < 30; ++i) {
    session.frame(frameTime);
    session.present();
  }
  const long before = allocations.load();
  for (auto _ : state) {
    session.frame(frameTime);
    session.present();
  }
  reportAllocations(state, before, "allocations/frame");
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace jr::bench
