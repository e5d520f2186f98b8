// Texture names to files, and the placeholders of those without one.
#include "app/window/TextureCache.h"

#include <gtest/gtest.h>

namespace jr {
namespace {

// Checks how a texture name becomes a PNG path inside the assets' textures folder, and which
// colour stands in for a name.
TEST(TextureCacheTest, ANamePicksAPngInTheTexturesFolder) {
  EXPECT_EQ(TextureCache::fileOf("/game/assets", "steering_wheel"),
            "/game/assets/textures/steering_wheel.png");
  EXPECT_EQ(TextureCache::fileOf("/game/assets", "方向盘"), "/game/assets/textures/方向盘.png");
}

TEST(TextureCacheTest, ANameThatWouldLeaveTheFolderPicksNothing) {
  // An empty path means refusal. The absolute name matters because joining paths with / drops the
  // left side when the right one is absolute.
  for (const char* name : {"", "../secret", "sub/dir", "..", ".hidden", "a\\b", "/etc/passwd"})
    EXPECT_TRUE(TextureCache::fileOf("/game/assets", name).empty()) << name;
  EXPECT_TRUE(TextureCache::fileOf("", "wheel").empty());
}

TEST(TextureCacheTest, PlaceholdersKeepTheirColourAndTellNamesApart) {
  // Asking twice shows that the colour depends on the name and not on the order of calls.
  EXPECT_EQ(placeholderColor("gas_pedal"), placeholderColor("gas_pedal"));
  EXPECT_NE(placeholderColor("gas_pedal"), placeholderColor("brake_pedal"));
  const Rgba c = placeholderColor("arrow_left");
  for (float v : {c.r, c.g, c.b}) {
    EXPECT_GE(v, 0.39f);
    EXPECT_LE(v, 0.81f);
  }
}

}  // namespace
}  // namespace jr
