/*
 * Builds worlds for tests from inline JSON or from the game's own assets, and provides scratch
 * folders, file reading and shell commands. Both world builders empty the log sink before starting
 * a scene, and a failed start is reported as a test failure while the world is still returned.
 * runCommand writes its output files into a folder the caller supplies, which must already exist.
 */
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/GameScripts.h"

namespace jr::test {

WorldOptions quietOptions() {
  registerGameScripts(ScriptRegistry::global());
  WorldOptions options;
  return options;
}

std::unique_ptr<EngineWorld> worldWithScene(std::string_view sceneJson, WorldOptions options) {
  auto world = std::make_unique<EngineWorld>(std::move(options));
  world->log().setSink({});
  world->addSceneSource("test", std::string(sceneJson));
  EXPECT_TRUE(world->startScene("test")) << world->lastLoadError();
  return world;
}

std::unique_ptr<EngineWorld> worldAtGameScene(const std::string& name, WorldOptions options) {
  // Replaces whatever assets folder the caller's options named.
  options.assetsDir = JETROAD_ASSETS_DIR;
  auto world = std::make_unique<EngineWorld>(std::move(options));
  world->log().setSink({});
  EXPECT_TRUE(world->startScene(name)) << name << ": " << world->lastLoadError();
  return world;
}

std::filesystem::path scratchFolder(std::string_view name) {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("jetroad-" + std::string(name) + "-" + std::to_string(::getpid()) + "-" +
              std::to_string(counter++));
  // Process id and counter keep names apart; this clears leftovers from an earlier process that
  // had the same id.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::string fileText(const std::filesystem::path& file) {
  // A file that can't be opened yields an empty string, not an error.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

CommandRun runCommand(const std::string& command, const std::filesystem::path& scratch) {
  const std::filesystem::path out = scratch / "out", err = scratch / "err";
  const int status =
      std::system((command + " >'" + out.string() + "' 2>'" + err.string() + "'").c_str());
  CommandRun ran;
  // std::system returns a wait status, not the exit code. A shell ended by a signal has no exit
  // code and gives -1.
  ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  ran.out = fileText(out);
  ran.err = fileText(err);
  return ran;
}

}  // namespace jr::test
