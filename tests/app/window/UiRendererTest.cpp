// The retained interface on screen.
#include "app/window/UiRenderer.h"

#include "engine/world/EngineWorld.h"
#include "tests/support/TestSupport.h"
#include "tests/app/window/WindowFixtures.h"

namespace jr {
namespace {

using test::Rgb8;

// Draws small JSON scenes onto the test canvas and checks the pixels read back. Each test hands
// its scene to drawScene, which builds the world, lays it out for the canvas size, clears to black
// and then draws, so pixels that no element covers stay black. The tests then sample single
// pixels, count bright ones or compare the whole image. Scene rectangles measure y from the bottom
// while image rows count from the top, so expected rows are converted.
class UiRendererTest : public test::CanvasTest {
 protected:
  ImageFile drawScene(const std::string& sceneJson) {
    auto world = test::worldWithScene(sceneJson);
    UiLayout layout;
    layout.build(*world, size());
    clear(Rgba::black());
    UiRenderer renderer(*text, *textures);
    renderer.draw(layout, size());
    return read();
  }
  // The three channels must sum to more than 120, so a faint glyph edge such as (40, 40, 40) does
  // not count.
  static bool lit(Rgb8 p) { return p.r + p.g + p.b > 120; }
};

TEST_F(UiRendererTest, ImagesSitWhereTheirRectanglesAreAndFillOnlyTheirAmount) {
  // Bottom-left anchored; the picture's rows count from the top, the screen's from the bottom.
  ImageFile image = drawScene(R"({"objects": [{"name": "Canvas", "children": [
    {"name": "Gauge", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                               "anchoredPosition": [20, 20], "sizeDelta": [200, 40]},
     "image": {"color": [1, 0, 0, 1], "filled": true, "fillMethod": "horizontal",
               "fillAmount": 0.5}},
    {"name": "Full", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                              "sizeDelta": [50, 50]},
     "image": {"color": [0, 0, 1, 1]}}]}]})");
  // The gauge spans y 20..60 from the bottom, so this row runs through its middle. It spans x
  // 20..220 and half of it is filled, so red ends at x 120, between the samples at 110 and 130.
  const int row = kHeight - 40;
  EXPECT_TRUE(test::closeTo(test::pixelAt(image, 60, row), Rgba::red()));
  EXPECT_TRUE(test::closeTo(test::pixelAt(image, 110, row), Rgba::red()));
  EXPECT_TRUE(test::closeTo(test::pixelAt(image, 130, row), Rgba::black())) << "past the fill";
  EXPECT_TRUE(test::closeTo(test::pixelAt(image, kWidth - 25, 25), Rgba::blue()));
  EXPECT_TRUE(test::closeTo(test::pixelAt(image, kWidth - 60, 25), Rgba::black()));
}

TEST_F(UiRendererTest, InactiveAndDisabledElementsAreNotDrawn) {
  ImageFile image = drawScene(R"({"objects": [
    {"name": "Off", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                             "sizeDelta": [0, 0]}, "image": {}},
    {"name": "Disabled", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "image": {"enabled": false}}]})");
  EXPECT_TRUE(test::allOneColour(image));
}

TEST_F(UiRendererTest, TextIsDrawnInItsRectangleFromTheTopLeft) {
  ImageFile image = drawScene(R"({"objects": [
    {"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                               "anchoredPosition": [10, 100], "sizeDelta": [200, 60]},
     "text": {"text": "Checkpoints: 3/7", "fontSize": 20, "color": [1, 1, 1, 1]}}]})");
  // On screen the rectangle spans y 100..160 from the bottom: rows 80..140 from the top.
  const int inside = test::countPixels(image, 10, 80, 210, 140, lit);
  EXPECT_GT(inside, 60);
  // Equal counts mean that no bright pixel lies outside the rectangle.
  EXPECT_EQ(test::countPixels(image, 0, 0, kWidth, kHeight, lit), inside);
  EXPECT_GT(test::countPixels(image, 10, 80, 210, 110, lit), 0) << "from the top of it";
}

}  // namespace
}  // namespace jr
