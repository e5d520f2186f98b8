// A headless run: start a scene, play an input timeline at a fixed frame time, write the
// trace. `jetroad run` is this; tests run it too.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "app/cli/RunOptions.h"

namespace jr {

/// --assets, else ./assets, else the assets folder of the source tree the executable was
/// built from.
std::filesystem::path findAssets(const std::string& given);
/// The build list's start scene, or "" when the build list names none.
std::string startSceneOf(const std::filesystem::path& assets);

/// Runs as the options say, writing trace and log lines to `out` and problems to `errors`.
/// Returns the exit code: 0 done, 1 the scene did not load, 2 bad options or files.
int runHeadless(const RunOptions& options, std::ostream& out, std::ostream& errors);

}  // namespace jr
