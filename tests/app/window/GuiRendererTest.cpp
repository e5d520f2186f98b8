// The immediate GUI's commands on screen.
#include "app/window/GuiRenderer.h"

#include "tests/app/window/WindowFixtures.h"

namespace jr {
namespace {

using test::countPixels;
using test::Rgb8;

class GuiRendererTest : public test::CanvasTest {
 protected:
  // Starts from black, so whatever is lit afterwards was drawn by the commands. The renderer is
  // built anew for each call, so a font, colour or matrix set in one list cannot reach the next.
  ImageFile drawOnBlack(const std::vector<GuiCommand>& commands) {
    clear(Rgba::black());
    GuiRenderer renderer(*text, *textures);
    renderer.draw(commands, size());
    return read();
  }
  // Commands that only change state, such as SetFont or PushMatrix, leave the rectangle and text
  // at their defaults. Callers fill in the remaining fields, such as colour or angle, themselves.
  static GuiCommand command(GuiCommandKind kind, ScreenRect rect = {}, std::string text = {}) {
    GuiCommand c;
    c.kind = kind;
    c.rect = rect;
    c.text = std::move(text);
    return c;
  }
  // The sum of the channels runs up to 765. A threshold of 120 skips the faintest edges of
  // smoothed text but still counts translucent boxes over black.
  static bool lit(Rgb8 p) { return p.r + p.g + p.b > 120; }
};

TEST_F(GuiRendererTest, ALabelsTextLandsInsideItsRectangle) {
  const ScreenRect rect{40, 60, 200, 40};
  ImageFile image = drawOnBlack({command(GuiCommandKind::Label, rect, "Speed : 120")});
  // The bounds are corners, not sizes: the rectangle at (40, 60), 200 wide and 40 high, ends at
  // (240, 100). Finding the same count in the whole image proves that no lit pixel lies outside.
  const int inside = countPixels(image, 40, 60, 240, 100, lit);
  EXPECT_GT(inside, 40);
  EXPECT_EQ(countPixels(image, 0, 0, image.width, image.height, lit), inside)
      << "nothing is drawn outside the label's rectangle";
  // Text starts at the rectangle's left, not in its middle.
  EXPECT_GT(countPixels(image, 40, 60, 90, 100, lit), 0);
}

TEST_F(GuiRendererTest, ChineseTextIsDrawn) {
  ImageFile image = drawOnBlack({command(GuiCommandKind::Label, {10, 10, 200, 40}, "实名认证")});
  EXPECT_GT(countPixels(image, 10, 10, 210, 50, lit), 40);
}

TEST_F(GuiRendererTest, LargerFontSizesDrawLargerText) {
  // A font size applies to the labels that follow it in the list, so the SetFont command has to
  // come before the label.
  GuiCommand small = command(GuiCommandKind::SetFont);
  small.labelFontSize = 10;
  GuiCommand large = small;
  large.labelFontSize = 40;
  const GuiCommand label = command(GuiCommandKind::Label, {0, 0, 320, 240}, "Gear");
  const int smallPixels = countPixels(drawOnBlack({small, label}), 0, 0, kWidth, kHeight, lit);
  const int largePixels = countPixels(drawOnBlack({large, label}), 0, 0, kWidth, kHeight, lit);
  // Four times the size in both directions covers about 16 times the area. Asking for more than 4
  // times leaves room for thin strokes and smoothed edges.
  EXPECT_GT(largePixels, smallPixels * 4);
}

TEST_F(GuiRendererTest, TheBackgroundColourTintsBoxesAndButtons) {
  GuiCommand red = command(GuiCommandKind::SetBackground);
  red.color = Rgba::red();
  GuiCommand blue = red;
  blue.color = Rgba::blue();
  // A background colour holds until the next one is set, so the order matters: the button is drawn
  // under red and the box under blue. The pixels read below are the middles of the two, for
  // example 10 + 100 / 2 = 60 and 10 + 50 / 2 = 35.
  ImageFile image = drawOnBlack({red, command(GuiCommandKind::Button, {10, 10, 100, 50}), blue,
                                 command(GuiCommandKind::Box, {150, 10, 100, 50})});
  const Rgb8 button = test::pixelAt(image, 60, 35), box = test::pixelAt(image, 200, 35);
  EXPECT_GT(button.r, 60);
  EXPECT_LT(button.g + button.b, 10);
  EXPECT_GT(box.b, 40);
  EXPECT_LT(box.r + box.g, 10);
  // Translucent: black shows through.
  EXPECT_LT(button.r, 250);
}

TEST_F(GuiRendererTest, AButtonWithANegativeHeightGrowsUpwards) {
  // With y growing downwards, a height of -100 from y 150 covers 50 to 150. The pixel at y 100 is
  // therefore inside, while y 160 is where a button drawn downwards would have been.
  ImageFile image = drawOnBlack({command(GuiCommandKind::Button, {100, 150, 10, -100})});
  EXPECT_TRUE(lit(test::pixelAt(image, 105, 100)));
  EXPECT_FALSE(lit(test::pixelAt(image, 105, 160)));
}

TEST_F(GuiRendererTest, RotationTurnsClockwiseAboutThePivotUntilTheMatrixIsRestored) {
  // A bar to the right of the pivot, turned a quarter clockwise, hangs below it.
  GuiCommand turn = command(GuiCommandKind::Rotate);
  // Unturned, the bar covers x 100 to 180 and y 95 to 105. A quarter turn about (100, 100) moves
  // it to x 95 to 105 and y 100 to 180, so (100, 160) is lit and (160, 100), once inside it, is
  // dark.
  turn.angle = 90;
  turn.pivot = {100, 100};
  ImageFile image = drawOnBlack({command(GuiCommandKind::PushMatrix), turn,
                                 command(GuiCommandKind::Button, {100, 95, 80, 10}),
                                 command(GuiCommandKind::PopMatrix),
                                 command(GuiCommandKind::Button, {200, 200, 20, 20})});
  EXPECT_TRUE(lit(test::pixelAt(image, 100, 160)));
  EXPECT_FALSE(lit(test::pixelAt(image, 160, 100)));
  EXPECT_TRUE(lit(test::pixelAt(image, 210, 210))) << "after the pop nothing is turned";
}

TEST_F(GuiRendererTest, UnbalancedMatrixCommandsAreSurvived) {
  // There are 50 more pops than pushes. The extra ones must leave the matrix as it was at the
  // start, or the button after them would not land on its own rectangle.
  std::vector<GuiCommand> commands(100, command(GuiCommandKind::PushMatrix));
  commands.insert(commands.end(), 150, command(GuiCommandKind::PopMatrix));
  commands.push_back(command(GuiCommandKind::Button, {10, 10, 20, 20}));
  ImageFile image = drawOnBlack(commands);
  EXPECT_TRUE(lit(test::pixelAt(image, 20, 20)));
}

TEST_F(GuiRendererTest, ATextureComesFromItsFileOrShowsAPlaceholder) {
  ImageFile green;
  green.width = green.height = 4;
  green.rgba.assign(4 * 4 * 4, 0);
  // Each pixel takes four bytes in the order red, green, blue, alpha. Setting the second and the
  // fourth gives opaque green.
  for (size_t i = 0; i < green.rgba.size(); i += 4) green.rgba[i + 1] = green.rgba[i + 3] = 255;
  std::string error;
  ASSERT_TRUE(green.writePng(assets / "textures" / "go.png", error)) << error;

  // The texture is asked for by its bare name, without folder or extension, so the file has to be
  // in the textures folder before the drawing starts.
  GuiCommand file = command(GuiCommandKind::Texture, {10, 10, 50, 50});
  file.texture.name = "go";
  GuiCommand missing = command(GuiCommandKind::Texture, {100, 10, 50, 50});
  missing.texture.name = "no_such_texture";
  ImageFile image = drawOnBlack({file, missing});
  EXPECT_TRUE(test::closeTo(test::pixelAt(image, 35, 35), Rgba::green()));
  const Rgba placeholder = placeholderColor("no_such_texture");
  // The placeholder is translucent. Over black, blending leaves colour times alpha: a channel of
  // 0.8 at alpha 0.5 would show as 0.4. The tolerance of 8 below takes up the rounding to bytes.
  const Rgba onBlack{placeholder.r * placeholder.a, placeholder.g * placeholder.a,
                     placeholder.b * placeholder.a, 1};
  EXPECT_TRUE(test::closeTo(test::pixelAt(image, 125, 35), onBlack, 8));
}

}  // namespace
}  // namespace jr
