// Draws the retained interface on the screen: each laid-out element's image as a coloured
// (or textured) quad, cut to its fill amount, and its text, in drawing order.
#pragma once

#include <vector>

#include "app/window/UiLayout.h"

namespace jr {

class TextCache;
class TextureCache;

class UiRenderer {
 public:
  UiRenderer(TextCache& text, TextureCache& textures);
  void draw(const UiLayout& layout, Vec2 screenSize);

 private:
  TextCache& text_;
  TextureCache& textures_;
  std::vector<Vec2> outline_;
};

}  // namespace jr
