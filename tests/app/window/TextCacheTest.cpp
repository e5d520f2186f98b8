// The list of texts a frame drew, with where they landed on the window, and the check built on
// it that a drawn text can really be read in the picture.
#include "app/window/TextCache.h"

#include <GL/glew.h>
#include <gtest/gtest-spi.h>

#include "app/window/UiRenderer.h"
#include "engine/world/EngineWorld.h"
#include "tests/app/window/PlayerDriver.h"
#include "tests/app/window/WindowFixtures.h"
#include "tests/support/TestSupport.h"

namespace jr {
namespace {

class TextCacheTest : public test::CanvasTest {
 protected:
  /// One frame of the scene's interface on `background`, its texts kept.
  ImageFile drawFrame(const std::string& sceneJson, Rgba background = Rgba::black()) {
    auto world = test::worldWithScene(sceneJson);
    UiLayout layout;
    layout.build(*world, size());
    clear(background);
    UiRenderer renderer(*text, *textures);
    renderer.draw(layout, size());
    text->endFrame();
    return read();
  }
  static std::string label(const char* words, Rgba color, int y = 100) {
    return std::string(R"({"objects": [{"name": "Label", "rect": {"anchorMin": [0, 0],
      "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [10, )") +
           std::to_string(y) + R"(], "sizeDelta": [200, 60]}, "text": {"text": ")" + words +
           R"(", "fontSize": 20, "color": [)" + std::to_string(color.r) + ", " +
           std::to_string(color.g) + ", " + std::to_string(color.b) + R"(, 1]}}]})";
  }
};

TEST_F(TextCacheTest, AFrameListsEachTextItDrewWithWhereItLanded) {
  text->keepDrawnTexts(true);
  const ImageFile image = drawFrame(label("Checkpoints: 3/7", Rgba::white()));
  ASSERT_EQ(text->drawnLastFrame().size(), 1u);
  const DrawnText& drawn = text->drawnLastFrame()[0];
  EXPECT_EQ(drawn.text, "Checkpoints: 3/7");
  EXPECT_EQ(drawn.color, Rgba::white());
  // From the top-left of its rectangle (10..210 across, 100..160 up), as wide as its letters.
  EXPECT_FLOAT_EQ(drawn.rect.x, 10);
  EXPECT_FLOAT_EQ(drawn.rect.y + drawn.rect.height, 160);
  EXPECT_GT(drawn.rect.width, 80);
  EXPECT_LT(drawn.rect.width, 200);
  test::expectTextShown(text->drawnLastFrame(), image, "Checkpoints");

  drawFrame(R"({"objects": []})");
  EXPECT_TRUE(text->drawnLastFrame().empty()) << "the list is of the last frame only";
}

TEST_F(TextCacheTest, TextsAreListedOnlyWhenAskedForAndOnlyWhatIsOnTheWindow) {
  drawFrame(label("Fuel", Rgba::white()));
  EXPECT_TRUE(text->drawnLastFrame().empty()) << "off by default";

  text->keepDrawnTexts(true);
  drawFrame(label("Fuel", Rgba::white(), kHeight + 50));
  EXPECT_TRUE(text->drawnLastFrame().empty()) << "above the window";

  // A scissor box cuts what is listed as it cuts what is drawn.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 40, kHeight);
  drawFrame(label("Fuel", Rgba::white()));
  glDisable(GL_SCISSOR_TEST);
  ASSERT_EQ(text->drawnLastFrame().size(), 1u);
  EXPECT_FLOAT_EQ(text->drawnLastFrame()[0].rect.x, 10);
  EXPECT_FLOAT_EQ(text->drawnLastFrame()[0].rect.width, 30);
}

TEST_F(TextCacheTest, ATextThatCannotBeReadInThePictureFailsTheCheck) {
  text->keepDrawnTexts(true);
  // Black letters on a near-black page: drawn, but not seen.
  const ImageFile dark = drawFrame(label("Copyright", Rgba::black()), Rgba{0.08f, 0.08f, 0.1f, 1});
  EXPECT_NONFATAL_FAILURE(test::expectTextShown(text->drawnLastFrame(), dark, "Copyright"),
                          "stands out from its background");
  // Drawn, then painted over.
  const ImageFile covered = drawFrame(R"({"objects": [
    {"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                               "anchoredPosition": [10, 100], "sizeDelta": [200, 60]},
     "text": {"text": "Next level", "fontSize": 20, "color": [1, 1, 1, 1]}},
    {"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "image": {"color": [0.2, 0.2, 0.2, 1]}}]})");
  EXPECT_NONFATAL_FAILURE(test::expectTextShown(text->drawnLastFrame(), covered, "Next level"),
                          "letters in its colour");
  EXPECT_NONFATAL_FAILURE(test::expectTextShown(text->drawnLastFrame(), covered, "Mission"),
                          "is not drawn");
}

}  // namespace
}  // namespace jr
