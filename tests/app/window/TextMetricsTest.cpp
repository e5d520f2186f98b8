// Breaking text into lines, and measuring it with the interface's font.
#include "app/window/TextMetrics.h"

#include <gtest/gtest.h>

namespace jr {
namespace {

// Latin letters 10 pixels wide, CJK characters 20.
int fixedAdvance(char32_t c) { return c >= 0x2E80 ? 20 : 10; }

// fixedAdvance makes every width countable by hand. "Quit the game?" is 14 letters, 140 pixels: it
// fits in 200, but at 100 only "Quit the" (80) stays on the first line.
TEST(TextMetricsTest, BreaksLinesByWordsCharactersAndExplicitBreaks) {
  struct Case {
    const char* what;
    const char* text;
    // In pixels; 0 sets no limit, so only the breaks in the text count.
    int width;
    std::vector<std::string> lines;
  };
  // In the closing punctuation case 我们如何 fills the 80 pixels exactly, but the comma would then
  // start the next line, so 何 moves down with it. In the mixed case 您好 and abc need 70 of 60
  // pixels, so abc moves down whole.
  const Case cases[] = {
      {"fits on one line", "Quit the game?", 200, {"Quit the game?"}},
      {"Latin breaks at the space, which vanishes", "Quit the game?", 100, {"Quit the", "game?"}},
      {"several spaces vanish too", "ab   cd", 30, {"ab", "cd"}},
      {"a word wider than the line breaks inside", "abcdefghij", 40, {"abcd", "efgh", "ij"}},
      {"CJK breaks between characters", "用户协议与隐私", 60, {"用户协", "议与隐", "私"}},
      {"no line starts with closing punctuation", "我们如何，收集", 80, {"我们如", "何，收集"}},
      {"no line ends with opening punctuation", "一二三【特别", 80, {"一二三", "【特别"}},
      {"Latin words in CJK text stay whole", "您好abc的", 60, {"您好", "abc的"}},
      {"a no-break space joins", "a\u00a0b c", 30, {"a\u00a0b", "c"}},
      {"CRLF, LF and CR all break", "one\r\ntwo\nthree\rfour", 0, {"one", "two", "three", "four"}},
      {"an empty paragraph is an empty line", "上\r\n\r\n下", 100, {"上", "", "下"}},
      {"no width: only explicit breaks", "a very long line indeed", 0, {"a very long line indeed"}},
      {"a line of one glyph too wide still shows", "用", 5, {"用"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(breakLines(c.text, c.width, fixedAdvance), c.lines) << c.what;
}

TEST(TextMetricsTest, NoBrokenLineIsWiderThanItsWidthWithTheRealFont) {
  TextMetrics metrics;
  ASSERT_TRUE(metrics.ready()) << metrics.error();
  const std::string latin =
      "The agreement text wraps inside its panel, word by word, and never runs past its edge.";
  const std::string chinese =
      "您好，根据《国家新闻出版署关于防止未成年人沉迷网络游戏的通知》要求，游戏用户需要登记如下"
      "个人信息：";
  for (const std::string& text : {latin, chinese, latin + " " + chinese}) {
    const TextBlock& block = metrics.wrap(text, 22, 240);
    // Makes sure the text really wrapped, since a short one would pass the width check anyway.
    EXPECT_GT(block.lines.size(), 2u) << text;
    EXPECT_LE(block.width, 240) << text;
    EXPECT_GT(block.lineHeight, 20);
    EXPECT_EQ(block.height(), static_cast<int>(block.lines.size()) * block.lineHeight);
  }
  // An empty text has no lines at all, while an empty paragraph between two breaks keeps its own.
  EXPECT_TRUE(metrics.wrap("", 22, 240).lines.empty());
}

}  // namespace
}  // namespace jr
