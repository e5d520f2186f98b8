/*
 * Plays a scene without a window: options become a world, a timeline feeds it input before each
 * frame, and traced values, log lines or mission progress come out as text. runHeadless drives it
 * all in a fixed order: trace items and the timeline are parsed, the world is built, the scene is
 * chosen and started, and the frame loop runs. The setup helpers hand warnings and errors back as
 * text for their caller to print. The loop shares its frame counter with the log sink, which
 * stamps log lines with it.
 */
#include "app/cli/HeadlessRun.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameScripts.h"
#include "app/cli/HeadlessPointer.h"
#include "app/cli/InputTimeline.h"
#include "app/cli/MissionProgress.h"
#include "app/cli/Trace.h"
#include "core/Core.h"
#include "engine/net/PublisherSimulator.h"
#include "engine/world/EngineWorld.h"

namespace fs = std::filesystem;

namespace jr {

fs::path findAssets(const std::string& given) {
  if (!given.empty()) return given;
  if (fs::exists("assets/build.json")) return fs::absolute("assets");
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Climbs from the executable's folder towards the root, which is not tried itself:
  // /src/build/bin/jetroad looks in /src/build/bin, /src/build and /src. A link that cannot be
  // read sets ec, and the loop is passed over.
  for (fs::path dir = exe.parent_path(); !ec && !dir.empty() && dir != dir.root_path();
       dir = dir.parent_path())
    if (fs::exists(dir / "assets" / "build.json")) return dir / "assets";
  return "assets";
}

WorldOptions headlessWorldOptions(const RunOptions& options) {
  WorldOptions worldOptions;
  worldOptions.assetsDir = findAssets(options.assetsDir);
  worldOptions.preferencesFile = options.preferencesFile;
  worldOptions.frameTime = static_cast<float>(1.0 / options.fps);
  worldOptions.randomSeed = options.seed;
  worldOptions.screen.width = options.screenWidth;
  worldOptions.screen.height = options.screenHeight;
  return worldOptions;
}

std::vector<std::string> setupWarnings(const std::string& givenAssets, const EngineWorld& world) {
  std::vector<std::string> warnings;
  std::error_code ec;
  if (!givenAssets.empty() && !fs::is_directory(givenAssets, ec))
    warnings.push_back("--assets " + givenAssets +
                       ": no such folder; no build list, templates or settings are read");
  // The test tools' own variables are no settings but no mistake either.
  auto isToolVariable = [](const std::string& name) {
    return name.rfind("JETROAD_FUZZ_", 0) == 0 || name.rfind("JETROAD_SOAK_", 0) == 0;
  };
  for (const std::string& name : world.settings().unknownEnvironmentNames())
    if (!isToolVariable(name))
      warnings.push_back(name + " names no setting of settings.json; it is ignored");
  return warnings;
}

std::string sceneToStart(EngineWorld& world, const std::string& given, std::string& error) {
  if (given.empty()) {
    std::string start = world.startSceneName();
    if (start.empty()) error = "no --scene given and the build list names no start scene";
    return start;
  }
  const fs::path path(given);
  // "Harbor" is taken as a name, while "maps/Harbor.json" and "Harbor.json" are read as files and
  // registered as "Harbor".
  if (given.find('/') == std::string::npos && path.extension() != ".json") return given;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // Streaming an empty buffer sets the fail bit, so an empty file is reported as unreadable too.
  if (!in || !(text << in.rdbuf())) {
    error = "--scene " + given + ": the scene file cannot be read";
    return {};
  }
  std::string name = path.stem().string();
  world.addSceneSource(name, text.str());
  return name;
}

bool startSceneReporting(EngineWorld& world, const std::string& scene, const ConsoleLog::Sink& sink,
                         std::string& error) {
  // Lines logged while loading are held back, because only after startScene is it known which of
  // them repeats the load error. The lambda refers to this local list, so the sink must be
  // replaced before the function returns.
  std::vector<LogLine> held;
  world.log().setSink([&held](const LogLine& line) { held.push_back(line); });
  const bool started = world.startScene(scene);
  world.log().setSink(sink);
  // Set before the replay, which compares with it: on failure an error line with this very text is
  // dropped and the others go out in order.
  if (!started) error = world.lastLoadError();
  for (const LogLine& line : held)
    if (started || line.level != LogLevel::Error || line.text != error)
      if (sink) sink(line);
  return started;
}

namespace {

/// Why a trace item has no value now, or "" when it has one.
std::string whyNull(EngineWorld& world, const TraceItem& item) {
  const std::string label = "--trace " + item.label + ": ";
  if (!item.className.empty()) {
    const ScriptClassInfo* info = ScriptRegistry::global().find(item.className);
    if (!info) return label + "no script class \"" + item.className + "\"";
    bool found = false;
    if (item.kind == TraceItem::Kind::StaticField) {
      for (const auto& s : info->statics) found = found || s.name == item.field;
      if (!found)
        return label + "class " + item.className + " has no static \"" + item.field + "\"";
      return {};
    }
    for (const auto& f : info->fields) found = found || f.name == item.field;
    if (!found) return label + "class " + item.className + " has no field \"" + item.field + "\"";
  }
  // A leading '/' marks a full path, anything else a plain name; front() needs the object name to
  // be non-empty.
  SceneObject object =
      item.object.front() == '/' ? world.findByPath(item.object) : world.find(item.object);
  if (!object) return label + "no object \"" + item.object + "\"";
  if (item.kind == TraceItem::Kind::ScriptField && !object.scriptByClassName(item.className))
    return label + "object \"" + item.object + "\" has no " + item.className + " script";
  if (item.kind == TraceItem::Kind::Velocity && !object.body())
    return label + "object \"" + item.object + "\" has no physics body";
  return {};
}

std::string seconds(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g s", value);
  return text;
}

}  // namespace

int runHeadless(const RunOptions& options, std::ostream& out, std::ostream& errors) {
  const auto wallStart = std::chrono::steady_clock::now();
  auto warn = [&errors](const std::string& text) {
    errors << "jetroad run: warning: " << text << "\n";
  };
  std::string error;
  // Trace items and the timeline are checked before the world is built, so a mistake in them ends
  // the run with code 2 before a scene is loaded.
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
  if (!options.inputFile.empty()) {
    if (!timeline.readFile(options.inputFile, error)) {
      errors << "jetroad run: " << error << "\n";
      return 2;
    }
    for (const std::string& w : timeline.warnings()) warn(w);
  }

  registerGameScripts(ScriptRegistry::global());
  EngineWorld world(headlessWorldOptions(options));
  for (const std::string& w : setupWarnings(options.assetsDir, world)) warn(w);
  // As in the window, so that a timeline can type an identity and get through the gate.
  world.wrapWebClient([&](std::unique_ptr<WebClient> web) {
    return PublisherSimulator::around(std::move(web), world.settings());
  });

  long frame = 0;
  // Captures frame by reference, so a line carries the frame running when it is logged; lines from
  // the scene's start carry 0.
  ConsoleLog::Sink sink = [&](const LogLine& line) {
    if (options.quiet || options.progress) return;
    // Log text may hold bytes that are not UTF-8, on which dump() throws by default; the replace
    // handler writes a substitute character instead.
    out << nlohmann::json{{"log", logLevelName(line.level)}, {"frame", frame}, {"text", line.text}}
               .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
        << "\n";
  };

  std::string scene = sceneToStart(world, options.scene, error);
  if (scene.empty()) {
    errors << "jetroad run: " << error << "\n";
    return 2;
  }
  if (!startSceneReporting(world, scene, sink, error)) {
    errors << "jetroad run: " << error << "\n";
    return 1;
  }

  // A frame count wins over a duration. 10 s at 60 frames per second makes 600 frames, while 0.01
  // s at 30 rounds to 0 and the loop is passed over.
  const double runSeconds = options.seconds ? *options.seconds : 10.0;
  const long frames = options.frames ? *options.frames : std::lround(runSeconds * options.fps);
  if (frames < 1)
    warn(seconds(runSeconds) + " at " + std::to_string(options.fps) +
         " frames per second is less than one frame; no frame runs");

  // A trace item that never has a value is reported once, with the first reason seen.
  std::vector<std::string> nullReason(trace.size());
  std::vector<bool> hadValue(trace.size(), false);
  nlohmann::json values = nlohmann::json::object();
  long framesRun = 0;
  std::optional<MissionProgress> progress;
  if (options.progress) {
    progress.emplace(world);
    if (!progress->isMission()) {
      warn("--progress: " + scene + " has no mission (no \"/Finish\" with a checkpoint keeper)");
      progress.reset();
    } else {
      const MissionState start = progress->read();
      out << scene << ": " << start.total << " checkpoints to pass, then the finish\n";
    }
  }
  std::vector<std::string> progressLines;
  long wonAt = -1;
  HeadlessPointer pointer;
  for (frame = 0; frame < frames; ++frame) {
    // The time comes from the frame number rather than a running sum, so no rounding error builds
    // up. Events and the router's touch go in before the frame runs; after it, they would reach
    // the game a frame late.
    timeline.applyDue(static_cast<double>(frame) / options.fps, world, nullptr, &pointer);
    pointer.router().applyTouch(world);
    world.runFrame();
    ++framesRun;
    if (progress) {
      progressLines.clear();
      // Only the first win is kept. The run then goes on for at most one more second of frames: at
      // 60 per second, a win in frame 100 ends it at frame 160.
      if (progress->update(world.clock().time(), progressLines).won && wonAt < 0) wonAt = frame;
      for (const std::string& line : progressLines) out << "  " << line << "\n";
      if (wonAt >= 0 && frame - wonAt >= std::lround(options.fps)) break;
    }
    // The last frame is traced whatever the step: 25 frames with every at 10 give frames 0, 10, 20
    // and 24.
    if (!trace.empty() && (frame % options.every == 0 || frame == frames - 1)) {
      for (size_t i = 0; i < trace.size(); ++i) {
        nlohmann::json& value = values[trace[i].label];
        value = traceValue(world, trace[i]);
        // whyNull is asked only until the item has had a value or a reason is kept, so the warning
        // at the end names what was missing first.
        if (!value.is_null())
          hadValue[i] = true;
        else if (!hadValue[i] && nullReason[i].empty())
          nullReason[i] = whyNull(world, trace[i]);
      }
      out << nlohmann::json{{"frame", frame}, {"time", world.clock().time()}, {"values", values}}
                 .dump()
          << "\n";
    }
    if (world.app().quitRequested()) break;
  }
  // The sink refers to frame, which is declared after world and so ends before it; detaching it
  // keeps a late log line from reaching a dead variable.
  world.log().setSink({});
  out.flush();
  for (size_t i = 0; i < trace.size(); ++i)
    if (!hadValue[i] && !nullReason[i].empty()) warn(nullReason[i] + "; it was null every frame");
  if (progress) {
    const MissionState end = progress->read();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    out << scene << ": " << (end.won ? "won" : "not won") << ", checkpoints " << end.reached << "/"
        << end.total << ", " << progressSeconds(world.clock().time()) << " of game time in "
        << seconds(wall) << " of wall time\n";
  } else if (trace.empty()) {
    // Without a trace the summary goes to errors, which leaves out to the log lines. A traced run
    // without mission progress prints no summary.
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    errors << "jetroad run: " << scene << ": " << framesRun << " frames, "
           << seconds(world.clock().time()) << " of game time in " << seconds(wall)
           << " of wall time\n";
  }
  return 0;
}

}  // namespace jr
