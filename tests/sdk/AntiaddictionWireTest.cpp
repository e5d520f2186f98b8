// The identity gate's wire records and text helpers, and the SDK event queue with its pool.
#include "sdk/AntiaddictionWire.h"

#include <gtest/gtest.h>

#include "sdk/BirthDate.h"
#include "sdk/EventComponent.h"
#include "sdk/ReferencePool.h"
#include "sdk/VerifiedEventArgs.h"
#include "tests/support/TestSupport.h"

namespace jr {
namespace {

// The extra, more and other members in the first answer show that unknown keys are skipped at each
// level instead of failing the parse.
TEST(AntiaddictionWireTest, IdentityAnswerReadsItsFieldsAndRefusesWhatIsNoObject) {
  std::string error;
  auto res = parseALiRes(R"({"data":{"sex":"女","address":"x","birthday":"2001-02-03","extra":1},)"
                         R"("resp":{"code":0,"desc":"匹配","more":[1]},"other":true})",
                         error);
  ASSERT_TRUE(res) << error;
  EXPECT_EQ(res->data.sex, "女");
  EXPECT_EQ(res->data.birthday, "2001-02-03");
  EXPECT_EQ(res->resp.code, 0);
  EXPECT_EQ(res->resp.desc, "匹配");

  // An object with no members still parses. Missing fields keep their defaults, so success alone
  // doesn't mean the service answered anything.
  auto empty = parseALiRes("{}", error);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->resp.desc, "");

