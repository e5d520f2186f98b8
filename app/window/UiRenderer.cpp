// Retained interface drawing in screen pixels with the origin bottom-left.
#include "app/window/UiRenderer.h"

#include <GL/glew.h>

#include <cmath>

#include "app/window/QuadPainter.h"
#include "app/window/TextCache.h"
#include "app/window/TextureCache.h"

namespace jr {

QuadCorners alignedText(QuadCorners rect, float width, float height, TextAlignX alignX,
                        TextAlignY alignY) {
  float left = rect.x0;
  if (alignX == TextAlignX::Center) left = (rect.x0 + rect.x1 - width) / 2;
  if (alignX == TextAlignX::Right) left = rect.x1 - width;
  float top = rect.y1;
  if (alignY == TextAlignY::Middle) top = (rect.y0 + rect.y1 + height) / 2;
  if (alignY == TextAlignY::Bottom) top = rect.y0 + height;
  // Whole pixels keep the glyphs sharp.
  left = std::round(left);
  top = std::round(top);
  return {left, top, left + width, top - height};
}

UiRenderer::UiRenderer(TextCache& text, TextureCache& textures)
    : text_(text), textures_(textures), fields_(text) {}

void UiRenderer::draw(const UiLayout& layout, Vec2 screenSize) {
  QuadPainter::beginScreenSpace(screenSize, false);  // y up
  fields_.beginFrame();
  for (const UiNode& node : layout.nodes()) {
    if (!node.object) continue;
    const ScreenRect& r = node.rect;
    const QuadCorners rect{std::fmin(r.x, r.x + r.width), std::fmin(r.y, r.y + r.height),
                           std::fmax(r.x, r.x + r.width), std::fmax(r.y, r.y + r.height)};
    if (UiImage image = node.object.image(); image && image->enabled) {
      const unsigned texture = image->sprite.empty() ? 0 : textures_.find(image->sprite.name);
      QuadPainter::image(*image.state(), rect, texture, outline_);
    }
    if (UiText text = node.object.text(); text && text->enabled && !text->text.empty()) {
      const int wrap = static_cast<int>(rect.x1 - rect.x0);
      if (const TextImage* drawn =
              text_.get(text->text, text->fontSize, wrap > 0 ? wrap : 0, text->alignX)) {
        const QuadCorners at =
            alignedText(rect, static_cast<float>(drawn->width), static_cast<float>(drawn->height),
                        text->alignX, text->alignY);
        QuadPainter::textured(drawn->texture, at, text->color);
        text_.drew(text->text, at, text->color);
      }
    }
    if (UiTextField field = node.object.textField()) fields_.draw(*field.state(), rect);
  }
}

}  // namespace jr
