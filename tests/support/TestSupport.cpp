#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>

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
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace jr::test
