// Immediate GUI drawing.
#include "app/window/GuiRenderer.h"

#include <GL/glew.h>

#include <cmath>

#include "app/window/QuadPainter.h"
#include "app/window/TextCache.h"
#include "app/window/TextureCache.h"

namespace jr {

namespace {

// Draws a list of GUI commands in order through OpenGL's fixed-function matrices. draw() paints
// boxes, buttons and textures as quads and sends their text, like that of labels, to drawText(),
// which places an image from the text cache. Font sizes and the background tint are members, so a
// command that sets them affects those after it, and draw() does not reset them when it starts.
QuadCorners cornersOf(const ScreenRect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

}  // namespace

GuiRenderer::GuiRenderer(TextCache& text, TextureCache& textures)
    : text_(text), textures_(textures) {}

void GuiRenderer::draw(const std::vector<GuiCommand>& commands, Vec2 screenSize) {
  QuadPainter::beginScreenSpace(screenSize, true);  // y down
  int depth = 0;
  for (const GuiCommand& c : commands) {
    switch (c.kind) {
      case GuiCommandKind::Label:
        drawText(c, labelSize_, Align::TopLeft);
        break;
      case GuiCommandKind::Box:
        QuadPainter::fill(cornersOf(c.rect), tinted(kBoxColor, background_));
        drawText(c, boxSize_, Align::TopCentre);
        break;
      case GuiCommandKind::Button:
        QuadPainter::fill(cornersOf(c.rect),
                          tinted(c.pressed ? kPressedButtonColor : kButtonColor, background_));
        drawText(c, boxSize_, Align::Centre);
        break;
      case GuiCommandKind::Texture:
        // An empty reference and a failed lookup both give 0 and fall to the placeholder colour.
        if (unsigned texture = c.texture.empty() ? 0 : textures_.find(c.texture.name))
          QuadPainter::textured(texture, cornersOf(c.rect), Rgba::white());
        else
          QuadPainter::fill(cornersOf(c.rect), placeholderColor(c.texture.name));
        break;
      case GuiCommandKind::PushMatrix:
        // A script that saves more than it restores must not overflow the GL stack.
        if (depth < kMaxMatrixDepth) {
          glPushMatrix();
          ++depth;
        }
        break;
      case GuiCommandKind::PopMatrix:
        if (depth > 0) {
          glPopMatrix();
          --depth;
        } else {
          // A restore with no save of this call left to undo clears the transform instead of
          // underflowing the GL stack.
          glLoadIdentity();
        }
        break;
      case GuiCommandKind::Rotate:
        // Positive turns clockwise: with y down, GL's counter-clockwise turn looks clockwise.
        glTranslatef(c.pivot.x, c.pivot.y, 0);
        // GL applies the last of these calls to a vertex first: the pivot moves to the origin, the
        // turn happens, then it moves back, so the pivot itself stays put.
        glRotatef(c.angle, 0, 0, 1);
        glTranslatef(-c.pivot.x, -c.pivot.y, 0);
        break;
      case GuiCommandKind::SetFont:
        labelSize_ = c.labelFontSize;
        boxSize_ = c.boxFontSize;
        break;
      case GuiCommandKind::SetBackground:
        background_ = c.color;
        break;
    }
  }
  // Undoes saves the script left open, so the GL stack leaves at the depth it had on entry.
  for (; depth > 0; --depth) glPopMatrix();
}

void GuiRenderer::drawText(const GuiCommand& c, int size, Align align) {
  if (c.text.empty()) return;
  // A negative size extends left or up: x 100 with width -40 covers 60 to 100, so the text starts
  // from 60.
  const float x0 = std::fmin(c.rect.x, c.rect.x + c.rect.width);
  const float y0 = std::fmin(c.rect.y, c.rect.y + c.rect.height);
  const float width = std::fabs(c.rect.width), height = std::fabs(c.rect.height);
  const int wrap = align == Align::TopLeft ? static_cast<int>(width) : 0;
  const TextImage* drawn = text_.get(c.text, size > 0 ? size : kDefaultFontSize, wrap);
  if (!drawn) return;
  float x = x0, y = y0;
  // Rounding keeps the image on whole pixels: 37 wide in 100 shifts by 32, not 31.5. Text wider
  // than its rectangle gets a negative shift and overhangs both sides.
  if (align != Align::TopLeft) x = x0 + std::round((width - drawn->width) / 2);
  if (align == Align::Centre) y = y0 + std::round((height - drawn->height) / 2);
  const QuadCorners at{x, y, x + drawn->width, y + drawn->height};
  QuadPainter::textured(drawn->texture, at, Rgba::white());
  // These corners are from before the GL matrix, so a rotation in force is not reflected in them.
  text_.drew(c.text, at, Rgba::white());
}

}  // namespace jr
