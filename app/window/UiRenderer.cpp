// Retained interface drawing in screen pixels with the origin bottom-left.
#include "app/window/UiRenderer.h"

#include <GL/glew.h>

#include <cmath>

#include "app/window/QuadPainter.h"
#include "app/window/TextCache.h"
#include "app/window/TextureCache.h"

namespace jr {

// Paints a laid-out interface in one pass over its nodes, in the order the layout lists them, so
// later nodes cover earlier ones. Each node's image goes down first and its text on top. Nodes
// without an object, disabled parts and empty texts are skipped.
UiRenderer::UiRenderer(TextCache& text, TextureCache& textures)
    : text_(text), textures_(textures) {}

void UiRenderer::draw(const UiLayout& layout, Vec2 screenSize) {
  QuadPainter::beginScreenSpace(screenSize, false);  // y up
  for (const UiNode& node : layout.nodes()) {
    if (!node.object) continue;
    const ScreenRect& r = node.rect;
    // A negative width or height is turned into ordered edges: x 100 with width -40 spans 60 to
    // 100.
    const QuadCorners rect{std::fmin(r.x, r.x + r.width), std::fmin(r.y, r.y + r.height),
                           std::fmax(r.x, r.x + r.width), std::fmax(r.y, r.y + r.height)};
    if (UiImage image = node.object.image(); image && image->enabled) {
      const unsigned texture = image->sprite.empty() ? 0 : textures_.find(image->sprite.name);
      QuadPainter::image(*image.state(), rect, texture, outline_);
    }
    if (UiText text = node.object.text(); text && text->enabled && !text->text.empty()) {
      const int wrap = static_cast<int>(rect.x1 - rect.x0);
      if (const TextImage* drawn = text_.get(text->text, text->fontSize, wrap > 0 ? wrap : 0)) {
        // Text starts at the rectangle's top-left corner and runs down.
        const float top = rect.y1;
        // With y up, the bottom is top minus height: 300 and 20 give 280.
        QuadPainter::textured(drawn->texture,
                              {rect.x0, top, rect.x0 + drawn->width, top - drawn->height},
                              text->color);
      }
    }
  }
}

}  // namespace jr
