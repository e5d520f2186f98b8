// Helpers shared by the test executables: a headless world with every game script
// registered, scenes from JSON text, and a scratch folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/Core.h"
#include "engine/world/EngineWorld.h"

namespace jr::test {

/// A world for one test: game scripts registered, statics reset, log kept quiet (lines are
/// still kept for assertions).
WorldOptions quietOptions();

/// Starts `sceneJson` (a scene file's text) in a new world; fails the test on a load error.
std::unique_ptr<EngineWorld> worldWithScene(std::string_view sceneJson,
                                            WorldOptions options = quietOptions());

/// Starts the game's own scene `name` (from the assets folder) in a new quiet world; fails the
/// test on a load error.
std::unique_ptr<EngineWorld> worldAtGameScene(const std::string& name,
                                              WorldOptions options = quietOptions());

/// A fresh empty folder under the system's temporary folder, removed by the caller or left.
std::filesystem::path scratchFolder(std::string_view name);

/// The whole of a file, or "" when it cannot be read.
std::string fileText(const std::filesystem::path& file);

/// What a shell command line printed and how it ended (-1 when it did not exit).
struct CommandRun {
  int code = -1;
  std::string out, err;
};

/// Runs `command` in the shell, its output kept through files in `scratch`.
CommandRun runCommand(const std::string& command, const std::filesystem::path& scratch);

}  // namespace jr::test
