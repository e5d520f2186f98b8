// One size of the font as stb_truetype holds it; the measuring and drawing sides share it.
#pragma once

#include <stb_truetype.h>

#include <memory>
#include <string>
#include <string_view>

// TextMetrics hands fonts around by this name on both front ends.
struct _TTF_Font {
  std::shared_ptr<const std::string> data;  // the font file, one copy for every size
  stbtt_fontinfo info{};
  float scale = 1;   // font units to pixels
  int ascent = 0;    // pixels above the baseline
  int height = 0;    // ascent and descent
  int lineSkip = 0;  // pixels from one line's top to the next's

  int advance(char32_t c) const;
  int width(std::string_view line) const;

  /// Calls `f` with each code point of UTF-8 `s`; a malformed byte stands for itself.
  template <class F>
  static void forEachCode(std::string_view s, F&& f) {
    for (size_t at = 0; at < s.size();) {
      const unsigned char lead = static_cast<unsigned char>(s[at]);
      const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
      char32_t code = lead & (0x3F >> extra);
      bool good = extra > 0;
      for (int i = 1; good && i <= extra; ++i) {
        if (at + i >= s.size()) {
          good = false;
          break;
        }
        const unsigned char next = static_cast<unsigned char>(s[at + i]);
        if ((next & 0xC0) != 0x80) good = false;
        code = (code << 6) | (next & 0x3F);
      }
      if (!good) {
        f(static_cast<char32_t>(lead));
        ++at;
      } else {
        f(code);
        at += 1 + extra;
      }
    }
  }
};
