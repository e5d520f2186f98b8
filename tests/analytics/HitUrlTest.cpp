// Hit URLs as pure text: the escaping rule byte by byte, and every hit type's query.
#include "analytics/HitUrl.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <set>
#include <string>

namespace jr {
namespace {

// The set is built by hand from byte ranges, apart from the code under test. They hold 7, 4, 7, 4
// and 3 bytes, and the size check of 25 guards against a slip in them.
TEST(escapeHitTextTest, EscapesExactlyTheTwentyFivePunctuationBytesOfPrintableAscii) {
  std::set<int> escaped;
  for (int c = 0x21; c <= 0x27; ++c) escaped.insert(c);
  for (int c : {0x2B, 0x2C, 0x2F, 0x60}) escaped.insert(c);
  for (int c = 0x3A; c <= 0x40; ++c) escaped.insert(c);
  for (int c = 0x5B; c <= 0x5E; ++c) escaped.insert(c);
  for (int c = 0x7B; c <= 0x7D; ++c) escaped.insert(c);
  ASSERT_EQ(escaped.size(), 25u);

  // Covers printable ASCII from the space to the tilde. Three outcomes are possible: a plus for
  // the space, an escape for a byte in the set, and the byte itself otherwise.
  for (int c = 0x20; c <= 0x7E; ++c) {
    std::string in(1, static_cast<char>(c));
    std::string out = escapeHitText(in);
    if (c == ' ') {
      EXPECT_EQ(out, "+");
    } else if (escaped.count(c)) {
      // Room for the percent sign, two hex digits and the closing zero. The digits are lower case,
      // so the slash, 0x2F, must come out as %2f.
      char expected[4];
      std::snprintf(expected, sizeof expected, "%%%02x", c);
      EXPECT_EQ(out, expected) << "byte 0x" << std::hex << c;
    } else {
      EXPECT_EQ(out, in) << "byte 0x" << std::hex << c;
    }
  }
}

// Looks at whole texts: spaces are replaced one by one and not merged or trimmed, so "a  b "
// becomes "a++b+", and UTF-8 characters are escaped byte by byte.
TEST(escapeHitTextTest, EscapesTextsAsTheHitProtocolReadsThem) {
  struct Case {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"", ""},
      {"Yes (Quit)", "Yes+(Quit)"},
      {"Backpage button click", "Backpage+button+click"},
      {"a  b ", "a++b+"},
      {"\xe5\x85\xb3", "%e5%85%b3"},                           // 关
      {"\xe5\x85\xb3\xe5\x8d\xa1 3", "%e5%85%b3%e5%8d%a1+3"},  // 关卡 3
      {"com.velmoc.AppNameHere", "com.velmoc.AppNameHere"},    //
      {"-._~*()", "-._~*()"},                                  // kept as they are
      {"100% a&b=c?d#e/f", "100%25+a%26b%3dc%3fd%23e%2ff"},    // would break the query
      {"tab\there\nnew\x7f", "tab%09here%0anew%7f"},           // control bytes
      {"\xc3\xa9t\xc3\xa9", "%c3%a9t%c3%a9"},                  // été
  };
  for (const Case& c : cases) EXPECT_EQ(escapeHitText(c.text), c.escaped) << c.text;
}

class HitUrlTest : public ::testing::Test {
 protected:
  // The client's default fields, escaped, on a 1920 by 1080 device in English.
  HitUrl hit{"http://127.0.0.1:8080",  "english", "1920x1080", "App+Name+Here", "UA-000000000",
             "com.velmoc.AppNameHere", "",        "1.00"};
  // What every event URL of this fixture starts with. The client id is empty, so cid= stands
  // without a value; tests for other hit types swap the t=event part.
  const std::string prefix =
      "http://127.0.0.1:8080/collect?v=1&ul=english&t=event&sr=1920x1080&an=App+Name+Here"
      "&tid=UA-000000000&aid=com.velmoc.AppNameHere&cid=&_u=.sB&av=1.00&_v=ma1b3";
};

TEST_F(HitUrlTest, EventMatchesTheProtocolExampleCharacterForCharacter) {
  EXPECT_EQ(hit.event("Backpage button click", "Rate", "", 0),
            "http://127.0.0.1:8080/collect"
            "?v=1&ul=english&t=event&sr=1920x1080&an=App+Name+Here&tid=UA-000000000"
            "&aid=com.velmoc.AppNameHere&cid=&_u=.sB&av=1.00&_v=ma1b3&ec=Backpage+button+click"
            "&ea=Rate&ev=0&el=&qt=2500&z=185");
}

TEST_F(HitUrlTest, EventFieldsTakeTheirValues) {
  // The tail is what follows the common prefix. The smallest and largest 32-bit values check that
  // the number is written in full with its sign, and the CLIENT_ID rows give an empty el= because
  // the fixture's id is empty.
  struct Case {
    const char* category;
    const char* action;
    const char* label;
    std::int32_t value;
    const char* tail;
  } cases[] = {
      {"Backpage button click", "Yes (Quit)", "", 0,
       "&ec=Backpage+button+click&ea=Yes+(Quit)&ev=0&el=&qt=2500&z=185"},
      {"c", "a", "l", -5, "&ec=c&ea=a&ev=-5&el=l&qt=2500&z=185"},
      {"c", "a", "l", INT32_MIN, "&ec=c&ea=a&ev=-2147483648&el=l&qt=2500&z=185"},
      {"c", "a", "l", INT32_MAX, "&ec=c&ea=a&ev=2147483647&el=l&qt=2500&z=185"},
      {"\xe5\x85\xb3 1", "go on", "x y", 3, "&ec=%e5%85%b3+1&ea=go+on&ev=3&el=x+y&qt=2500&z=185"},
      // The label is the client id only when it is exactly "CLIENT_ID".
      {"c", "a", "CLIENT_ID", 1, "&ec=c&ea=a&ev=1&el=&qt=2500&z=185"},
      {"c", "a", "client_id", 1, "&ec=c&ea=a&ev=1&el=client_id&qt=2500&z=185"},
      {"c", "a", "CLIENT_ID ", 1, "&ec=c&ea=a&ev=1&el=CLIENT_ID+&qt=2500&z=185"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    EXPECT_EQ(hit.event(c.category, c.action, c.label, c.value), prefix + c.tail);
  }
}

TEST_F(HitUrlTest, ClientIdLabelIsInsertedUnescaped) {
  // The space and the ampersand would be changed by escaping, so finding them untouched in both
  // cid and el shows that the id is put in as it is. Real ids consist of hex digits and dashes,
  // which need no escaping.
  hit.clientId = "id 7&x";
  std::string url = hit.event("c", "a", "CLIENT_ID", 0);
  EXPECT_NE(url.find("&cid=id 7&x&"), std::string::npos) << url;
  EXPECT_TRUE(url.ends_with("&el=id 7&x&qt=2500&z=185")) << url;
}

TEST_F(HitUrlTest, ScreenViewCarriesItsEscapedTitle) {
  std::string expected = prefix + "&cd=Start&qt=2500&z=185";
  // Seven is the length of "t=event", so just the hit type is exchanged and the rest of the prefix
  // stays.
  expected.replace(expected.find("t=event"), 7, "t=appview");
  EXPECT_EQ(hit.screenView("Start"), expected);
  EXPECT_TRUE(hit.screenView("\xe8\x8f\x9c\xe5\x8d\x95 main")  // 菜单 main
                  .ends_with("&_v=ma1b3&cd=%e8%8f%9c%e5%8d%95+main&qt=2500&z=185"));
  // An empty title keeps its cd= key.
  EXPECT_TRUE(hit.screenView("").ends_with("&cd=&qt=2500&z=185"));
}

TEST_F(HitUrlTest, ExceptionCarriesDescriptionAndFatalFlag) {
  std::string head = prefix;
  // Exceptions share the event prefix apart from the hit type. The fatal flag is written as 1 or
  // 0, and an empty description still leaves exd= in the query.
  head.replace(head.find("t=event"), 7, "t=exception");
  EXPECT_EQ(hit.exception("Null reference: x", true),
            head + "&exd=Null+reference%3a+x&exf=1&qt=2500&z=185");
  EXPECT_EQ(hit.exception("", false), head + "&exd=&exf=0&qt=2500&z=185");
}

}  // namespace
}  // namespace jr
