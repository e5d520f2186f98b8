// Retained interface drawing in screen pixels with the origin bottom-left.
#include "app/window/UiRenderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "app/window/QuadPainter.h"
#include "app/window/TextCache.h"
#include "app/window/TextureCache.h"

namespace jr {

namespace {

QuadCorners cornersOf(const ScreenRect& r) {
  // Sorts the edges so that x0 and y0 are the low ones, even for a rectangle with negative width
  // or height.
  return {std::fmin(r.x, r.x + r.width), std::fmin(r.y, r.y + r.height),
          std::fmax(r.x, r.x + r.width), std::fmax(r.y, r.y + r.height)};
}

/// A scissor box the caller had set, which every cut keeps within.
struct OuterScissor {
  bool enabled = false;
  GLint box[4] = {0, 0, 0, 0};
};

/// Limits drawing to `clip` (within the caller's box), or back to the caller's own for null.
void scissor(const ScreenRect* clip, const OuterScissor& outer) {
  if (!clip) {
    if (outer.enabled) {
      // The box has to be set again as well as the test, because earlier cuts replaced it.
      glEnable(GL_SCISSOR_TEST);
      glScissor(outer.box[0], outer.box[1], outer.box[2], outer.box[3]);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    return;
  }
  const QuadCorners c = cornersOf(*clip);
  // Rounds outwards so that partly covered pixels still show: 10.4 to 20.2 becomes 10 to 21.
  int x0 = static_cast<int>(std::floor(c.x0)), y0 = static_cast<int>(std::floor(c.y0));
  int x1 = static_cast<int>(std::ceil(c.x1)), y1 = static_cast<int>(std::ceil(c.y1));
  if (outer.enabled) {
    x0 = std::max(x0, outer.box[0]);
    y0 = std::max(y0, outer.box[1]);
    x1 = std::min(x1, outer.box[0] + outer.box[2]);
    y1 = std::min(y1, outer.box[1] + outer.box[3]);
  }
  glEnable(GL_SCISSOR_TEST);
  // Boxes that do not overlap would give a negative size, which glScissor rejects, leaving the
  // previous box in force; zero cuts everything away.
  glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

bool empty(const ScreenRect& r) { return r.width <= 0 || r.height <= 0; }

}  // namespace

QuadCorners alignedText(QuadCorners rect, float width, float height, TextAlignX alignX,
                        TextAlignY alignY) {
  // A 31 by 20 picture centred both ways in a rectangle from (0, 0) to (100, 40) gets left 34.5,
  // rounded to 35, and top 30, so the result is {35, 30, 66, 10}.
  float left = rect.x0;
  if (alignX == TextAlignX::Center) left = (rect.x0 + rect.x1 - width) / 2;
  if (alignX == TextAlignX::Right) left = rect.x1 - width;
  float top = rect.y1;
  if (alignY == TextAlignY::Middle) top = (rect.y0 + rect.y1 + height) / 2;
  if (alignY == TextAlignY::Bottom) top = rect.y0 + height;
  // Whole pixels keep the glyphs sharp.
  left = std::round(left);
  top = std::round(top);
  // Here y0 is the picture's top and y1 its foot, the reverse of the rectangle passed in.
  return {left, top, left + width, top - height};
}

bool scrollCueOf(const UiNode& area, ScrollCue& cue) {
  // Less than half a pixel of travel counts as fitting. The checks also keep both divisions below
  // away from zero.
  if (area.scrollArea < 0 || area.scrollRange <= 0.5f || area.contentHeight <= 0) return false;
  const QuadCorners box = cornersOf(area.rect);
  const float bar = UiLayout::scrollBarWidth(area.scale);
  const float height = box.y1 - box.y0;
  cue.track = {box.x1 - bar, box.y0, box.x1, box.y1};
  // The thumb takes the share of the bar that is in view, but at least 24 canvas pixels, or the
  // whole bar if that is shorter. A 300 pixel area with 1200 of content gets a thumb of 75.
  const float thumb =
      std::max(height * height / area.contentHeight, std::min(height, 24 * area.scale));
  // The thumb travels over what the bar has left: at scrolled 0 it touches the top, at the full
  // range the foot.
  const float top = box.y1 - (height - thumb) * (area.scrolled / area.scrollRange);
  cue.thumb = {box.x1 - bar, top - thumb, box.x1, top};
  cue.moreBelow = area.scrolled < area.scrollRange - 0.5f;
  return true;
}

UiRenderer::UiRenderer(TextCache& text, TextureCache& textures)
    : text_(text), textures_(textures), fields_(text) {}

void UiRenderer::draw(const UiLayout& layout, Vec2 screenSize) {
  QuadPainter::beginScreenSpace(screenSize, false);  // y up
  // Forgets the last frame's caret, so that it reads as zero wide if no focused field is drawn
  // now.
  fields_.beginFrame();
  OuterScissor outer;
  // Read before the first cut, since every later scissor call changes this state.
  outer.enabled = glIsEnabled(GL_SCISSOR_TEST);
  if (outer.enabled) glGetIntegerv(GL_SCISSOR_BOX, outer.box);
  const std::vector<UiNode>& nodes = layout.nodes();
  for (size_t i = 0; i < nodes.size(); ++i) {
    const UiNode& node = nodes[i];
    if (!node.object) continue;
    // Content scrolled wholly out of its area is not drawn at all.
    if (node.clipped && empty(intersection(node.rect, node.clip))) continue;
    // Set anew for each node, as the one before may have left a narrower cut. The image is drawn
    // under this cut, before a scroll area narrows it to its own rectangle.
    scissor(node.clipped ? &node.clip : nullptr, outer);
    if (UiImage image = node.object.image(); image && image->enabled) {
      const unsigned texture = image->sprite.empty() ? 0 : textures_.find(image->sprite.name);
      QuadPainter::image(*image.state(), cornersOf(node.rect), texture, outline_);
    }
    UiText text = node.object.text();
    const bool hasText = text && text->enabled && !text->text.empty();
    if (node.scrollArea >= 0) {
      // Its own text scrolls and is cut to it, like its children.
      const ScreenRect own = node.clipped ? intersection(node.clip, node.rect) : node.rect;
      scissor(&own, outer);
    }
    if (UiTextField field = node.object.textField())
      fields_.draw(*field.state(), cornersOf(node.rect));
    if (hasText) drawText(node, *text.state());
    // Comes after the area's own text, so that the fade and the arrow lie over its last lines.
    if (node.scrollArea >= 0)
      drawScrollCue(layout, static_cast<int>(i), hasText ? text->color : Rgba{0.5f, 0.5f, 0.5f, 1});
  }
  // Gives the caller back its own scissor state.
  scissor(nullptr, outer);
}

void UiRenderer::drawText(const UiNode& node, const UiTextState& text) {
  const int pixels = UiLayout::fontPixels(text, node.scale);
  // Uses the same font size and wrap width as UiLayout::scrollContent, so the lines drawn match
  // the content height that the scroll range came from.
  const TextBlock& block = text_.metrics().wrap(text.text, pixels, UiLayout::wrapWidth(node));
  const QuadCorners box = cornersOf(node.rect);
  const float height = static_cast<float>(block.height());
  // Text that overflows its scroll area starts at the top whatever its alignment; otherwise its
  // first lines could lie out of reach of scrolling.
  const bool scrolls = node.scrollArea >= 0 && node.scrollRange > 0;
  float top = box.y1;
  if (!scrolls && text.alignY == TextAlignY::Middle) top = (box.y0 + box.y1 + height) / 2;
  if (!scrolls && text.alignY == TextAlignY::Bottom) top = box.y0 + height;
  if (node.scrollArea >= 0) top += node.scrolled;
  top = std::round(top);
  // Lines outside what shows are not even made into pictures.
  QuadCorners shown{box.x0, -1e9f, box.x1, 1e9f};
  if (node.scrollArea >= 0)
    shown = cornersOf(node.clipped ? intersection(node.clip, node.rect) : node.rect);
  else if (node.clipped)
    shown = cornersOf(node.clip);
  // Centred and right-aligned lines keep clear of the scroll bar, as the wrap width does.
  const float right = node.scrollArea >= 0 ? box.x1 - UiLayout::scrollBarWidth(node.scale) : box.x1;
  // Starts inside out, so the first line drawn sets all four edges; if none is drawn it stays so
  // and the check after the loop fails.
  QuadCorners drawnArea{1e9f, 1e9f, -1e9f, -1e9f};
  for (size_t k = 0; k < block.lines.size(); ++k) {
    const float lineTop = top - static_cast<float>(k) * static_cast<float>(block.lineHeight);
    const float lineBottom = lineTop - static_cast<float>(block.lineHeight);
    // Empty and hidden lines still take up their height, because lineTop comes from k. A line
    // partly in view is drawn whole and left to the scissor to cut.
    if (block.lines[k].empty() || lineBottom > shown.y1 || lineTop < shown.y0) continue;
    const TextImage* drawn = text_.get(block.lines[k], pixels);
    if (!drawn) continue;
    const float width = static_cast<float>(drawn->width);
    float left = box.x0;
    // Each line is aligned by its own picture's width, not by the block's widest line.
    if (text.alignX == TextAlignX::Center) left = (box.x0 + right - width) / 2;
    if (text.alignX == TextAlignX::Right) left = right - width;
    left = std::round(left);
    const QuadCorners at{left, lineTop, left + width, lineTop - static_cast<float>(drawn->height)};
    QuadPainter::textured(drawn->texture, at, text.color);
    // The line's corners hold the top in y0, so the two are swapped here to make y0 the low edge.
    drawnArea = {std::min(drawnArea.x0, at.x0), std::min(drawnArea.y0, at.y1),
                 std::max(drawnArea.x1, at.x1), std::max(drawnArea.y1, at.y0)};
  }
  // The whole text once, over its lines in view.
  if (drawnArea.x0 < drawnArea.x1) text_.drew(text.text, drawnArea, text.color);
}

void UiRenderer::drawScrollCue(const UiLayout& layout, int at, Rgba ink) {
  const UiNode& area = layout.nodes()[at];
  ScrollCue cue;
  if (!scrollCueOf(area, cue)) return;
  QuadPainter::fill(cue.track, {ink.r, ink.g, ink.b, 0.15f});
  QuadPainter::fill(cue.thumb, {ink.r, ink.g, ink.b, 0.6f});
  if (!cue.moreBelow) return;
  const QuadCorners box = cornersOf(area.rect);
  // The text below fades into the panel behind it, where an image shows what that colour is.
  for (int up = at; up >= 0; up = layout.nodes()[up].parent) {
    const UiImage image = layout.nodes()[up].object.image();
    if (!image || !image->enabled || image->color.a < 0.5f) continue;
    const Rgba back = image->color;
    // At most a third of the area's height, so a short one stays readable: at scale 1, 90 pixels
    // high gives 30 and 300 gives 48.
    const float fade = std::min(48 * area.scale, (box.y1 - box.y0) / 3);
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    // The panel's colour is full at the foot and runs out to alpha 0 at the upper edge. Keeping
    // the same red, green and blue there changes only the opacity.
    glColor4f(back.r, back.g, back.b, back.a);
    glVertex2f(box.x0, box.y0);
    glVertex2f(cue.track.x0, box.y0);
    glColor4f(back.r, back.g, back.b, 0);
    glVertex2f(cue.track.x0, box.y0 + fade);
    glVertex2f(box.x0, box.y0 + fade);
    glEnd();
    break;
  }
  // An arrow at the foot of the area says there is more to read.
  const float half = 9 * area.scale, rise = 9 * area.scale;
  // The tip points down, 4 canvas pixels above the foot, midway across the part left of the bar.
  // At scale 1 the arrow is 18 pixels wide and 9 high.
  const float middle = (box.x0 + cue.track.x0) / 2, foot = box.y0 + 4 * area.scale;
  const Vec2 wings[] = {{middle - half, foot + rise}, {middle + half, foot + rise}};
  QuadPainter::fan({middle, foot}, wings, 2, {ink.r, ink.g, ink.b, 0.7f});
}

}  // namespace jr
