// Names of sounds, textures and meshes in scene data checked against the assets folder: a
// missing one is warned of with the file, object path and key, and the load goes on; and no
// shipped scene or template names one that is not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/ConsoleLog.h"
#include "engine/world/EngineWorld.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// Picks by level and by the phrase "in the assets", so other warnings in the log don't count. The
// log's order is kept, which the first test relies on. If the warning's wording changed, this
// would return nothing, and only the first test would notice.
std::vector<std::string> assetWarnings(EngineWorld& world) {
  std::vector<std::string> found;
  for (const LogLine& line : world.log().lines())
    if (line.level == LogLevel::Warning && line.text.find("in the assets") != std::string::npos)
      found.push_back(line.text);
  return found;
}

TEST(AssetNamesTest, AMissingClipTextureOrMeshIsWarnedOfWithWhereItIsNamed) {
  const auto assets = scratchFolder("asset-names");
  for (const char* folder : {"sounds", "textures", "meshes"})
    std::filesystem::create_directories(assets / folder);
  // Each temporary stream closes at the end of its statement, so the stub is on disk before the
  // world loads.
  std::ofstream(assets / "sounds" / "hum.wav") << "RIFF";
  std::ofstream(assets / "textures" / "dot.png") << "PNG";
  std::ofstream(assets / "meshes" / "box.obj") << "v 0 0 0";

  WorldOptions options = quietOptions();
  options.assetsDir = assets;
  // hum, dot and box have files and must give no warning; honk, rust, tyre and logo have none. The
  // clip is given once as an object and once as a plain string, so both forms are checked.
  auto world = worldWithScene(R"({"objects": [
    {"name": "Car", "children": [
      {"name": "Engine", "sound": {"clip": {"name": "hum", "length": 1}}},
      {"name": "Horn", "sound": {"clip": "honk"}},
      {"name": "Body", "drawable": {"mesh": "box", "textures": ["dot", "rust"]}},
      {"name": "Wheel", "drawable": {"mesh": "tyre"}},
      {"name": "Badge", "rect": {}, "image": {"sprite": "logo"}}]}]})",
                              options);
  ASSERT_TRUE(world->findByPath("/Car/Badge")) << "the load went on";
  const std::vector<std::string> warnings = assetWarnings(*world);
  // Beginnings of the messages, in the order the scene names the assets. The index in textures[1]
  // counts from zero: dot is 0, rust is 1.
  const char* expected[] = {
      "scene test: /Car/Horn: sound.clip: no sound clip \"honk\" in the assets (sounds/honk.wav is "
      "missing)",
      "scene test: /Car/Body: drawable.textures[1]: no texture \"rust\"",
      "scene test: /Car/Wheel: drawable.mesh: no mesh \"tyre\" in the assets (meshes/tyre.obj",
      "scene test: /Car/Badge: image.sprite: no texture \"logo\"",
  };
  // Stops the test on a differing count, so the loop below can't index past the end of expected.
  ASSERT_EQ(warnings.size(), std::size(expected)) << ::testing::PrintToString(warnings);
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  for (size_t i = 0; i < warnings.size(); ++i)
    EXPECT_EQ(warnings[i].rfind(expected[i], 0), 0u) << warnings[i];
}

TEST(AssetNamesTest, NoShippedSceneOrTemplateNamesAMissingAsset) {
  const std::filesystem::path assets = JETROAD_ASSETS_DIR;
  std::vector<std::string> dangling;
  for (const auto& entry : std::filesystem::directory_iterator(assets / "scenes")) {
    WorldOptions options = quietOptions();
    options.assetsDir = assets;
    // A new world for each scene starts a new log, so the warnings gathered belong to that scene.
    EngineWorld world(options);
    world.log().setSink({});
    const std::string name = entry.path().stem().string();
    EXPECT_TRUE(world.startScene(name)) << name << ": " << world.lastLoadError();
    for (std::string& w : assetWarnings(world)) dangling.push_back(std::move(w));
  }
  for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / "templates")) {
    if (entry.path().extension() != ".json") continue;
    WorldOptions options = quietOptions();
    options.assetsDir = assets;
    EngineWorld world(options);
    world.log().setSink({});
    // Templates may sit in subfolders, and the name keeps that path: templates/a/b.json becomes
    // a/b.
    const std::string name =
        std::filesystem::relative(entry.path(), assets / "templates").replace_extension().string();
    EXPECT_TRUE(world.findTemplate(name)) << name;
    for (std::string& w : assetWarnings(world)) dangling.push_back(std::move(w));
  }
  // unique drops only neighbouring repeats, so the sort has to come first.
  std::sort(dangling.begin(), dangling.end());
  dangling.erase(std::unique(dangling.begin(), dangling.end()), dangling.end());
  EXPECT_TRUE(dangling.empty()) << ::testing::PrintToString(dangling);
}

}  // namespace
}  // namespace jr::test
