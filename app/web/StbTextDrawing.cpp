// Text drawn by stb_truetype into GL textures: white glyphs whose alpha is their coverage, one
// line under the next, each aligned in the block's width, as SDL_ttf draws them on the desktop.
#include <GL/gl.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/web/StbFont.h"
#include "app/window/TextCache.h"

namespace jr {

namespace {

/// Adds line `text` to the white RGBA image `pixels` (`width` wide) with its top at `top`.
void drawLine(const _TTF_Font& f, std::string_view text, int left, int top, int width, int height,
              std::vector<unsigned char>& pixels) {
  // The pen position; it moves on by each character's advance, even for characters that draw
  // nothing.
  float x = static_cast<float>(left);
  // Glyph boxes are measured from the baseline with y growing downwards, so a box above it starts
  // at a negative y0. With top 0 and ascent 12, a glyph whose y0 is -9 starts on row 3.
  const int baseline = top + f.ascent;
  _TTF_Font::forEachCode(text, [&](char32_t c) {
    const int code = static_cast<int>(c);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&f.info, code, f.scale, f.scale, &x0, &y0, &x1, &y1);
    const int gw = x1 - x0, gh = y1 - y0;
    // A space has an empty box: there is nothing to rasterise, but the pen still moves on below.
    if (gw > 0 && gh > 0) {
      std::vector<unsigned char> glyph(static_cast<size_t>(gw) * gh);
      stbtt_MakeCodepointBitmap(&f.info, glyph.data(), gw, gh, gw, f.scale, f.scale, code);
      const int gx = static_cast<int>(std::lround(x)) + x0, gy = baseline + y0;
      for (int row = 0; row < gh; ++row) {
        const int y = gy + row;
        // A glyph may overhang its advance, so rows and columns outside the image are cut off here
        // and below; otherwise the write would land in a neighbouring row or past the buffer.
        if (y < 0 || y >= height) continue;
        for (int col = 0; col < gw; ++col) {
          const int px = gx + col;
          if (px < 0 || px >= width) continue;
          unsigned char& a = pixels[(static_cast<size_t>(y) * width + px) * 4 + 3];
          // Coverage adds up where glyph boxes overlap, so a later glyph's empty pixels do not
          // erase an earlier one. The cap matters: 200 + 100 stays at 255 instead of wrapping
          // round to 44.
          a = static_cast<unsigned char>(std::min(255, a + glyph[row * gw + col]));
        }
      }
    }
    x += static_cast<float>(f.advance(c));
  });
}

}  // namespace

// A miss measures the text through metrics_, paints the lines into a pixel buffer and uploads it,
// so the GL context must be current. Text that gives no lines is cached too, with texture 0, and
// later calls return null without trying again.
const TextImage* TextCache::get(std::string_view text, int pixelSize, int wrapWidth,
                                TextAlignX align) {
  if (!ready() || text.empty()) return nullptr;
  // Clamped before the key is built, so that every negative width shares the entry of width 0.
  wrapWidth = std::max(wrapWidth, 0);
  const int alignKey = static_cast<int>(align);
  auto it = entries_.find(KeyView{text, pixelSize, wrapWidth, alignKey});
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.image.texture ? &it->second.image : nullptr;
  }
  Entry entry;
  entry.lastUsed = frame_;
  _TTF_Font* f = metrics_.font(pixelSize);
  const TextBlock& block = metrics_.wrap(text, pixelSize, wrapWidth);
  if (f && !block.lines.empty()) {
    const int width = std::max(1, block.width);
    const int lines = static_cast<int>(block.lines.size());
    // Only the steps between lines use lineSkip; the last line needs just its own height. Three
    // lines with lineSkip 20 and height 18 make 58 rows.
    const int height = std::max(1, (lines - 1) * f->lineSkip + f->height);
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4, 255);
    // Colour stays white even where alpha is 0, so linear filtering cannot blend a dark fringe
    // into the glyph edges.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0;
    for (int i = 0; i < lines; ++i) {
      const std::string& line = block.lines[i];
      const int room = width - f->width(line);
      const int left = align == TextAlignX::Center  ? room / 2
                       : align == TextAlignX::Right ? room
                                                    : 0;
      drawLine(*f, line, left, i * f->lineSkip, width, height, pixels);
    }
    glGenTextures(1, &entry.image.texture);
    glBindTexture(GL_TEXTURE_2D, entry.image.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Four bytes per pixel make each row a multiple of 4, so the tightly packed buffer matches
    // this alignment at any width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    entry.image.width = width;
    entry.image.height = height;
  }
  auto placed =
      entries_.emplace(Key{std::string(text), pixelSize, wrapWidth, alignKey}, entry).first;
  return placed->second.image.texture ? &placed->second.image : nullptr;
}

}  // namespace jr
