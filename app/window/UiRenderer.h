// Draws the retained interface on the screen: each laid-out element's image as a coloured
// (or textured) quad, cut to its fill amount, and its text's lines aligned in its rectangle,
// in drawing order; scroll areas cut their content to their rectangle and show where it is
// scrolled to.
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

/// A scroll area's cue, in screen pixels (y up): the bar along its right side, the thumb that
/// shows which part is in view, and whether more lies below.
struct ScrollCue {
  QuadCorners track, thumb;
  bool moreBelow = false;
};
/// The cue of a laid-out scroll area; false when its content fits and there is no cue.
bool scrollCueOf(const UiNode& area, ScrollCue& cue);

class UiRenderer {
 public:
  UiRenderer(TextCache& text, TextureCache& textures);
  void draw(const UiLayout& layout, Vec2 screenSize);
  /// The text fields' painter: the caret's blink and where it was drawn.
  TextFieldPainter& fields() { return fields_; }

 private:
  void drawText(const UiNode& node, const UiTextState& text);
  void drawScrollCue(const UiLayout& layout, int at, Rgba ink);

  TextCache& text_;
  TextureCache& textures_;
  std::vector<Vec2> outline_;
  TextFieldPainter fields_;
};

}  // namespace jr
