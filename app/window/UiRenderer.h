// Draws the retained interface on the screen: each laid-out element's image as a coloured
// (or textured) quad, cut to its fill amount, and its text aligned in its rectangle, in
// drawing order.
#pragma once

#include <vector>

#include "app/window/QuadPainter.h"
#include "app/window/TextFieldPainter.h"
#include "app/window/UiLayout.h"

namespace jr {

class TextCache;
class TextureCache;

/// Where a text picture of `width` × `height` pixels goes in `rect` (y up) for its alignment;
/// a picture larger than the rectangle overhangs it evenly (centred) or on the far side.
QuadCorners alignedText(QuadCorners rect, float width, float height, TextAlignX alignX,
                        TextAlignY alignY);

class UiRenderer {
 public:
  UiRenderer(TextCache& text, TextureCache& textures);
  void draw(const UiLayout& layout, Vec2 screenSize);
  /// The text fields' painter: the caret's blink and where it was drawn.
  TextFieldPainter& fields() { return fields_; }

 private:
  TextCache& text_;
  TextureCache& textures_;
  std::vector<Vec2> outline_;
  TextFieldPainter fields_;
};

}  // namespace jr
