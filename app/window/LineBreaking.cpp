// Line breaking: where a line of text may end, for Latin and CJK text alike. Both front ends
// break lines here; each measures glyphs with its own font library.
#include <string_view>

#include "app/window/TextMetrics.h"

namespace jr {

namespace {

/// The code point at `at`, moving `at` past it; a malformed byte stands for itself.
char32_t decode(std::string_view s, size_t& at) {
  const unsigned char lead = static_cast<unsigned char>(s[at]);
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (extra == 0 || at + extra >= s.size()) {
    ++at;
    return lead;
  }
  char32_t code = lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    const unsigned char next = static_cast<unsigned char>(s[at + i]);
    if ((next & 0xC0) != 0x80) {
      ++at;
      return lead;
    }
    code = (code << 6) | (next & 0x3F);
  }
  at += 1 + extra;
  return code;
}

bool isCjk(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x303F) ||
         (c >= 0x3040 && c <= 0x31FF) || (c >= 0x3200 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

/// Marks that close a phrase: a line may not start with one.
bool closes(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U",.;:!?)]}%\u3001\u3002\uFF0C\uFF0E\uFF1B\uFF1A\uFF1F\uFF01\uFF09\uFF3D\uFF5D"
      U"\u300D\u300F\u3011\u300B\u3009\u3015\u2026\u2014\uFF5E\u00B7\u201D\u2019";
  return kClosing.find(c) != std::u32string_view::npos;
}

/// Marks that open a phrase: a line may not end with one.
bool opens(char32_t c) {
  static constexpr std::u32string_view kOpening =
      U"([{\uFF08\uFF3B\uFF5B\u300C\u300E\u3010\u300A\u3008\u3014\u201C\u2018";
  return kOpening.find(c) != std::u32string_view::npos;
}

bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

struct Glyph {
  size_t begin, end;  // bytes of the paragraph
  char32_t code;
  int width;
};

void breakParagraph(std::string_view text, int width, const std::function<int(char32_t)>& advance,
                    std::vector<Glyph>& glyphs, std::vector<std::string>& out) {
  glyphs.clear();
  for (size_t at = 0; at < text.size();) {
    Glyph g;
    g.begin = at;
    g.code = decode(text, at);
    g.end = at;
    g.width = advance(g.code);
    glyphs.push_back(g);
  }
  const size_t n = glyphs.size();
  // A break may come before glyph i when the text allows one between i - 1 and i.
  auto breakBefore = [&](size_t i) {
    const char32_t a = glyphs[i - 1].code, b = glyphs[i].code;
    if (isSpace(a) && !isSpace(b)) return true;
    if (closes(b) || opens(a) || isSpace(b)) return false;
    return isCjk(a) || isCjk(b);
  };
  auto emit = [&](size_t from, size_t to) {  // glyphs [from, to), without trailing spaces
    while (to > from && isSpace(glyphs[to - 1].code)) --to;
    out.emplace_back(from < to
                         ? text.substr(glyphs[from].begin, glyphs[to - 1].end - glyphs[from].begin)
                         : std::string_view{});
  };
  if (width <= 0 || n == 0) {
    emit(0, n);
    return;
  }
  size_t start = 0;
  while (start < n) {
    int used = 0;
    size_t lastBreak = start;  // the latest glyph a line may start at, past `start`
    size_t i = start;
    for (; i < n; ++i) {
      if (i > start && breakBefore(i)) lastBreak = i;
      // Spaces at the end of a line take no room: they vanish at the break.
      if (!isSpace(glyphs[i].code) && used + glyphs[i].width > width && i > start) break;
      used += glyphs[i].width;
    }
    if (i == n) {
      emit(start, n);
      return;
    }
    size_t next = lastBreak > start ? lastBreak : i;  // no break point: cut the word
    emit(start, next);
    while (next < n && isSpace(glyphs[next].code)) ++next;
    start = next;
  }
}

}  // namespace

std::vector<std::string> breakLines(std::string_view text, int width,
                                    const std::function<int(char32_t)>& advance) {
  std::vector<std::string> lines;
  std::vector<Glyph> glyphs;
  size_t from = 0;
  while (true) {
    const size_t end = text.find_first_of("\r\n", from);
    breakParagraph(text.substr(from, end == std::string_view::npos ? end : end - from), width,
                   advance, glyphs, lines);
    if (end == std::string_view::npos) break;
    from = end + 1;
    if (text[end] == '\r' && from < text.size() && text[from] == '\n') ++from;
  }
  return lines;
}

}  // namespace jr
