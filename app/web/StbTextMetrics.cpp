// Font measuring in the browser with stb_truetype, from the same font file as the desktop
// (packed into the page's data at the same path). Sizes mean what they mean to SDL_ttf: the
// font's em square in pixels.
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string_view>

#include "app/web/StbFont.h"
#include "app/window/TextMetrics.h"

// Loads the font at each pixel size on demand, and breaks text into lines with the widths that
// font gives. Each character's advance is rounded to a whole pixel, and line breaking, line width
// and drawing all use that same figure, so they agree on where a line ends. Fonts stay until the
// metrics object is destroyed, while wrapped blocks are dropped once endFrame finds them unused
// for long enough.
int _TTF_Font::advance(char32_t c) const {
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&info, static_cast<int>(c), &advance, &bearing);
  return static_cast<int>(std::lround(advance * scale));
}

int _TTF_Font::width(std::string_view line) const {
  int w = 0;
  forEachCode(line, [&](char32_t c) { w += advance(c); });
  return w;
}

namespace jr {

// Loading one size up front proves that the file is usable; on failure font() has already set
// error_. The loaded size also holds the file's bytes that later sizes share.
TextMetrics::TextMetrics(std::filesystem::path fontFile) : fontFile_(std::move(fontFile)) {
  if (!font(14)) return;
  ready_ = true;
}

TextMetrics::~TextMetrics() {
  // fonts_ owns its fonts through plain pointers, released into it by font().
  for (auto& [size, f] : fonts_) delete f;
}

_TTF_Font* TextMetrics::font(int pixelSize) {
  // Clamped before the lookup, so sizes 2 and 4 share one entry.
  pixelSize = std::clamp(pixelSize, 4, 256);
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  auto f = std::make_unique<_TTF_Font>();
  // The file is read once, for the first size; the others share it (a few MB).
  if (!fonts_.empty()) {
    f->data = fonts_.begin()->second->data;
  } else {
    std::ifstream in(fontFile_, std::ios::binary);
    f->data = std::make_shared<const std::string>(std::istreambuf_iterator<char>(in),
                                                  std::istreambuf_iterator<char>());
  }
  // stb_truetype keeps this pointer inside info and reads the bytes at every later call, so the
  // font must hold on to data for as long as it lives.
  const auto* bytes = reinterpret_cast<const unsigned char*>(f->data->data());
  const int offset = f->data->empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes, 0);
  if (offset < 0 || !stbtt_InitFont(&f->info, bytes, offset)) {
    // A failure is not cached: f is freed here and the next call tries the file again.
    error_ = fontFile_.string() + ": cannot open the font (not a TrueType file or collection)";
    return nullptr;
  }
  f->scale = stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(pixelSize));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&f->info, &ascent, &descent, &gap);
  f->ascent = static_cast<int>(std::ceil(ascent * f->scale));
  // descent is negative below the baseline. Both parts round up so no row is lost: 10.2 above and
  // 3.1 below give 11 + 4 = 15.
  f->height = f->ascent + static_cast<int>(std::ceil(-descent * f->scale));
  f->lineSkip = static_cast<int>(std::lround((ascent - descent + gap) * f->scale));
  return fonts_.emplace(pixelSize, f.release()).first->second;
}

const TextBlock& TextMetrics::wrap(std::string_view text, int pixelSize, int wrapWidth) {
  if (text.empty()) return empty_;
  wrapWidth = std::max(wrapWidth, 0);
  auto it = blocks_.find(KeyView{text, pixelSize, wrapWidth});
  if (it != blocks_.end()) {
    it->second.lastUsed = frame_;
    return it->second.block;
  }
  Entry entry;
  entry.lastUsed = frame_;
  // Without a usable font the block stays empty, and is cached like any other.
  if (_TTF_Font* f = ready_ ? font(pixelSize) : nullptr) {
    entry.block.lineHeight = f->lineSkip;
    entry.block.lines = breakLines(text, wrapWidth, [f](char32_t c) { return f->advance(c); });
    for (const std::string& line : entry.block.lines)
      entry.block.width = std::max(entry.block.width, f->width(line));
  }
  return blocks_.emplace(Key{std::string(text), pixelSize, wrapWidth}, std::move(entry))
      .first->second.block;
}

void TextMetrics::endFrame() {
  ++frame_;
  // This can erase blocks, so a reference returned by wrap must not be kept across it.
  std::erase_if(blocks_,
                [&](const auto& item) { return frame_ - item.second.lastUsed > kKeepFrames; });
}

}  // namespace jr
