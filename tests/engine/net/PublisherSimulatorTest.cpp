// The desktop build's stand-in for the identity service and the play-time server: what it
// answers for well-formed and malformed identity numbers, and that it leaves other hosts to
// the real client.
#include "engine/net/PublisherSimulator.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/net/CurlWebClient.h"
#include "tests/support/LocalHttpServer.h"

namespace jr {
namespace {

using namespace std::chrono;

// Sends requests to a simulator wrapped around another client and reads the JSON or status it
// answers with. A request is still open when get or post returns, and completeFinished, called
// once a frame, is what completes it; the fixture's send does both and checks the order. The date
// and the run clock are injected, so ages, future birthdays and play time come out the same on any
// day. Inside the fixture the wrapped client only records URLs, so a request that leaks through is
// noticed; the routing tests at the end use a real client and the settings instead.
constexpr year_month_day kToday{year(2026), month(12), day(23)};
constexpr const char* kIdentity = "https://identity.example.invalid";
// Ends in a slash while kIdentity does not, so both ways of writing a host are exercised.
constexpr const char* kPublisher = "https://publisher.example.invalid/";

/// A client that must not be reached: it records what came to it and answers nothing.
class UnreachedClient final : public WebClient {
 public:
  std::shared_ptr<WebRequest> get(std::string_view url, HttpHeaders) override {
    urls.emplace_back(url);
    return nullptr;
  }
  std::shared_ptr<WebRequest> post(std::string_view url, std::string, HttpHeaders) override {
    urls.emplace_back(url);
    return nullptr;
  }
  std::vector<std::string> urls;
};

class PublisherSimulatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto inner = std::make_unique<UnreachedClient>();
    // Taken before the move: the simulator owns the client from then on, and this pointer is good
    // only as long as the simulator lives.
    unreached = inner.get();
    simulator = std::make_unique<PublisherSimulator>(
        std::move(inner), PublisherSimulator::Hosts{kIdentity, kPublisher});
    simulator->setToday(kToday);
    // Reads the fixture's clock at the time of each request, so a test can set it after SetUp.
    simulator->setClock([this] { return clock; });
  }

  /// The simulator's answer to a request, completed as at the next frame.
  std::shared_ptr<WebRequest> send(const std::string& url, bool isPost = false,
                                   std::string body = "") {
    auto request = isPost ? simulator->post(url, std::move(body)) : simulator->get(url);
    EXPECT_TRUE(request && !request->isDone()) << "done only at a frame boundary: " << url;
    simulator->completeFinished();
    return request;
  }
  // The name goes into the URL as it is, so it has to arrive percent-escaped. A mismatch is still
  // a successful request; the difference lies in the JSON.
  nlohmann::json identityAnswer(const std::string& number, const std::string& escapedName) {
    auto request =
        send(std::string(kIdentity) + "/lianzhuo/idcard?cardno=" + number + "&name=" + escapedName);
    EXPECT_EQ(request->result(), WebResult::Success);
    return nlohmann::json::parse(request->text());
  }

  UnreachedClient* unreached = nullptr;
  std::unique_ptr<PublisherSimulator> simulator;
  // Seconds since the run began.
  double clock = 0;
};

// 张小明, percent-escaped as the SDK sends it.
constexpr const char* kEscapedName = "%E5%BC%A0%E5%B0%8F%E6%98%8E";