  // Each error is a fragment to be found in the message. 1.5 and 99999999999 are both JSON numbers
  // but fail differently: the first has a fraction, the second is whole but above 2,147,483,647,
  // the largest 32-bit int.
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"null", "not a JSON object (null)"},
      {"[1]", "not a JSON object (array)"},
      {"", "line 1"},
      {R"({"resp":{"code":"0"}})", "\"code\" is not a whole number (string)"},
      {R"({"resp":{"code":1.5}})", "\"code\" is not a whole number (number)"},
      {R"({"resp":{"code":99999999999}})", "\"code\" is out of range"},
      {R"({"data":"x"})", "\"data\" is not an object (string)"},
      {R"({"data":{"birthday":7}})", "\"birthday\" has the wrong type (number)"},
  };
  // The same error string serves every case. Since the eight fragments differ, a refusal that left
  // the previous message in place would fail here.
  for (Case c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(parseALiRes(c.text, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(AntiaddictionWireTest, PlayTimeAnswerReadsContentWhenThereIsOne) {
  std::string error;
  // 1766476800000 doesn't fit 32 bits, so this value fails if the timestamp is ever narrowed to an
  // int.
  auto res = parseUserOnlineResult(
      R"({"result":"ok","message":"m","is_holiday":1,"can_play":1,"content":{"game_id":5,)"
      R"("card_id":"c","real_name":"r","auth_status":"1","last_online_timestamp":1766476800000,)"
      R"("duration_today":5399999}})",
      error);
  ASSERT_TRUE(res) << error;
  EXPECT_EQ(res->is_holiday, 1);
  EXPECT_EQ(res->can_play, 1);
  ASSERT_TRUE(res->content);
  EXPECT_EQ(res->content->last_online_timestamp, 1766476800000);
  EXPECT_EQ(res->content->duration_today, 5399999);

  // A null content counts as absent, not as a wrong type, and leaves the optional empty. Callers
  // must test content before reading through it.
  auto bare = parseUserOnlineResult(R"({"can_play":0,"content":null})", error);
  ASSERT_TRUE(bare) << error;
  EXPECT_FALSE(bare->content);
  // -1e300 is beyond every integer type, so the range has to be checked before the conversion. On
  // the next line, true is refused and not read as 1.
  EXPECT_FALSE(parseUserOnlineResult(R"({"content":{"duration_today":-1e300}})", error));
  EXPECT_FALSE(parseUserOnlineResult(R"({"can_play":true})", error));
}

TEST(AntiaddictionWireTest, StoreRequestKeepsItsKeyOrderAndEscapesText) {
  // The order is gameid, cardid, realname, which a key-sorting JSON writer would change to put
  // cardid first. The quote and the newline are escaped, while the Chinese text stays as plain
  // UTF-8.
  EXPECT_EQ(toJson({"5", "1101\"x", "张三\n"}),
            R"({"gameid":"5","cardid":"1101\"x","realname":"张三\n"})");
}

TEST(AntiaddictionWireTest, QueryValuesEscapeEverythingButUnreservedCharacters) {
  EXPECT_EQ(escapeQueryValue("aZ09-_.~"), "aZ09-_.~");
  // A raw & or = would split the value into a second parameter. A space becomes %20, not +, and a
  // real + becomes %2B, so the two can't be confused.
  EXPECT_EQ(escapeQueryValue("1&cardno=2 #+/?%"), "1%26cardno%3D2%20%23%2B%2F%3F%25");
  // Escaping works byte by byte: this one character is three UTF-8 bytes, so it gives three
  // escapes.
  EXPECT_EQ(escapeQueryValue("张"), "%E5%BC%A0");
}

TEST(AntiaddictionWireTest, MaskingKeepsTheShapeButNoneOfThePersonalText) {
  // Each character of a string value becomes one star, so the two-character name gives two. Keys,
  // numbers and null stay readable, and the keys come out sorted: code, list, name.
  EXPECT_EQ(maskPersonal(R"({"name":"张三","code":0,"list":["ab",null]})"),
            R"({"code":0,"list":["**",null],"name":"**"})");
  // Text that isn't JSON is masked as it stands. Letters and digits both turn to stars, and only
  // spaces and punctuation survive.
  EXPECT_EQ(maskPersonal("张三 110101, ok!"), "** ******, **!");
  EXPECT_EQ(maskPersonal("\"quoted\""), "\"******\"") << "a JSON string that is no object";
  EXPECT_EQ(maskPersonal(""), "");
}

TEST(AntiaddictionWireTest, CharactersCountAsUtf8CodePoints) {
  // Three Chinese characters and six dots make 9, though they take 15 bytes.
  EXPECT_EQ(characterCount("加载中......"), 9);
  // Cutting at four bytes would split the second character; four code points end after the first
  // dot.
  EXPECT_EQ(firstCharacters("加载中......", 4), "加载中.");
  EXPECT_EQ(firstCharacters("加载中", 0), "");
  EXPECT_EQ(firstCharacters("ab", 5), "ab");
}

TEST(BirthDateTest, ReadsTheServicesFormsOnlyAndValidDaysOnly) {
  using namespace std::chrono;
  EXPECT_EQ(parseBirthday("2008-02-29"), year(2008) / 2 / 29);
  EXPECT_EQ(parseBirthday("20080229"), year(2008) / 2 / 29);
  EXPECT_EQ(parseBirthday("2008/02/29"), year(2008) / 2 / 29);
  // These cover a 29 February outside a leap year, months 13 and 0, a one-digit day, mixed
  // separators, a sign that a lenient number reader would accept, and a trailing digit.
  for (const char* bad : {"2007-02-29", "2008-13-01", "2008-00-10", "2008-02-3", "2008-02/03",
                          "2008-02-+3", "", "abcdefgh", "2008-02-290"})
    EXPECT_FALSE(parseBirthday(bad)) << bad;
}

TEST(BirthDateTest, AdultFromTheEighteenthBirthdayNotFromSixThousandFiveHundredSeventyDays) {
  using namespace std::chrono;
  // 6,570 days after 1 January 2008 is 27 December 2025, five days before the birthday.
  EXPECT_FALSE(isAdultOn(year(2008) / 1 / 1, year(2025) / 12 / 27));
  EXPECT_FALSE(isAdultOn(year(2008) / 1 / 1, year(2025) / 12 / 31));
  EXPECT_TRUE(isAdultOn(year(2008) / 1 / 1, year(2026) / 1 / 1));
  // 2026 has no 29 February, so someone born on that day turns adult on 1 March, not on 28
  // February.
  EXPECT_FALSE(isAdultOn(year(2008) / 2 / 29, year(2026) / 2 / 28));
  EXPECT_TRUE(isAdultOn(year(2008) / 2 / 29, year(2026) / 3 / 1));
  EXPECT_FALSE(isAdultOn(year(2012) / 2 / 29, year(2030) / 2 / 28));
  EXPECT_TRUE(isAdultOn(year(1992) / 2 / 29, year(2010) / 3 / 1));
}

// --- The event queue ---------------------------------------------------------------------

TEST(EventComponentTest, EventsReachSubscribersOnALaterFrameAndTheirRecordsGoBackToThePool) {
  auto world = test::worldWithScene(R"({"objects": [
    {"name": "SDK", "scripts": [{"class": "EventComponent"}]}
  ]})");
  // Instance is set by the scene's EventComponent, so the world must have started its scene before
  // this read.
  EventComponent* events = EventComponent::Instance;
  ASSERT_NE(events, nullptr);
  std::vector<std::string> seen;
  // The cast relies on the subscription: this handler is registered under the id of
  // VerifiedTipsArgs, so it gets records of that type.
  events->Subscribe(VerifiedTipsArgs::EventId, [&](SceneScript*, const GameEventArgs& e) {
    const auto& tips = static_cast<const VerifiedTipsArgs&>(e);
    seen.push_back("tips " + std::to_string(tips.LeftTime) + (tips.IsHoliday ? " holiday" : ""));
  });
  events->Subscribe(VerifiedFailedEventArgs::EventId, [&](SceneScript*, const GameEventArgs&) {
    seen.push_back("failed");
    // Fired from a handler: waits for the update after this one.
    events->Fire(nullptr, ReferencePool::Acquire<VerifiedFailedEventArgs>());
  });

  // Read before the first Acquire, because the pool is shared and earlier tests may have left
  // records in it.
  const size_t pooled = ReferencePool::UnusedCount<VerifiedTipsArgs>();
  auto tips = ReferencePool::Acquire<VerifiedTipsArgs>();
  tips->LeftTime = 12;
  tips->IsHoliday = true;
  // Fire takes over the record, so tips must not be used after the move.
  events->Fire(nullptr, std::move(tips));
  events->Fire(nullptr, ReferencePool::Acquire<VerifiedFailedEventArgs>());
  events->Fire(nullptr, ReferencePool::Acquire<VerifiedAdultEventArgs>());  // nobody listens
  EXPECT_TRUE(seen.empty()) << "nothing is handled inside Fire";
  EXPECT_EQ(events->QueuedCount(), 3u);

  world->runFrame();
  // Handlers run in firing order, and the event without a subscriber leaves no trace.
  EXPECT_EQ(seen, (std::vector<std::string>{"tips 12 holiday", "failed"}));
  // The one left is the event fired by the failed handler. Handling it in the same update would
  // loop forever, as each run fires another.
  EXPECT_EQ(events->QueuedCount(), 1u);
  // With 2 spare records, Acquire leaves 1 and the return restores 2. With none, Acquire makes a
  // new one, and its return leaves 1.
  EXPECT_EQ(ReferencePool::UnusedCount<VerifiedTipsArgs>(), std::max<size_t>(pooled, 1));
  auto again = ReferencePool::Acquire<VerifiedTipsArgs>();
  EXPECT_EQ(again->LeftTime, 0) << "a record comes back cleared";
  EXPECT_FALSE(again->IsHoliday);

  world->runFrame();
  // The second frame adds one more "failed" to the two entries, and its handler queues yet another
  // event.
  EXPECT_EQ(seen.size(), 3u);
}

