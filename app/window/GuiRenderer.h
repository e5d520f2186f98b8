// Draws the immediate GUI's command list in pixels with the origin top-left: labels as white
// text, boxes and buttons as translucent quads tinted by the background colour with their
// text, textures from files or as coloured placeholders, under the GUI matrix (saved,
// restored and rotated about pivots).
#pragma once

#include <vector>

#include "core/ImmediateGui.h"

namespace jr {

class TextCache;
class TextureCache;

class GuiRenderer {
 public:
  GuiRenderer(TextCache& text, TextureCache& textures);

  /// Draws one pass. Font sizes and the background colour carry over from pass to pass, as
  /// the recorder keeps them.
  void draw(const std::vector<GuiCommand>& commands, Vec2 screenSize);

  static constexpr int kDefaultFontSize = 14;  // pixels, when a script sets none
  static constexpr Rgba kBoxColor{0.3f, 0.3f, 0.3f, 0.75f};
  static constexpr Rgba kButtonColor{0.45f, 0.45f, 0.45f, 0.85f};
  static constexpr Rgba kPressedButtonColor{0.7f, 0.7f, 0.7f, 0.9f};
  static constexpr int kMaxMatrixDepth = 24;  // below OpenGL's guaranteed 32

  /// A style colour under a background colour, channel by channel.
  static constexpr Rgba tinted(Rgba style, Rgba background) {
    return {style.r * background.r, style.g * background.g, style.b * background.b,
            style.a * background.a};
  }

 private:
  enum class Align { TopLeft, TopCentre, Centre };
  void drawText(const GuiCommand& command, int size, Align align);

  TextCache& text_;
  TextureCache& textures_;
  int labelSize_ = 0, boxSize_ = 0;
  Rgba background_ = Rgba::white();
};

}  // namespace jr
