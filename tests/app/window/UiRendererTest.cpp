// The retained interface on screen.
#include "app/window/UiRenderer.h"

#include "engine/world/EngineWorld.h"
#include "tests/app/window/WindowFixtures.h"
#include "tests/support/TestSupport.h"

namespace jr {
namespace {

using test::Rgb8;

// Draws small JSON scenes and checks the pixels that come back: where images and text land, how
// far a partial fill reaches and how alignment moves a label. drawScene takes a scene from world
// to layout to renderer and returns the image read back. Layout and renderer get the same size,
// and the clear to black comes before the draw, so a pixel that is not black was drawn. The last
// test draws nothing and checks the arithmetic of alignedText alone.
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
  // The three channels add up to 0 for the black background and 765 for white, so a pixel at about
  // a sixth of full brightness already counts.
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
  // The gauge spans y 20..60 from the bottom, so this row, 40 up, runs through its middle.
  const int row = kHeight - 40;
  EXPECT_TRUE(test::closeTo(test::pixelAt(image, 60, row), Rgba::red()));
  // Half of the 200 pixels from x = 20 ends the fill at 120: 110 is just inside it and 130 just
  // past it.
  EXPECT_TRUE(test::closeTo(test::pixelAt(image, 110, row), Rgba::red()));
  EXPECT_TRUE(test::closeTo(test::pixelAt(image, 130, row), Rgba::black())) << "past the fill";
  // The blue square hangs in the top right corner, 50 pixels each way: this is its centre, and
  // kWidth - 60 below is 10 pixels to its left.
  EXPECT_TRUE(test::closeTo(test::pixelAt(image, kWidth - 25, 25), Rgba::blue()));
  EXPECT_TRUE(test::closeTo(test::pixelAt(image, kWidth - 60, 25), Rgba::black()));
}

TEST_F(UiRendererTest, InactiveAndDisabledElementsAreNotDrawn) {
  // The first object is inactive as a whole; the second stays active and has just its image
  // disabled.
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
  // The count over the whole screen equals the count inside, so no lit pixel falls outside the
  // rectangle.
  EXPECT_EQ(test::countPixels(image, 0, 0, kWidth, kHeight, lit), inside);
  EXPECT_GT(test::countPixels(image, 10, 80, 210, 110, lit), 0) << "from the top of it";
}

TEST_F(UiRendererTest, TextFollowsItsAlignmentInsideItsRectangle) {
  // A 300 × 120 rectangle from (10, 60) on screen: rows 60..180 from the top.
  struct Case {
    const char *alignX, *alignY;
    float centreX, centreY;  // where the label's lit pixels should centre, pixels from the top
  };
  // A centre of -1 skips that check. The others follow from the rectangle: 10 + 300 / 2 = 160
  // across and (60 + 180) / 2 = 120 down.
  const Case cases[] = {
      {"left", "top", -1, -1},        {"center", "top", 160, -1}, {"right", "top", -1, -1},
      {"center", "middle", 160, 120}, {"left", "bottom", -1, -1},
  };
  // Filled in by the left-top, right and bottom cases and compared after the loop, so the table
  // must keep those cases.
  int leftEdgeTop = 0, rightEdgeTop = 0, topRow = 0, bottomRow = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.alignX) + " " + c.alignY);
    ImageFile image = drawScene(std::string(R"({"objects": [
      {"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                 "anchoredPosition": [10, 60], "sizeDelta": [300, 120]},
       "text": {"text": "GO", "fontSize": 24, "color": [1, 1, 1, 1], "alignX": ")") +
                                c.alignX + R"(", "alignY": ")" + c.alignY + R"("}}]})");
    // The bounds start inside out, so the first lit pixel sets all four; maxX stays -1 when
    // nothing is lit.
    int minX = kWidth, maxX = -1, minY = kHeight, maxY = -1;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (lit(test::pixelAt(image, x, y))) {
          minX = std::min(minX, x), maxX = std::max(maxX, x);
          minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    // Must come before the bounds are used, as they mean nothing without a lit pixel.
    ASSERT_GE(maxX, 0) << "no text drawn";
    EXPECT_GE(minX, 10);
    EXPECT_LT(maxX, 310);
    EXPECT_GE(minY, 60);
    EXPECT_LT(maxY, 180);
    if (c.centreX >= 0) {
      EXPECT_NEAR((minX + maxX) / 2.0f, c.centreX, 4);
    }
    if (c.centreY >= 0) {
      EXPECT_NEAR((minY + maxY) / 2.0f, c.centreY, 6);
    }
    const std::string x = c.alignX, y = c.alignY;
    // The comma joins both assignments into one statement, so the condition governs the two of
    // them.
    if (x == "left" && y == "top") leftEdgeTop = minX, topRow = minY;
    if (x == "right") rightEdgeTop = maxX;
    if (y == "bottom") bottomRow = maxY;
  }
  EXPECT_LT(leftEdgeTop, 20) << "left: against the left side";
  EXPECT_GT(rightEdgeTop, 300) << "right: against the right side";
  EXPECT_LT(topRow, 80) << "top: near the top";
  EXPECT_GT(bottomRow, 160) << "bottom: near the bottom";
}

TEST_F(UiRendererTest, AlignedTextPlacesItsPictureByTheRectanglesSides) {
  // The rectangle gives its bottom as y0 and its top as y1, while the result of alignedText has
  // the top in y0.
  const QuadCorners rect{0, 0, 100, 50};  // y up
  struct Case {
    TextAlignX x;
    TextAlignY y;
    QuadCorners expected;  // x0, top, x1, bottom
  };
  // For a 40 × 20 picture, the middle case leaves (100 - 40) / 2 = 30 on the left, and its top is
  // 25 + 10 = 35.
  const Case cases[] = {
      {TextAlignX::Left, TextAlignY::Top, {0, 50, 40, 30}},
      {TextAlignX::Center, TextAlignY::Middle, {30, 35, 70, 15}},
      {TextAlignX::Right, TextAlignY::Bottom, {60, 20, 100, 0}},
  };
  for (const Case& c : cases) {
    const QuadCorners at = alignedText(rect, 40, 20, c.x, c.y);
    EXPECT_FLOAT_EQ(at.x0, c.expected.x0);
    EXPECT_FLOAT_EQ(at.y0, c.expected.y0);
    EXPECT_FLOAT_EQ(at.x1, c.expected.x1);
    EXPECT_FLOAT_EQ(at.y1, c.expected.y1);
  }
  // Wider than its rectangle: centred text overhangs both sides alike.
  const QuadCorners wide = alignedText(rect, 140, 20, TextAlignX::Center, TextAlignY::Top);
  // The spare width is 100 - 140 = -40, and half of it on each side gives -20 and 120.
  EXPECT_FLOAT_EQ(wide.x0, -20);
  EXPECT_FLOAT_EQ(wide.x1, 120);
}

}  // namespace
}  // namespace jr
