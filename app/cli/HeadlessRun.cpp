#include "app/cli/HeadlessRun.h"

#include <cmath>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameScripts.h"
#include "app/cli/InputTimeline.h"
#include "app/cli/Trace.h"
#include "core/Core.h"
#include "engine/world/EngineWorld.h"

namespace fs = std::filesystem;

namespace jr {

fs::path findAssets(const std::string& given) {
  if (!given.empty()) return given;
  if (fs::exists("assets/build.json")) return fs::absolute("assets");
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  for (fs::path dir = exe.parent_path(); !ec && !dir.empty() && dir != dir.root_path();
       dir = dir.parent_path())
    if (fs::exists(dir / "assets" / "build.json")) return dir / "assets";
  return "assets";
}

std::string startSceneOf(const fs::path& assets) {
  std::ifstream in(assets / "build.json");
  nlohmann::json build = nlohmann::json::parse(in, nullptr, false);
  if (build.is_object() && build.contains("scenes") && build["scenes"].is_array() &&
      !build["scenes"].empty()) {
    const auto& first = build["scenes"][0];
    if (first.is_string()) return first.get<std::string>();
    if (first.is_object() && first.contains("name") && first["name"].is_string())
      return first["name"].get<std::string>();
  }
  return {};
}

int runHeadless(const RunOptions& options, std::ostream& out, std::ostream& errors) {
  std::string error;
  std::vector<TraceItem> trace;
  for (const auto& text : options.trace) {
    TraceItem item;
    if (!parseTraceItem(text, item, error)) {
      errors << "jetroad run: " << error << "\n";
      return 2;
    }
    trace.push_back(std::move(item));
  }
  InputTimeline timeline;
  if (!options.inputFile.empty() && !timeline.readFile(options.inputFile, error)) {
    errors << "jetroad run: " << error << "\n";
    return 2;
  }

  registerGameScripts(ScriptRegistry::global());
  WorldOptions worldOptions;
  worldOptions.assetsDir = findAssets(options.assetsDir);
  worldOptions.preferencesFile = options.preferencesFile;
  worldOptions.frameTime = static_cast<float>(1.0 / options.fps);
  worldOptions.randomSeed = options.seed;
  worldOptions.screen.width = options.screenWidth;
  worldOptions.screen.height = options.screenHeight;
  EngineWorld world(worldOptions);

  long frame = 0;
  world.log().setSink([&](const LogLine& line) {
    if (options.quiet) return;
    out << nlohmann::json{{"log", logLevelName(line.level)}, {"frame", frame}, {"text", line.text}}
               .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
        << "\n";
  });

  std::string scene = options.scene.empty() ? startSceneOf(worldOptions.assetsDir) : options.scene;
  if (scene.empty()) {
    errors << "jetroad run: no --scene given and " << (worldOptions.assetsDir / "build.json")
           << " names no start scene\n";
    return 2;
  }
  if (!world.startScene(scene)) {
    errors << "jetroad run: " << world.lastLoadError() << "\n";
    return 1;
  }

  const long frames = options.frames
                          ? *options.frames
                          : std::lround((options.seconds ? *options.seconds : 10.0) * options.fps);
  nlohmann::json values = nlohmann::json::object();
  for (frame = 0; frame < frames; ++frame) {
    timeline.applyDue(static_cast<double>(frame) / options.fps, world);
    world.runFrame();
    if (!trace.empty() && (frame % options.every == 0 || frame == frames - 1)) {
      for (const auto& item : trace) values[item.label] = traceValue(world, item);
      out << nlohmann::json{{"frame", frame}, {"time", world.clock().time()}, {"values", values}}
                 .dump()
          << "\n";
    }
    if (world.app().quitRequested()) break;
  }
  world.log().setSink({});
  out.flush();
  return 0;
}

}  // namespace jr
