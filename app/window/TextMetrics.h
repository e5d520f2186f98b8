// How wide text is and where it breaks into lines: SDL_ttf's fonts measured without drawing
// (no GL), so the layout, the renderer and tests without a window agree on a text's lines.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/window/UiLayout.h"

struct _TTF_Font;

namespace jr {

/// Breaks `text` into lines no wider than `width` pixels (0 or less: only at line breaks),
/// `advance` giving each code point's width. Explicit breaks ("\n", "\r\n", "\r") always break
/// and an empty paragraph stays an empty line. Latin text breaks at spaces, which the break
/// swallows; a word wider than a line breaks between characters. CJK text breaks between any
/// two characters, except before closing and after opening punctuation. A no-break space
/// (U+00A0) never breaks.
std::vector<std::string> breakLines(std::string_view text, int width,
                                    const std::function<int(char32_t)>& advance);

/// A text's lines at one size and wrap width.
struct TextBlock {
  std::vector<std::string> lines;
  int lineHeight = 0;  // pixels from one line's top to the next's
  int width = 0;       // the widest line, pixels
  int height() const { return static_cast<int>(lines.size()) * lineHeight; }
};

class TextMetrics : public TextMeasure {
 public:
  /// The font the interface draws with: a CJK font, since several messages are Chinese.
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

  explicit TextMetrics(std::filesystem::path fontFile = kDefaultFont);
  ~TextMetrics() override;
  TextMetrics(const TextMetrics&) = delete;
  TextMetrics& operator=(const TextMetrics&) = delete;

  /// False when the font cannot be opened; `error()` says why.
  bool ready() const { return ready_; }
  const std::string& error() const { return error_; }

  /// The font at `pixelSize` (kept between 4 and 256), or null when it cannot be opened.
  _TTF_Font* font(int pixelSize);
  /// `text` broken into lines at `pixelSize` no wider than `wrapWidth` (0: only at line
  /// breaks); kept until `endFrame` finds it unused for a while. Empty for empty text.
  const TextBlock& wrap(std::string_view text, int pixelSize, int wrapWidth);
  int linesHeight(std::string_view text, int pixelSize, int wrapWidth) override {
    return wrap(text, pixelSize, wrapWidth).height();
  }
  /// The end of a frame: blocks not asked for in the last few frames are let go.
  void endFrame();

  static constexpr int kKeepFrames = 60;

 private:
  struct Key {
    std::string text;
    int size, wrap;
  };
  struct KeyView {
    std::string_view text;
    int size, wrap;
  };
  struct Less {
    using is_transparent = void;
    template <class K>
    static std::tuple<int, int, std::string_view> tied(const K& k) {
      return {k.size, k.wrap, k.text};
    }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return tied(a) < tied(b);
    }
  };
  struct Entry {
    TextBlock block;
    long lastUsed = 0;
  };

  std::filesystem::path fontFile_;
  bool ready_ = false;
  std::string error_;
  std::map<int, _TTF_Font*> fonts_;
  std::map<Key, Entry, Less> blocks_;
  TextBlock empty_;
  long frame_ = 0;
};

}  // namespace jr
