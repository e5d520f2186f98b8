// Font measuring with SDL_ttf (the lines break in LineBreaking.cpp).
#include "app/window/TextMetrics.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string_view>

namespace jr {

// Opens one size at once so that a missing font shows in ready(). The destructor calls TTF_Quit
// only when ready_ is set, so the failing path here has to call it itself.
TextMetrics::TextMetrics(std::filesystem::path fontFile) : fontFile_(std::move(fontFile)) {
  if (TTF_Init() != 0) {
    error_ = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    return;
  }
  if (!font(14)) {
    TTF_Quit();
    return;
  }
  ready_ = true;
}

TextMetrics::~TextMetrics() {
  // Fonts have to be closed while SDL_ttf is still running, hence before TTF_Quit.
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
  if (ready_) TTF_Quit();
}

TTF_Font* TextMetrics::font(int pixelSize) {
  // Sizes beyond the range share one font: 300 and 256 are both opened and stored as 256.
  pixelSize = std::clamp(pixelSize, 4, 256);
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFontIndex(fontFile_.c_str(), pixelSize, 0);
  if (!f) {
    error_ = fontFile_.string() + ": cannot open the font (" + TTF_GetError() + ")";
    return nullptr;
  }
  // Without kerning a line is as wide as its glyphs' advances, the widths lines break by.
  TTF_SetFontKerning(f, 0);
  fonts_.emplace(pixelSize, f);
  return f;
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
  // Without a font the block keeps no lines and a height of 0, and is stored like any other.
  if (TTF_Font* f = ready_ ? font(pixelSize) : nullptr) {
    entry.block.lineHeight = TTF_FontLineSkip(f);
    entry.block.lines = breakLines(text, wrapWidth, [f](char32_t c) {
      int advance = 0;
      if (TTF_GlyphMetrics32(f, static_cast<Uint32>(c), nullptr, nullptr, nullptr, nullptr,
                             &advance) != 0)
        return 0;
      return advance;
    });
    for (const std::string& line : entry.block.lines) {
      int w = 0, h = 0;
      if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0)
        entry.block.width = std::max(entry.block.width, w);
    }
  }
  return blocks_.emplace(Key{std::string(text), pixelSize, wrapWidth}, std::move(entry))
      .first->second.block;
}

void TextMetrics::endFrame() {
  ++frame_;
  // A block last used in frame 10 stays while frame_ is at most 70 and goes at 71. References from
  // wrap hold until then, since map entries do not move.
  std::erase_if(blocks_,
                [&](const auto& item) { return frame_ - item.second.lastUsed > kKeepFrames; });
}

}  // namespace jr