TEST(EventComponentTest, UnsubscribedOwnersHearNothingAndAThrowingHandlerIsLogged) {
  auto world = test::worldWithScene(R"({"objects": [
    {"name": "SDK", "scripts": [{"class": "EventComponent"}]}
  ]})");
  EventComponent* events = EventComponent::Instance;
  int heard = 0;
  int owner = 0;
  // Handlers that throw, with an exception or anything else, come before the one that hears.
  events->Subscribe(VerifiedAdultEventArgs::EventId,
                    [&](SceneScript*, const GameEventArgs&) { throw std::runtime_error("boom"); });
  // An int is no std::exception and has no message, so the log can only say "unknown exception".
  events->Subscribe(VerifiedAdultEventArgs::EventId,
                    [&](SceneScript*, const GameEventArgs&) { throw 7; });
  // Only the address of owner matters: it is the key that Unsubscribe later matches.
  events->SubscribeAs(VerifiedAdultEventArgs::EventId, &owner,
                      [&](SceneScript*, const GameEventArgs&) { ++heard; });
  events->Fire(nullptr, ReferencePool::Acquire<VerifiedAdultEventArgs>());
  world->runFrame();
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(world->log().contains("EventComponent.handler of event 503 on /SDK failed: boom"));
  EXPECT_TRUE(world->log().contains(
      "EventComponent.handler of event 503 on /SDK failed: unknown exception"));

  // Only the owner's handler goes. The two throwing ones stay subscribed, so the next event still
  // runs them while heard stays at 1.
  events->Unsubscribe(VerifiedAdultEventArgs::EventId, &owner);
  events->Fire(nullptr, ReferencePool::Acquire<VerifiedAdultEventArgs>());
  world->runFrame();
  EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace jr