TEST_F(PublisherSimulatorTest, AnswersAWellFormedNumberWithAMatchAndAnyOtherWithAMismatch) {
  struct Case {
    const char* what;
    const char* number;
    const char* birthday;  // nullptr for a mismatch
    const char* sex;
  };
  // Characters 7 to 14 are the birth date, the 17th is odd for male and even for female, and the
  // last is a check character. For the first number the weighted sum of the leading 17 digits is
  // 190, 190 mod 11 is 3, and 3 maps to 9. The 30 February and future-date numbers carry correct
  // check characters, so the date alone must turn them down; "born today" sits right on the limit
  // set by kToday.
  const Case cases[] = {
      {"good number", "110105199003071239", "1990-03-07", "男"},
      {"good number, check character X", "11010519900307101X", "1990-03-07", "男"},
      {"lower-case x", "11010519900307101x", "1990-03-07", "男"},
      {"even sequence: female", "110105201006150020", "2010-06-15", "女"},
      {"born on 29 February of a leap year", "11010520080229002X", "2008-02-29", "女"},
      {"born today", "110105202612230017", "2026-12-23", "男"},
      {"bad check character", "110105199003071238", nullptr, nullptr},
      {"bad date (30 February)", "110105199002301231", nullptr, nullptr},
      {"future date", "110105202701011238", nullptr, nullptr},
      {"17 characters", "11010519900307123", nullptr, nullptr},
      {"19 characters", "1101051990030712390", nullptr, nullptr},
      {"letters", "11010519900307123A", nullptr, nullptr},
      {"a letter inside", "11010X199003071239", nullptr, nullptr},
      {"empty", "", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const nlohmann::json answer = identityAnswer(c.number, kEscapedName);
    if (c.birthday) {
      EXPECT_EQ(answer["resp"]["desc"], "匹配") << c.what;
      EXPECT_EQ(answer["resp"]["code"], 0) << c.what;
      EXPECT_EQ(answer["data"]["birthday"], c.birthday) << c.what;
      EXPECT_EQ(answer["data"]["sex"], c.sex) << c.what;
    } else {
      // The wording of a mismatch is left open, but the birthday must be an empty string and not
      // absent.
      EXPECT_NE(answer["resp"]["desc"], "匹配") << c.what;
      EXPECT_EQ(answer["data"]["birthday"], "") << c.what;
    }
  }
  EXPECT_TRUE(unreached->urls.empty());
}

TEST_F(PublisherSimulatorTest, ANumberChecksOutOnlyWithAPlausibleName) {
  struct Case {
    const char* what;
    const char* escapedName;
    bool matches;
  };
  // The number sent with these names is a good one, so the name alone decides. %C2%B7 is the
  // middle dot, accepted between characters but not at either end. The last entry breaks off after
  // two bytes of a three-byte character.
  const Case cases[] = {
      {"Chinese name", kEscapedName, true},
      {"name with a middle dot", "%E9%98%BF%E4%BE%9D%C2%B7%E4%B9%B0%E4%B9%B0%E6%8F%90", true},
      {"empty name", "", false},
      {"Latin letters", "Tom", false},
      {"digits", "123", false},
      {"a dot first", "%C2%B7%E5%BC%A0", false},
      {"a dot last", "%E5%BC%A0%C2%B7", false},
      {"a space inside", "%E5%BC%A0%20%E6%98%8E", false},
      {"malformed UTF-8", "%E5%BC", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(identityAnswer("110105199003071239", c.escapedName)["resp"]["desc"] == "匹配",
              c.matches)
        << c.what;
  // Leaves the name parameter out altogether, a different path from sending it empty.
  nlohmann::json noName = nlohmann::json::parse(
      send(std::string(kIdentity) + "/lianzhuo/idcard?cardno=110105199003071239")->text());
  EXPECT_NE(noName["resp"]["desc"], "匹配") << "no name at all";
}

TEST_F(PublisherSimulatorTest, StoresAVerificationAndRefusesABodyThatIsNone) {
  const std::string store =
      "https://publisher.example.invalid/polymerization-tools/antiindulge/set-auth-status";
  auto ok =
      send(store, true, R"({"gameid":"5","cardid":"110105199003071239","realname":"张小明"})");
  EXPECT_EQ(ok->result(), WebResult::Success);
  EXPECT_EQ(nlohmann::json::parse(ok->text())["result"], "success");
  // A refusal is an HTTP answer with status 400, so it reads as a protocol error and not as a
  // failed connection.
  auto bad = send(store, true, "not json");
  EXPECT_EQ(bad->result(), WebResult::ProtocolError);
  EXPECT_EQ(bad->status(), 400);
}

TEST_F(PublisherSimulatorTest, PlayTimeLimitsNothingForAnAdultAndCountsThisRunForAMinor) {
  const std::string online =
      "https://publisher.example.invalid/polymerization-tools/antiindulge/"
      "game-duration-today?gameid=5&cardid=";
  // The clock counts seconds and the answer milliseconds, so the minor's 5400.5 becomes 5400500.
  // On kToday the holder born in 1990 is 36 and reports 0 despite the same clock; the one born in
  // June 2010 is 16.
  clock = 5400.5;  // an hour and a half into the run
  const nlohmann::json adult = nlohmann::json::parse(send(online + "110105199003071239")->text());
  EXPECT_EQ(adult["can_play"], 1);
  EXPECT_EQ(adult["is_holiday"], 0);
  EXPECT_EQ(adult["content"]["duration_today"], 0);
  const nlohmann::json minor = nlohmann::json::parse(send(online + "110105201006150020")->text());
  EXPECT_EQ(minor["can_play"], 1);
  EXPECT_EQ(minor["content"]["duration_today"], 5400500);
  EXPECT_EQ(minor["content"]["card_id"], "110105201006150020");
  // The minor's number with its check character changed from 0 to 1.
  auto malformed = send(online + "110105201006150021");
  EXPECT_EQ(malformed->result(), WebResult::ProtocolError)
      << "no answer a game would read as a curfew";
}

TEST_F(PublisherSimulatorTest, OtherPathsOfTheTwoHostsAreNotFound) {
  EXPECT_EQ(send(std::string(kIdentity) + "/other")->status(), 404);
  // The right path with the wrong method: the identity lookup answers GET only.
  EXPECT_EQ(send(std::string(kIdentity) + "/lianzhuo/idcard", true)->status(), 404);
  EXPECT_EQ(send("https://publisher.example.invalid/")->status(), 404);
  EXPECT_TRUE(unreached->urls.empty());
}

// Disposed between the request and its completion, so the answer that was due must not overwrite
// the Disposed result or fill in text.
TEST_F(PublisherSimulatorTest, ADisposedAnswerReportsNothing) {
  auto request = simulator->get(std::string(kIdentity) + "/lianzhuo/idcard?cardno=1&name=2");
  request->dispose();
  simulator->completeFinished();
  EXPECT_EQ(request->result(), WebResult::Disposed);
  EXPECT_TRUE(request->text().empty());
}

TEST(PublisherSimulatorRouting, OtherHostsGoToTheRealClientAndItsAnswersComeBack) {
  test::LocalHttpServer server;
  server.server().Get("/collect", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("seen", "text/plain");
  });
  server.start();
  ASSERT_GT(server.port(), 0);
  // The simulated host differs from the server's only after its prefix.
  PublisherSimulator simulator(std::make_unique<CurlWebClient>(),
                               {server.origin().substr(0, server.origin().size() - 1), ""});
  // The simulated host is the server's origin less its last character: with port 45123 it would
  // end in 4512. Matching by plain prefix would claim this request, so the whole host has to be
  // compared.
  auto request = simulator.get(server.url("/collect"));
  // The transfer takes real time, so it is polled for up to 500 × 10 ms, about 5 seconds. The
  // simulator's completeFinished has to pass on to the wrapped client or the request would stay
  // open.
  for (int i = 0; i < 500 && !request->isDone(); ++i) {
    std::this_thread::sleep_for(milliseconds(10));
    simulator.completeFinished();
  }
  EXPECT_EQ(request->result(), WebResult::Success);
  EXPECT_EQ(request->text(), "seen");
}

TEST(PublisherSimulatorRouting, IsPutInFrontOnlyWhenTheSettingsAskForIt) {
  Settings settings;
  settings.set("identity.host", kIdentity);
  settings.set("antiaddiction.host", kPublisher);
  auto inner = std::make_unique<UnreachedClient>();
  // Kept for comparison, as the pointer it comes from is emptied by the move below.
  WebClient* plain = inner.get();
  settings.set("publisher.simulate", "false");
  std::unique_ptr<WebClient> off = PublisherSimulator::around(std::move(inner), settings);
  // The same object comes back, so switching the simulator off adds no layer.
  EXPECT_EQ(off.get(), plain);
  settings.set("publisher.simulate", "true");
  // Wraps the very client handed back above; only the setting has changed between the two calls.
  std::unique_ptr<WebClient> on = PublisherSimulator::around(std::move(off), settings);
  EXPECT_NE(dynamic_cast<PublisherSimulator*>(on.get()), nullptr);
}

}  // namespace
}  // namespace jr
