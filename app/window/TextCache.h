// Text drawn by SDL_ttf into GL textures, white on clear so that a colour tints it; kept
// while it is drawn and let go some frames after it was last asked for.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/window/QuadPainter.h"
#include "app/window/TextMetrics.h"
#include "core/UiElements.h"

namespace jr {

struct TextImage {
  unsigned texture = 0;
  int width = 0, height = 0;  // pixels
};

/// A text as a frame drew it: its string, its tint and the part of the window it covers, in
/// pixels with the origin bottom-left, cut to the viewport and any scissor box.
struct DrawnText {
  std::string text;
  Rgba color;
  ScreenRect rect;
};

class TextCache {
 public:
  static constexpr const char* kDefaultFont = TextMetrics::kDefaultFont;

  explicit TextCache(std::filesystem::path fontFile = kDefaultFont);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// False when the font cannot be opened; `error()` says why, and nothing is drawn.
  bool ready() const { return metrics_.ready(); }
  const std::string& error() const { return metrics_.error(); }
  /// The same fonts' measures and line breaks.
  TextMetrics& metrics() { return metrics_; }

  /// The text at `pixelSize`, broken into lines as TextMetrics::wrap does at `wrapWidth`
  /// pixels (0: only at line breaks), each line placed across the picture as `align` says;
  /// null for empty text or when it cannot be drawn.
  const TextImage* get(std::string_view text, int pixelSize, int wrapWidth = 0,
                       TextAlignX align = TextAlignX::Left);
  /// The end of a frame: textures not asked for in the last few frames are let go.
  void endFrame();

  /// Whether each frame keeps a list of the texts it drew (off by default: the list copies
  /// every string, which a frame of play has no use for).
  void keepDrawnTexts(bool keep);
  /// A renderer has drawn `text` tinted `color` into `at` under the current GL matrices.
  void drew(std::string_view text, QuadCorners at, Rgba color);
  /// The texts drawn in the frame that the latest endFrame closed, in drawing order; empty
  /// unless they are kept.
  const std::vector<DrawnText>& drawnLastFrame() const { return drawnLast_; }

  static constexpr int kKeepFrames = 60;

 private:
  struct Key {
    std::string text;
    int size, wrap, align;
  };
  struct KeyView {
    std::string_view text;
    int size, wrap, align;
  };
  struct Less {
    using is_transparent = void;
    template <class K>
    static std::tuple<int, int, int, std::string_view> tied(const K& k) {
      return {k.size, k.wrap, k.align, k.text};
    }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return tied(a) < tied(b);
    }
  };
  struct Entry {
    TextImage image;
    long lastUsed = 0;
  };

  TextMetrics metrics_;
  std::map<Key, Entry, Less> entries_;
  long frame_ = 0;
  bool keepDrawn_ = false;
  std::vector<DrawnText> drawing_, drawnLast_;
};

}  // namespace jr
