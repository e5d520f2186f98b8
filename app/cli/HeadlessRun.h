// A headless run: start a scene, play an input timeline at a fixed frame time, write the
// trace. `jetroad run` is this; tests run it too. The setup helpers serve `jetroad play` as well.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/cli/RunOptions.h"
#include "core/ConsoleLog.h"

namespace jr {

class EngineWorld;
struct WorldOptions;

/// The world a headless run plays in: the options' assets, preferences, frame time, seed and
/// screen. The autopilot records in the same world that `jetroad run` plays back in.
WorldOptions headlessWorldOptions(const RunOptions& options);

/// --assets, else ./assets, else the assets folder of the source tree the executable was
/// built from.
std::filesystem::path findAssets(const std::string& given);

/// What a run can go on without but the user should hear of: an --assets folder that does
/// not exist, JETROAD_* variables that name no setting.
std::vector<std::string> setupWarnings(const std::string& givenAssets, const EngineWorld& world);

/// The scene to start from --scene: a path to a scene file (it has a '/' or ends in .json)
/// joins the build list under its file's stem; a name is taken as it is; nothing means the
/// build list's start scene. "" with `error` when there is none or the file cannot be read.
std::string sceneToStart(EngineWorld& world, const std::string& given, std::string& error);

/// Starts `scene` with the world's log going to `sink`. On failure the load error comes back
/// in `error` only, so that it is shown once, not also as a log line.
bool startSceneReporting(EngineWorld& world, const std::string& scene, const ConsoleLog::Sink& sink,
                         std::string& error);

/// Runs as the options say, writing trace and log lines to `out` and problems and warnings to
/// `errors`. Returns the exit code: 0 done, 1 the scene did not load, 2 bad options or files.
int runHeadless(const RunOptions& options, std::ostream& out, std::ostream& errors);

}  // namespace jr
