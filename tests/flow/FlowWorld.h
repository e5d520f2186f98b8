// A small game for the flow tests: a start scene with a game manager, the loading scene, the
// menu, "explore" and levels "1" to the last, and the exit window template.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "flow/MissionLevels.h"
#include "flow/tik.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestSupport.h"

namespace jr::test {

/// The exit window: its root carries preCloseWindow, its buttons MenuControl.
inline constexpr std::string_view kPreCloseWindowTemplate = R"({
  "name": "PreCloseWindow",
  "scripts": [{"class": "preCloseWindow", "fields": {"selfWindow": "."}}],
  "children": [
    {"name": "Quit", "scripts": [{"class": "MenuControl", "fields": {"screenName": "quit"}}]},
    {"name": "Close",
     "scripts": [{"class": "MenuControl", "fields": {"screenName": "close_preclose"}}]},
    {"name": "Rate", "scripts": [{"class": "MenuControl", "fields": {"screenName": "rate"}}]},
    {"name": "More",
     "scripts": [{"class": "MenuControl", "fields": {"screenName": "moregames"}}]}
  ]
})";

/// A start scene holding only a manager and its level marker.
inline constexpr std::string_view kManagerScene = R"({"objects": [
  {"name": "GameManager", "scripts": [{"class": "tik",
    "fields": {"nowlev": "/Marker", "preCloseScreen": "PreCloseWindow"}}]},
  {"name": "Marker", "position": [5, -1, 2]}
]})";

struct FlowWorldOptions {
  WorldOptions world = quietOptions();
  /// Scenes "1" to the last level, "menu" and "explore" carry a manager of their own.
  bool levelsHaveManager = false;
};

/// Builds the world and starts `startScene` under the name "start" (build index 0; the menu
/// is index 1).
inline std::unique_ptr<EngineWorld> flowWorld(std::string_view startScene,
                                              FlowWorldOptions options = {}) {
  auto world = std::make_unique<EngineWorld>(options.world);
  world->log().setSink({});
  world->addTemplateSource("PreCloseWindow", std::string(kPreCloseWindowTemplate));
  world->addSceneSource("start", std::string(startScene));
  auto level = [&](const std::string& name) {
    std::string objects = R"({"name": "Level )" + name + R"("})";
    if (options.levelsHaveManager)
      objects += R"(, {"name": "LevelManager", "scripts": [{"class": "tik",
        "fields": {"preCloseScreen": "PreCloseWindow"}}]})";
    return R"({"objects": [)" + objects + "]}";
  };
  world->addSceneSource("menu", level("menu"));
  world->addSceneSource("Loading", R"({"objects": [{"name": "LoadingScreen", "tag": "Loading"}]})");
  world->addSceneSource("explore", level("explore"));
  for (int n = 1; n <= kMissionLevelCount; ++n)
    world->addSceneSource(std::to_string(n), level(std::to_string(n)));
  EXPECT_TRUE(world->startScene("start")) << world->lastLoadError();
  return world;
}

/// A world on the game's own assets whose analytics hits go to a closed local port; nothing
/// is started yet.
inline std::unique_ptr<EngineWorld> assetWorld(WorldOptions options = quietOptions()) {
  options.assetsDir = JETROAD_ASSETS_DIR;
  auto world = std::make_unique<EngineWorld>(options);
  world->log().setSink({});
  world->mutableSettings().set("analytics.endpoint",
                               "http://127.0.0.1:" + std::to_string(closedLocalPort()));
  return world;
}

/// The back key goes down for one frame.
inline void pressBack(EngineWorld& world) {
  world.input().setKey("escape", false);
  world.input().setKey("escape", true);
  world.runFrame();
  world.input().setKey("escape", false);
}

/// The object of the exit window, while one exists.
inline SceneObject preCloseWindowObject(EngineWorld& world) {
  return world.find("PreCloseWindow(Clone)");
}

/// Runs frames until the level's marker object "Level <name>" exists, at most `limit`.
inline bool runUntilLevelIsIn(EngineWorld& world, std::string_view name, int limit = 10) {
  for (int i = 0; i < limit; ++i) {
    if (world.find("Level " + std::string(name))) return true;
    world.runFrame();
  }
  return static_cast<bool>(world.find("Level " + std::string(name)));
}

}  // namespace jr::test
