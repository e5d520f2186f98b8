// Interface elements laid out for 800 × 480, scaled to the screen in x and y apart.
#include "mission/Razmers.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// The element string is spliced in as raw JSON right after the name, so it must be a whole member
// without a comma at either end. Position (100, -50) and size 200 x 30 are fixed here, and the
// expected values below are worked out from them.
std::unique_ptr<EngineWorld> onScreen(int width, int height, const std::string& element,
                                      bool textureMode) {
  WorldOptions options = quietOptions();
  options.screen.width = width;
  options.screen.height = height;
  return worldWithScene(R"({"objects": [{"name": "Element", )" + element +
                            R"(, "rect": {"anchoredPosition": [100, -50], "sizeDelta": [200, 30]},
     "scripts": [{"class": "Razmers", "fields": {"textureMode": )" +
                            (textureMode ? "true" : "false") + "}}]}]}",
                        options);
}

TEST(RazmersTest, ImageStretchesFromTheLayoutToTheScreen) {
  struct Case {
    int width, height;
    float sx, sy;
  };
  // The factors are width / 800 and height / 480. For 1280 x 480 they are 1.6 and 1, so the box
  // grows to 320 wide but stays 30 high; 400 x 720 shrinks x and stretches y in one run.
  for (Case c : {Case{800, 480, 1, 1}, Case{1600, 960, 2, 2}, Case{1280, 480, 1.6f, 1},
                 Case{400, 720, 0.5f, 1.5f}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    auto world = onScreen(c.width, c.height, R"("image": {})", true);
    world->runFrame();
    UiRect rect = world->findByPath("/Element").rect();
    EXPECT_NEAR(rect->sizeDelta.x, 200 * c.sx, 1e-3f);
    EXPECT_NEAR(rect->sizeDelta.y, 30 * c.sy, 1e-3f);
    EXPECT_NEAR(rect->anchoredPosition.x, 100 * c.sx, 1e-3f);
    EXPECT_NEAR(rect->anchoredPosition.y, -50 * c.sy, 1e-3f);
    auto* script = world->findByPath("/Element").script<Razmers>();
    // The script holds the inverse of the stretch: at 1600 wide it is 0.5, while the box doubles
    // to 400.
    EXPECT_FLOAT_EQ(script->scrinBalansWidth, 800.0f / c.width);
    EXPECT_FLOAT_EQ(script->shirina, 200);  // the layout is kept for a later Balans
  }
}

TEST(RazmersTest, TextFontSizeFollowsTheHeightCutToAWholeNumber) {
  struct Case {
    int height;
    int fontSize;
  };
  // The expected size is 30 x height / 480, whatever the 12 in the scene. At 700 that is 43.75,
  // and 43 shows it is cut, since rounding would give 44.
  for (Case c : {Case{480, 30}, Case{720, 45}, Case{700, 43}, Case{240, 15}}) {
    SCOPED_TRACE(c.height);
    auto world = onScreen(800, c.height, R"("text": {"fontSize": 12})", false);
    world->runFrame();
    SceneObject element = world->findByPath("/Element");
    EXPECT_EQ(element.text()->fontSize, c.fontSize);
    EXPECT_NEAR(element.rect()->anchoredPosition.y, -50.0f * c.height / 480, 1e-3f);
    EXPECT_EQ(element.rect()->sizeDelta, (Vec2{200, 30}));  // a text's box is left alone
  }
}

TEST(RazmersTest, ElementOfTheOtherModeIsLeftAlone) {
  // A text with textureMode on, at twice the layout size, so that scaling by mistake would show in
  // the box and position.
  auto world = onScreen(1600, 960, R"("text": {"fontSize": 12})", true);
  world->runFrame();
  SceneObject element = world->findByPath("/Element");
  EXPECT_EQ(element.text()->fontSize, 12);
  EXPECT_EQ(element.rect()->sizeDelta, (Vec2{200, 30}));
  EXPECT_EQ(element.rect()->anchoredPosition, (Vec2{100, -50}));
}

TEST(RazmersTest, BalansAgainFollowsANewScreenSizeOnlyWhenAsked) {
  auto world = onScreen(1600, 960, R"("image": {})", true);
  world->runFrame();
  auto* script = world->findByPath("/Element").script<Razmers>();
  world->screen().width = 800;
  world->runFrame();
  EXPECT_FLOAT_EQ(world->findByPath("/Element").rect()->sizeDelta.x, 400);
  // Balans works from the ratio stored in the script, so the caller must renew it first. With
  // ratio 1 the width is 200 again, taken from the kept layout and not from the current 400.
  script->scrinBalansWidth = 800.0f / 800;
  script->Balans();
  EXPECT_FLOAT_EQ(world->findByPath("/Element").rect()->sizeDelta.x, 200);
}

TEST(RazmersTest, ScreenWithoutSizeKeepsTheLayoutAndSaysSo) {
  // A width of 0 leaves no usable ratio, so the box must stay as laid out and the log must name
  // the element.
  auto world = onScreen(0, 480, R"("image": {})", true);
  world->runFrame();
  EXPECT_EQ(world->findByPath("/Element").rect()->sizeDelta, (Vec2{200, 30}));
  EXPECT_TRUE(world->log().contains("Razmers on /Element"));
}

}  // namespace
}  // namespace jr::test
