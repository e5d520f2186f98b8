// Reading outside JSON text: every kind of failure is an error with source, line and column,
// and hostile nesting is refused before any reader recurses into it.
#include "core/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace jr {
namespace {

TEST(JsonTextTest, ReadsAWellFormedDocument) {
  nlohmann::json doc;
  std::string error = "stale";
  ASSERT_TRUE(parseJsonText(R"({"a": [1, 2.5, "x", true, null]})", "t.json", doc, error));
  EXPECT_EQ(error, "");
  EXPECT_EQ(doc["a"][2], "x");
}

TEST(JsonTextTest, EveryFailureNamesSourceLineAndColumn) {
  const struct {
    std::string text;
    std::string expected;  // the whole error after "t.json: "
  } cases[] = {
      {"{\"a\": 1,\n  \"b\": }",
       "line 2, column 8: not valid JSON: syntax error while parsing "
       "value - unexpected '}'; expected '[', '{', or a literal"},
      {"{\"timeout\": 1e999}",
       "line 1, column 17: not valid JSON: number overflow parsing '1e999'"},
      {"",
       "line 1, column 1: not valid JSON: syntax error while parsing value - unexpected end of "
       "input; expected '[', '{', or a literal"},
      {"[1]\n[2]",
       "line 2, column 1: not valid JSON: syntax error while parsing value - "
       "unexpected '['; expected end of input"},
  };
  for (const auto& c : cases) {
    nlohmann::json doc = 7;
    std::string error;
    EXPECT_FALSE(parseJsonText(c.text, "t.json", doc, error)) << c.text;
    EXPECT_EQ(error, "t.json: " + c.expected) << c.text;
    EXPECT_TRUE(doc.is_null());
  }
}

TEST(JsonTextTest, NestingIsBoundedWithThePositionOfTheFirstLevelTooMany) {
  std::string atTheBound = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  nlohmann::json doc;
  std::string error;
  EXPECT_TRUE(parseJsonText(atTheBound, "deep.json", doc, error)) << error;

  // Deep enough to overflow the stack of any recursive reader, and of the library's own
  // recursive destructor in older releases.
  std::string hostile;
  for (int i = 0; i < 100000; ++i) hostile += "{\"children\":[";
  EXPECT_FALSE(parseJsonText(hostile, "deep.json", doc, error));
  std::size_t column = 1 + kMaxJsonDepth / 2 * std::string("{\"children\":[").size();
  EXPECT_EQ(error, "deep.json: line 1, column " + std::to_string(column) + ": nested deeper than " +
                       std::to_string(kMaxJsonDepth) + " levels");
}

TEST(JsonTextTest, AFileThatCannotBeOpenedIsAnErrorNamingIt) {
  nlohmann::json doc;
  std::string error;
  EXPECT_FALSE(parseJsonFile("/nonexistent/jetroad.json", doc, error));
  EXPECT_EQ(error, "/nonexistent/jetroad.json: cannot open the file");
}

TEST(JsonTextTest, Utf8CheckAcceptsTextAndRefusesBrokenOrOverlongForms) {
  const struct {
    std::string text;
    bool valid;
  } cases[] = {
      {"", true},
      {"plain", true},
      {"正在重生: 3", true},
      {"\xF0\x9F\x9A\x97", true},  // a four-byte character
      {"\xff", false},
      {"\xC0\xAF", false},          // overlong '/'
      {"\xE0\x80\xAF", false},      // overlong '/' in three bytes
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xE6\xAD", false},          // cut short
      {"a\x80"
       "b",
       false},  // a stray continuation byte
  };
  for (const auto& c : cases) EXPECT_EQ(isUtf8(c.text), c.valid) << testing::PrintToString(c.text);
}

}  // namespace
}  // namespace jr
