// The identity gate end to end: a headless world whose gate talks over HTTPS to two real local
// servers on 127.0.0.1 (a self-signed certificate made for the test) playing the identity
// service and the publisher's server.
#include "sdk/AntiaddictionComponent.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/net/CurlWebClient.h"
#include "engine/net/PublisherSimulator.h"
#include "sdk/AntiaddictionWire.h"
#include "sdk/EventComponent.h"
#include "sdk/GameEntry.h"
#include "sdk/VerifiedPanel.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/SelfSignedTls.h"
#include "tests/support/TestSupport.h"

namespace jr {
namespace {

using namespace std::chrono_literals;

// The code mixes digits with upper and lower case, and the tests compare the Authorization header
// to it exactly, so a change of case on the way would show.
constexpr const char* kAccessCode = "0123456789abcdef0123456789ABCDEF";
constexpr const char* kName = "张小明";
// The digits contain a date, yet the tests pair this number with many birthdays, 1990-05-17 among
// them, and expect the result to follow the birthday in the service's answer. It has 18
// characters; dropping the final X gives the 17-digit number the form must refuse.
constexpr const char* kNumber = "11010120080229601X";

/// Counts how often the scene at build index 1 has been created.
class GateNextScene : public SceneScript {
 public:
  // The tests rely on the registered value 0 coming back with a new world: the play time loop ends
  // each pass at 1 and expects 0 again after the next start().
  static inline int created = 0;
  void onCreate() { ++created; }
  static void describe(ClassTable<GateNextScene>& t) { t.staticField(JR_MEMBER(created), 0); }
};

// Reads the asset in binary mode, so line ends stay as stored. The stream is not checked: a file
// that cannot be opened yields an empty string here, and the trouble only shows later.
std::string assetText(const std::string& relative) {
  std::ifstream in(std::string(JETROAD_ASSETS_DIR) + "/" + relative, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The SDK object as the start scene carries it; `extra` adds objects (a start screen).
std::string gateScene(const std::string& gateFields, const std::string& extra = "") {
  // The scene text is pasted together without parsing. `extra` goes in front of the SDK object and
  // so must end with a comma, while `gateFields` follows the last field and so must begin with
  // one. Both may be empty.
  return R"({"objects": [)" + extra + R"(
  {"name": "SDK Root", "scripts": [
     {"class": "EventComponent"},
     {"class": "AntiaddictionComponent", "fields": {
        "text": "/SDK Root/CanvasLog/Panel/LogText", "Panel_Loading": "/SDK Root/Panel_Loading",
        "m_TextLoading": "/SDK Root/Panel_Loading/TextLoading",
        "CanvasSplash": "/SDK Root/CanvasSplash")" +
         gateFields + R"(}},
     {"class": "GameEntry"}],
   "children": [
     {"name": "CanvasSplash", "active": false},
     {"name": "Panel_Loading", "active": false, "children": [{"name": "TextLoading", "text": {}}]},
     {"name": "CanvasLog", "active": false, "children": [{"name": "Panel", "children": [
        {"name": "LogText", "text": {}}]}]}]}
]})";
}

// Passed to gateScene() as `extra`, hence the trailing comma. The start screen comes before the
// SDK object in the scene's list.
constexpr const char* kStartScreen = R"(
  {"name": "Canvas", "scripts": [{"class": "AgreementHealth",
     "fields": {"m_agreeGo": "/Canvas/Agreement", "m_healthGo": "/Canvas/Health"}}],
   "children": [{"name": "Agreement"}, {"name": "Health"}]},)";

/// The two services. Answers can be changed while the servers run.
class Services {
 public:
  // The handlers run on the servers' own threads while the test thread reads and changes the same
  // fields, so each handler takes the mutex first. They are registered before start(), and they
  // capture `this`, so the object must stay where it was built; the fixture keeps it behind a
  // unique_ptr.
  Services() : identity(test::selfSignedTls(), 4), publisher(test::selfSignedTls(), 4) {
    identity.server().Get("/lianzhuo/idcard",
                          [this](const httplib::Request& req, httplib::Response& res) {
                            std::lock_guard lock(mutex);
                            // `target` is the raw path and query, before any decoding, which lets
                            // the tests check the percent-encoding itself.
                            identityTargets.push_back(req.target);
                            authorizations.push_back(req.get_header_value("Authorization"));
                            res.status = identityStatus;
                            res.set_content(identityAnswer, "application/json");
                          });
    publisher.server().Post("/polymerization-tools/antiindulge/set-auth-status",
                            [this](const httplib::Request& req, httplib::Response& res) {
                              std::lock_guard lock(mutex);
                              storeBodies.push_back(req.body);
                              storeTypes.push_back(req.get_header_value("Content-Type"));
                              // This answer is fixed. To make storing fail, a test points the
                              // publisher's host setting at a closed port instead.
                              res.set_content(R"({"result":"ok"})", "application/json");
                            });
    publisher.server().Get("/polymerization-tools/antiindulge/game-duration-today",
                           [this](const httplib::Request& req, httplib::Response& res) {
                             std::lock_guard lock(mutex);
                             onlineTargets.push_back(req.target);
                             res.status = onlineStatus;
                             res.set_content(onlineAnswer, "application/json");
                           });
    identity.start();
    publisher.start();
  }

  // Body and status change under one lock, so a request never gets the new body with the old
  // status. Leaving the status out also puts it back to 200, which is what ends the effect of an
  // earlier 500.
  void answerIdentity(std::string body, int status = 200) {
    std::lock_guard lock(mutex);
    identityAnswer = std::move(body);
    identityStatus = status;
  }
  void answerOnline(std::string body, int status = 200) {
    std::lock_guard lock(mutex);
    onlineAnswer = std::move(body);
    onlineStatus = status;
  }
  // Takes the field by reference and copies it only once the lock is held; the returned copy is
  // complete before the lock goes. Reading a vector directly from a test could collide with a
  // handler appending to it.
  template <class T>
  T copy(const T& field) {
    std::lock_guard lock(mutex);
    return field;
  }

  test::LocalHttpServer identity, publisher;
  std::mutex mutex;
  std::string identityAnswer, onlineAnswer;
  int identityStatus = 200, onlineStatus = 200;
  // Requests are appended in order of arrival and never cleared. The object lives for one test, so
  // a test that calls start() several times sees the requests of all its worlds here.
  std::vector<std::string> identityTargets, authorizations, storeBodies, storeTypes, onlineTargets;
};

// Both arguments go into the JSON unescaped, so they must not contain quotes or backslashes.
std::string identityAnswer(const std::string& desc, const std::string& birthday) {
  return R"({"data":{"sex":"男","address":"北京市东城区","birthday":")" + birthday +
         R"("},"resp":{"code":0,"desc":")" + desc + R"("}})";
}

// With `canPlay` 0 the tests expect the curfew; otherwise `holiday` selects 180 or 90 minutes,
// from which the time played is taken. For example, 600000 ms are 10 minutes, so a normal day
// leaves 80.
std::string onlineAnswer(int canPlay, int holiday, long long durationMs) {
  return R"({"result":"success","message":"","is_holiday":)" + std::to_string(holiday) +
         R"(,"can_play":)" + std::to_string(canPlay) +
         R"(,"content":{"game_id":5,"card_id":"11010120080229601X","real_name":"张小明",)"
         R"("auth_status":"1","last_online_timestamp":1766476800000,"duration_today":)" +
         std::to_string(durationMs) + "}}";
}

/// Preferences stored before the start.
struct Stored {
  // An unset optional or an empty number writes no preference at all, which differs from storing
  // 0: several tests ask hasKey().
  std::optional<int> verified = std::nullopt;
  std::string number = "";
  std::optional<int> agreed = std::nullopt;
};

class AntiaddictionTest : public ::testing::Test {
 protected:
  // The simulator fixture inherits this, so it runs once for each of the two suites, and the
  // second run registers the same class name again.
  static void SetUpTestSuite() {
    test::quietOptions();
    ScriptRegistry::global().add<GateNextScene>("GateNextScene");
  }
  void SetUp() override {
    // Skipping here leaves `services` null, which is harmless because the test body then does not
    // run.
    if (test::selfSignedTls().certificate.empty()) GTEST_SKIP() << "no openssl tool";
    services = std::make_unique<Services>();
    ASSERT_GT(services->identity.port(), 0);
    ASSERT_GT(services->publisher.port(), 0);
  }

  /// Starts the gate scene; `today` is the date of the age test (YYYYMMDD).
  void start(const std::string& gateFields = "", Stored stored = {}, int today = 20261223,
             const std::string& extra = "") {
    // Each call replaces the world but keeps the servers with their answers and recorded requests.
    // The new world is built before the assignment destroys the old one.
    world = std::make_unique<EngineWorld>(test::quietOptions());
    world->log().setSink({});
    CurlWebOptions web;
    // The self-signed certificate serves as its own authority. Certificate checking thus stays
    // switched on, and without this line every HTTPS request to the two servers would fail.
    web.caBundlePath = test::selfSignedTls().certificate;
    web.connectTimeoutMs = 3000;
    world->setWebClient(std::make_unique<CurlWebClient>(web));
    Settings& settings = world->mutableSettings();
    settings.set(std::string(AntiaddictionComponent::kIdentityHostSetting),
                 services->identity.origin());
    settings.set(std::string(AntiaddictionComponent::kPublisherHostSetting),
                 services->publisher.origin());
    settings.set(std::string(AntiaddictionComponent::kIdentitySchemeSetting), "CODE");
    settings.set(std::string(AntiaddictionComponent::kIdentityCodeSetting), kAccessCode);
    // Preferences have to be in place before startScene(), because the gate decides from them at
    // start-up whether to show the form, poll or let the player in.
    if (stored.verified) world->preferences().setInt("IsVerified5", *stored.verified);
    if (!stored.number.empty()) world->preferences().setString("IdentityNum5", stored.number);
    if (stored.agreed) world->preferences().setInt("1001", *stored.agreed);
    world->addTemplateSource("Ui/CanvasVerified", assetText("templates/Ui/CanvasVerified.json"));
    world->addTemplateSource("Ui/EventSystem", assetText("templates/Ui/EventSystem.json"));
    // The order of the two scenes matters: this one comes first and "next" second, the build index
    // 1 that GateNextScene counts.
    world->addSceneSource("gate", gateScene(gateFields, extra));
    world->addSceneSource("next", R"({"objects": [{"name": "Next",
        "scripts": [{"class": "GateNextScene"}]}]})");
    ASSERT_TRUE(world->startScene("gate")) << world->lastLoadError();
    // The override is static rather than part of a world, so each start sets it and no case
    // depends on the date of an earlier one.
    AntiaddictionComponent::TodayOverride = today;
    world->runFrame();
  }

  // Goes through a static pointer, so it may only be used once start() has brought up a scene with
  // the SDK object.
  AntiaddictionComponent& gate() { return *GameEntry::Antiaddiction; }
  SceneObject form(std::string_view child = "") {
    std::string path = "/SDK Root/CanvasVerified/Panel_Verified";
    if (!child.empty()) path += "/" + std::string(child);
    return world->findByPath(path);
  }
  SceneObject canvasPart(std::string_view path) {
    return world->findByPath("/SDK Root/CanvasVerified/" + std::string(path));
  }
  bool confirmUsable() { return form("BtnConfirm").button()->interactable; }
  bool errorShown() { return form("TextError").activeSelf(); }

  // Sets the text directly but presses the button through the world's click. The click is handled
  // within this call: the tests check the error text or the disabled button straight afterwards,
  // with no frame in between.
  void confirm(const std::string& name, const std::string& number) {
    form("IptFieldUserName").textField()->text = name;
    form("IptFieldIdentityNum").textField()->text = number;
    world->click(form("BtnConfirm"));
  }
  /// Runs frames (with the servers given real time to answer) until `done` holds, at most
  /// ten seconds.
  bool runUntil(const std::function<bool()>& done) {
    // The limit is wall-clock time, whereas the world's time advances by one frame per pass. With
    // long frames much game time can therefore go by during a short network wait. The condition is
    // tested once more at the end, so success in the last frame counts.
    auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
      world->runFrame();
      std::this_thread::sleep_for(1ms);
    }
    return done();
  }
  /// A few frames with time for a request to arrive that should not.
  void runAWhile() {
    // The sleeps alone add up to at least 80 ms of real time, whatever the frame time is.
    for (int i = 0; i < 40; ++i) {
      world->runFrame();
      std::this_thread::sleep_for(2ms);
    }
  }
  // Covers both outcomes: a failure frees the button with the form still up, a success hides the
  // form. It only makes sense after confirm() has disabled the button; before that it is already
  // true.
  bool verificationEnded() { return confirmUsable() || !form().activeSelf(); }

  std::unique_ptr<Services> services;
  std::unique_ptr<EngineWorld> world;
};

// --- The form -----------------------------------------------------------------------------

TEST_F(AntiaddictionTest, IncompleteIdentitiesNeverReachTheService) {
  start();
  ASSERT_TRUE(form());
  EXPECT_TRUE(form().activeSelf()) << "an unverified player gets the form";
  EXPECT_FALSE(errorShown());
  // The indent is six no-break spaces after a CR LF pair. An editor that turns them into ordinary
  // spaces in the template breaks this check.
  EXPECT_NE(form("Text_Verified")
                .text()
                ->text.find("尊敬的游戏用户：\r\n\u00a0\u00a0\u00a0\u00a0"
                            "\u00a0\u00a0您好，根据《国家新闻出版署"),
            std::string::npos);
  // The last number has 17 Chinese characters, which take 51 bytes in UTF-8. It must be refused
  // like the 17 digits, so the length has to be counted in characters; a count of bytes would let
  // it through.
  struct Case {
    const char* name;
    const char* number;
  } cases[] = {{kName, "11010120080229601"},
               {"", kNumber},
               {kName, ""},
               {kName, "一二三四五六七八九十一二三四五六七"}};
  for (Case c : cases) {
    SCOPED_TRACE(c.number);
    confirm(c.name, c.number);
    EXPECT_TRUE(errorShown());
    EXPECT_EQ(form("TextError").text()->text, "请输入正确的身份信息");
    EXPECT_TRUE(confirmUsable());
  }
  // A wrongly sent request would travel in the background, so checking at once would prove
  // nothing.
  runAWhile();
  EXPECT_TRUE(services->copy(services->identityTargets).empty());
}

TEST_F(AntiaddictionTest, MatchingAdultIsStoredRemotelyAndLocallyAndLetIn) {
  start();
  services->answerIdentity(identityAnswer("匹配", "1990-05-17"));
  const std::string number = "110101199005171234&x=1";  // typed text must not add to the query
  confirm(kName, number);
  EXPECT_FALSE(confirmUsable()) << "the button waits for the answer";
  // The stored body is read below without further waiting, so the test relies on the publisher's
  // server having received it before the next scene loads.
  ASSERT_TRUE(runUntil([&] { return GateNextScene::created > 0; }));

  auto targets = services->copy(services->identityTargets);
  ASSERT_EQ(targets.size(), 1u);
  // The typed '&' and '=' must arrive as %26 and %3D inside cardno, and each character of the name
  // as three encoded UTF-8 bytes. The JSON body below carries the same number unescaped.
  EXPECT_EQ(targets[0],
            "/lianzhuo/idcard?cardno=110101199005171234%26x%3D1&name=%E5%BC%A0%E5%B0%8F%E6%98%8E");
  EXPECT_EQ(services->copy(services->authorizations)[0], std::string("CODE ") + kAccessCode);
  auto bodies = services->copy(services->storeBodies);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0], std::string(R"({"gameid":"5","cardid":")") + number + R"(","realname":")" +
                           kName + R"("})");
  EXPECT_EQ(services->copy(services->storeTypes)[0], "application/json;charset=utf-8");

  EXPECT_EQ(world->preferences().getInt("IsVerified5"), 2);
  EXPECT_EQ(world->preferences().getString("IdentityNum5"), number);
  EXPECT_FALSE(form().activeSelf());
  EXPECT_TRUE(world->log().contains("成年"));
  EXPECT_FALSE(gate().isCallPending("UpdateOnlineTime")) << "an adult is never polled";
  // Gives a second scene load or a stray poll time to happen before both are ruled out.
  runAWhile();
  EXPECT_EQ(GateNextScene::created, 1);
  EXPECT_TRUE(services->copy(services->onlineTargets).empty());
}

TEST_F(AntiaddictionTest, AnswersOtherThanAMatchLeaveTheFormUpForAnotherTry) {
  start();
  // Each answer fails in its own way: wrong or empty description, missing fields, JSON without an
  // object, no JSON at all, a code sent as text with no data, a birthday that is no date, a
  // well-formed date that does not exist, and a perfect match under status 500.
  struct Case {
    std::string answer;
    int status;
  } cases[] = {
      {identityAnswer("不匹配", "1990-05-17"), 200},
      {identityAnswer("", "1990-05-17"), 200},
      {R"({"data":{},"resp":{"code":1}})", 200},
      {"null", 200},
      {"<html>busy</html>", 200},
      {R"({"resp":{"code":"0","desc":"匹配"}})", 200},
      {identityAnswer("匹配", "not a date"), 200},
      {identityAnswer("匹配", "1990-02-30"), 200},
      {identityAnswer("匹配", "1990-05-17"), 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    services->answerIdentity(c.answer, c.status);
    // The list of requests grows over the cases, so the count before the click shows that one
    // click sends exactly one request, without a silent retry.
    const size_t before = services->copy(services->identityTargets).size();
    confirm(kName, kNumber);
    ASSERT_TRUE(runUntil([&] { return confirmUsable(); })) << "the failure frees the button";
    EXPECT_EQ(services->copy(services->identityTargets).size(), before + 1);
    EXPECT_TRUE(errorShown());
    EXPECT_EQ(form("TextError").text()->text, "请输入正确的身份信息");
    EXPECT_TRUE(form().activeSelf());
    EXPECT_FALSE(world->preferences().hasKey("IsVerified5"));
  }
  // All cases share one world and its log, so nine cases must leave nine failure lines.
  EXPECT_EQ(world->log().count("实名认证失败"), static_cast<int>(std::size(cases)));
  EXPECT_EQ(GateNextScene::created, 0);

  // And then a real match gets through.
  services->answerIdentity(identityAnswer("匹配", "1990-05-17"));
  confirm(kName, kNumber);
  ASSERT_TRUE(runUntil([&] { return GateNextScene::created > 0; }));
  EXPECT_EQ(world->preferences().getInt("IsVerified5"), 2);
}

TEST_F(AntiaddictionTest, UnreachableServiceFiresTheFailureAndTheStoreFailureIsOnlyLogged) {
  start();
  const std::string closed = "https://127.0.0.1:" + std::to_string(test::closedLocalPort());
  // The setting changes while the world is running, so the gate has to read the host when it
  // sends, not once at start-up.
  world->mutableSettings().set(std::string(AntiaddictionComponent::kIdentityHostSetting), closed);
  confirm(kName, kNumber);
  ASSERT_TRUE(runUntil([&] { return confirmUsable(); }));
  EXPECT_TRUE(errorShown());
  EXPECT_TRUE(world->log().contains("网络错误."));

  // A server whose certificate is not trusted is as good as unreachable.
  world->mutableSettings().set(std::string(AntiaddictionComponent::kIdentityHostSetting),
                               services->identity.origin());
  // This client has no CA bundle and cannot verify the certificate. A matching adult is ready to
  // be served, so only the refused connection explains why nothing gets stored.
  world->setWebClient(std::make_unique<CurlWebClient>());
  services->answerIdentity(identityAnswer("匹配", "1990-05-17"));
  confirm(kName, kNumber);
  ASSERT_TRUE(runUntil([&] { return confirmUsable(); }));
  EXPECT_FALSE(world->preferences().hasKey("IsVerified5"));

  // The store request failing changes nothing for the player.
  CurlWebOptions web;
  web.caBundlePath = test::selfSignedTls().certificate;
  world->setWebClient(std::make_unique<CurlWebClient>(web));
  // Now the identity service is reachable and trusted again and only the publisher's host is
  // closed. The player must still be stored locally and let in.
  world->mutableSettings().set(std::string(AntiaddictionComponent::kPublisherHostSetting), closed);
  confirm(kName, kNumber);
  ASSERT_TRUE(runUntil([&] { return GateNextScene::created > 0; }));
  EXPECT_EQ(world->preferences().getInt("IsVerified5"), 2);
}

TEST_F(AntiaddictionTest, AdultFromTheEighteenthBirthdayByTheCalendar) {
  // The rows can be checked by subtracting the dates as YYYYMMDD numbers, with 180000 or more
  // meaning adult: 20261223 - 20081224 = 179999 is a minor, 20261223 - 20081223 = 180000 an adult.
  // For 29 February, 20260228 - 20080229 = 179999 but 20260301 - 20080229 = 180072.
  struct Case {
    const char* birthday;
    int today;
    int state;
  } cases[] = {
      {"2008-12-24", 20261223, 1},  // the day before the 18th birthday
      {"2008-12-23", 20261223, 2},  // the birthday itself
      {"20081223", 20261223, 2},
      {"2008/12/24", 20261223, 1},
      {"2008-02-29", 20260228, 1},  // born on 29 February: not yet on 28 February
      {"2008-02-29", 20260301, 2},  // but on 1 March of a common year
      {"2008-02-29", 20280228, 2},
      {"2010-02-28", 20280229, 2},  // a leap-year today after a 28 February birthday
      {"2010-03-01", 20280229, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.birthday) + " on " + std::to_string(c.today));
    start("", {}, c.today);
    services->answerIdentity(identityAnswer("匹配", c.birthday));
    // Needed for the rows that come out as minors, since those start polling once verified.
    services->answerOnline(onlineAnswer(1, 0, 0));
    confirm(kName, kNumber);
    ASSERT_TRUE(runUntil([&] { return world->preferences().hasKey("IsVerified5"); }));
    EXPECT_EQ(world->preferences().getInt("IsVerified5"), c.state);
    EXPECT_EQ(gate().isCallPending("UpdateOnlineTime"), c.state == 1);
  }
}

// --- The log --------------------------------------------------------------------------------

TEST_F(AntiaddictionTest, NeitherLogHoldsTheNameTheNumberOrTheAnswerInTheClear) {
  start(R"(, "m_TestMode": false)");
  services->answerIdentity(identityAnswer("匹配", "2010-06-01"));
  // This answer repeats the name and the card number, so it has to be masked just as the identity
  // answer does.
  services->answerOnline(onlineAnswer(1, 0, 60000));
  confirm(kName, kNumber);
  ASSERT_TRUE(runUntil([&] { return gate().isFirstGet; }));
  std::string onScreen = world->findByPath("/SDK Root/CanvasLog/Panel/LogText").text()->text;
  EXPECT_NE(onScreen.find("下载信息是："), std::string::npos) << onScreen;
  // Ten asterisks stand for the ten characters of 2010-06-01: the masking keeps the length as well
  // as the field name.
  EXPECT_NE(onScreen.find(R"("birthday":"**********")"), std::string::npos) << "shape kept";
  // The list includes the birthday without dashes, so a date rewritten as plain digits must not
  // slip into either log.
  for (const char* secret : {kName, kNumber, "2010-06-01", "北京市东城区", "20100601"}) {
    SCOPED_TRACE(secret);
    EXPECT_EQ(onScreen.find(secret), std::string::npos);
    for (const LogLine& line : world->log().lines())
      EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
  }
}

// --- Play time --------------------------------------------------------------------------------

TEST_F(AntiaddictionTest, MinorsPlayTimeTipsAndTheDailyLimit) {
  // Time played counts in whole minutes, rounded down: 5399999 ms is one millisecond short of 90
  // minutes, counts as 89 and leaves 1. 5400000 / 60000 = 90 leaves 0 on a normal day but 180 - 90
  // = 90 on a holiday.
  struct Case {
    int holiday;
    long long durationMs;
    const char* leftTime;
    bool timeUp;
  } cases[] = {
      {0, 5399999, "剩余时间：1分钟", false},   // 89 minutes
      {0, 5400000, "剩余时间：0分钟", true},    // 90 minutes
      {1, 5400000, "剩余时间：90分钟", false},  // a holiday allows 180
      {1, 0, "剩余时间：180分钟", false},      {1, 10800000, "剩余时间：0分钟", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leftTime);
    // The answer must be set before start(), because a stored minor is polled without any click.
    services->answerOnline(onlineAnswer(1, c.holiday, c.durationMs));
    start("", {.verified = 1, .number = kNumber});
    EXPECT_TRUE(world->findByPath("/SDK Root/Panel_Loading").activeSelf());
    EXPECT_FALSE(form().activeSelf()) << "a verified minor gets no form";
    ASSERT_TRUE(runUntil([&] { return canvasPart("Panel_Tips").activeSelf(); }));
    EXPECT_EQ(canvasPart("Panel_Tips/TextTipsLeftTime").text()->text, c.leftTime);
    EXPECT_EQ(canvasPart("Panel_Tips/TextTipsContent").text()->text,
              c.holiday
                  ? "您是未成年人，按照有关规定，您法定节假日只能在线180分钟游戏。"
                  : "您是未成年人，按照有关规定，您非法定节假日（含周六日）只能在线90分钟游戏。");
    EXPECT_EQ(gate().canPlayTime, c.holiday ? 180 : 90);
    // The curfew panel is checked only after this wait, so the rows with time left show that it
    // really stays away.
    runAWhile();
    EXPECT_EQ(canvasPart("Panel_Curfew").activeSelf(), c.timeUp);
    EXPECT_EQ(services->copy(services->onlineTargets)[0],
              "/polymerization-tools/antiindulge/game-duration-today?gameid=5&cardid=" +
                  std::string(kNumber));
    if (c.timeUp) {
      EXPECT_EQ(canvasPart("Panel_Curfew/TextCurfew").text()->text,
                "由于您的账号已被纳入防沉迷系统，当天在线时间已满。(5秒后自动退出)");
      EXPECT_FALSE(world->app().quitRequested());
      // Game time, not real time: 0.1 seconds beyond the announced five.
      world->runSeconds(5.1f);
      EXPECT_TRUE(world->app().quitRequested()) << "the game ends 5 seconds later";
    }
    EXPECT_EQ(GateNextScene::created, 0) << "the minor waits for the tips to be closed";
    world->click(canvasPart("Panel_Tips/BtnClose"));
    EXPECT_FALSE(canvasPart("Panel_Tips").activeSelf());
    // The click only hides the tips; the scene load shows one frame later. This holds for the rows
    // whose time is up too, as the headless world goes on running after the quit request.
    world->runFrame();
    EXPECT_EQ(GateNextScene::created, 1);
  }
}

TEST_F(AntiaddictionTest, PollingEveryTwentySecondsCurfewAtEveryPollAndTipsOnlyOnce) {
  services->answerOnline(onlineAnswer(0, 0, 0));
  start("", {.verified = 1, .number = kNumber});
  ASSERT_TRUE(runUntil([&] { return canvasPart("Panel_Curfew").activeSelf(); }));
  EXPECT_EQ(canvasPart("Panel_Curfew/TextCurfew").text()->text,
            "由于您的账号已被纳入防沉迷系统，每日22：00至次日8：00，无法为您提供游戏服务。");
  EXPECT_FALSE(canvasPart("Panel_Tips").activeSelf()) << "the curfew comes before any tips";
  EXPECT_EQ(world->log().count("退出 游戏"), 1);

  // Long frames up to just before a poll, then short ones while its answer travels, so that a
  // slow answer never meets the poll after it.
  auto untilPolled = [&](const std::function<bool()>& done) {
    // runUntil() sleeps at least 1 ms per frame. At 0.5 s a frame, the 20 seconds between polls
    // are 40 frames and may pass in some 40 ms, less than a slow answer needs. At 0.01 s they are
    // 2000 frames, at least two real seconds.
    world->setFrameTime(0.01f);
    const bool reached = runUntil(done);
    world->setFrameTime(0.5f);
    return reached;
  };
  world->setFrameTime(0.5f);
  // Stops about a second short of the next poll, so the request count must still be one.
  world->runSeconds(19);
  EXPECT_EQ(services->copy(services->onlineTargets).size(), 1u);
  ASSERT_TRUE(untilPolled([&] { return world->log().count("退出 游戏") == 2; }));
  EXPECT_EQ(services->copy(services->onlineTargets).size(), 2u);
  // By now far more than the five seconds that end the game at the daily limit have passed, so the
  // curfew must not have started that countdown.
  EXPECT_FALSE(world->app().quitRequested()) << "the curfew quits through the button only";

  // Allowed again: the tips come once, later polls only check the limit.
  services->answerOnline(onlineAnswer(1, 0, 600000));
  world->runSeconds(19);
  ASSERT_TRUE(untilPolled([&] { return canvasPart("Panel_Tips").activeSelf(); }));
  EXPECT_EQ(canvasPart("Panel_Tips/TextTipsLeftTime").text()->text, "剩余时间：80分钟");
  // Hides the panel directly instead of clicking its close button, so the next scene is not
  // loaded. If the panel is up again after the next poll, the gate has shown the tips a second
  // time.
  canvasPart("Panel_Tips").setActive(false);
  // Reaching the 90 minutes writes the same log line as the curfew, which is why the count goes on
  // to 3.
  services->answerOnline(onlineAnswer(1, 0, 5400000));
  world->runSeconds(19);
  ASSERT_TRUE(untilPolled([&] { return world->log().count("退出 游戏") == 3; }));
  EXPECT_FALSE(canvasPart("Panel_Tips").activeSelf());
}

TEST_F(AntiaddictionTest, FailedPollsAreLoggedAndRetriedAtTheNextTick) {
  services->answerOnline("", 503);
  start("", {.verified = 1, .number = kNumber});
  ASSERT_TRUE(runUntil([&] { return world->log().contains("Error:HTTP 503"); }));
  // Valid JSON under status 200, but with text where the duration should be a number. It is logged
  // as "error:" in lower case, unlike the "Error:HTTP 503" line of the first failure.
  services->answerOnline(R"({"can_play":1,"is_holiday":0,"content":{"duration_today":"x"}})");
  world->setFrameTime(0.5f);
  // Stops half a second before the 20-second tick; the frames that runUntil() adds then cross it.
  world->runSeconds(19.5f);
  ASSERT_TRUE(runUntil([&] { return world->log().contains("error:"); }));
  EXPECT_FALSE(canvasPart("Panel_Tips").activeSelf());
  services->answerOnline(onlineAnswer(1, 0, 0));
  world->runSeconds(19.5f);
  ASSERT_TRUE(runUntil([&] { return canvasPart("Panel_Tips").activeSelf(); }));
}

// --- Stored state and start-up ------------------------------------------------------------------

TEST_F(AntiaddictionTest, StoredStateSevenShowsNoFormStartsNoPollingAndLoadsNothing) {
  start("", {.verified = 7});
  runAWhile();
  EXPECT_FALSE(world->find("CanvasVerified"));
  EXPECT_FALSE(gate().isCallPending("UpdateOnlineTime"));
  EXPECT_TRUE(world->log().contains("verifieded is:"));
  // The count matters: the state is logged once, not in each frame of the wait above.
  EXPECT_EQ(world->log().count("verifieded is:"), 1);
  // The gate neither holds the player nor loads the next scene itself, so without a start screen
  // the game stays where it is.
  EXPECT_EQ(GateNextScene::created, 0);
  EXPECT_FALSE(gate().HoldsPlayer()) << "a start screen would go ahead";
}

TEST_F(AntiaddictionTest, DisabledGateLoadsTheNextSceneAtOnceAndClearedDataAsksAgain) {
  start(R"(, "m_Enable": false)");
  EXPECT_EQ(gate().SplashTime, 0);
  world->runFrame();
  EXPECT_EQ(GateNextScene::created, 1);

  // State 2 would normally let the player straight in, so seeing the form proves that the stored
  // data was cleared before the gate looked at it.
  start(R"(, "m_ClearDataRuntime": true)", {.verified = 2, .number = kNumber});
  EXPECT_FALSE(world->preferences().hasKey("IsVerified5"));
  EXPECT_FALSE(world->preferences().hasKey("IdentityNum5"));
  EXPECT_TRUE(form().activeSelf());
}

TEST_F(AntiaddictionTest, SplashHidesAfterItsTimeAndTestModeUsesTheTestIdentity) {
  start();
  EXPECT_TRUE(world->findByPath("/SDK Root/CanvasSplash").activeSelf());
  // 5.9 and then 0.2 more seconds bracket a splash of about six seconds. In test mode, below, it
  // must be gone after 1.1.
  world->runSeconds(5.9f);
  EXPECT_TRUE(world->findByPath("/SDK Root/CanvasSplash").activeSelf());
  world->runSeconds(0.2f);
  EXPECT_FALSE(world->findByPath("/SDK Root/CanvasSplash").activeSelf());

  // Destroys the first world before the second is built, whereas start() alone would do it the
  // other way round.
  world.reset();
  start(R"(, "m_TestMode": true)");
  EXPECT_TRUE(world->findByPath("/SDK Root/CanvasLog").activeSelf());
  world->runSeconds(1.1f);
  EXPECT_FALSE(world->findByPath("/SDK Root/CanvasSplash").activeSelf());
  world->mutableSettings().set(std::string(AntiaddictionComponent::kTestNameSetting), "测试");
  world->mutableSettings().set(std::string(AntiaddictionComponent::kTestNumberSetting),
                               "110101199001011234");
  services->answerIdentity(identityAnswer("匹配", "1990-01-01"));
  confirm("", "");  // the typed fields do not count in test mode
  ASSERT_TRUE(runUntil([&] { return GateNextScene::created > 0; }));
  EXPECT_EQ(services->copy(services->identityTargets)[0],
            "/lianzhuo/idcard?cardno=110101199001011234&name=%E6%B5%8B%E8%AF%95");
}

TEST_F(AntiaddictionTest, LoadingTextCyclesFourToEightCharacters) {
  const std::string closed = "https://127.0.0.1:" + std::to_string(test::closedLocalPort());
  // Each poll fails, so no play time answer ends the loading display during the 4.2 seconds
  // measured here.
  services->answerOnline("", 503);
  start("", {.verified = 1, .number = kNumber});
  world->setFrameTime(0.1f);
  // Counts characters, not bytes: "加载中..." is 6 characters but 12 bytes in UTF-8.
  auto shown = [&] {
    return characterCount(world->findByPath("/SDK Root/Panel_Loading/TextLoading").text()->text);
  };
  std::vector<int> counts{shown()};
  for (int step = 0; step < 7; ++step) {
    world->runSeconds(0.6f);
    counts.push_back(shown());
  }
  // One to five dots follow three characters, giving lengths 4 to 8. Seven steps pass the wrap
  // from 8 back to 4 once and end at 6, the three dots checked next.
  EXPECT_EQ(counts, (std::vector<int>{4, 5, 6, 7, 8, 4, 5, 6}));
  EXPECT_EQ(world->findByPath("/SDK Root/Panel_Loading/TextLoading").text()->text, "加载中...");
  (void)closed;
}

// --- Ordering with the start screen
// -----------------------------------------------------------------

TEST_F(AntiaddictionTest, WithAStartScreenTheNextSceneLoadsOnceAfterBothLetThePlayerThrough) {
  services->answerIdentity(identityAnswer("匹配", "2010-06-01"));
  services->answerOnline(onlineAnswer(1, 0, 0));
  // The agreement is stored as accepted, so the health screen can run out without a click.
  start("", {.agreed = 1}, 20261223, kStartScreen);
  world->setFrameTime(0.1f);
  world->runSeconds(3.5f);
  EXPECT_FALSE(world->findByPath("/Canvas/Health").activeSelf()) << "the health screen is over";
  EXPECT_EQ(GateNextScene::created, 0) << "but the form still holds the player";

  // Short frames again for the network wait: at 0.1 s a frame, 20 seconds of game time could pass
  // in about 200 real milliseconds and bring on further polls.
  world->setFrameTime(1.0f / 60);
  confirm(kName, kNumber);
  ASSERT_TRUE(runUntil([&] { return GateNextScene::created > 0; }));
  EXPECT_EQ(world->preferences().getInt("IsVerified5"), 1);
  // The minor's first tips arrive in the next scene; closing them loads nothing again.
  ASSERT_TRUE(runUntil([&] { return canvasPart("Panel_Tips").activeSelf(); }));
  // The panel is still found under the SDK object although the next scene has loaded, so the gate
  // must survive the change of scene.
  world->click(canvasPart("Panel_Tips/BtnClose"));
  world->runFrames(3);
  EXPECT_EQ(GateNextScene::created, 1);
  EXPECT_TRUE(world->find("Next"));
}

TEST_F(AntiaddictionTest, WithAStartScreenAVerifiedAdultGoesThroughAfterTheHealthScreen) {
  start("", {.verified = 2, .number = kNumber, .agreed = 1}, 20261223, kStartScreen);
  world->setFrameTime(0.1f);
  // 2.8 and then 0.4 more seconds bracket a health screen of about three seconds. The two seconds
  // after that show that the load is not repeated.
  world->runSeconds(2.8f);
  EXPECT_EQ(GateNextScene::created, 0);
  world->runSeconds(0.4f);
  EXPECT_EQ(GateNextScene::created, 1);
  world->runSeconds(2);
  EXPECT_EQ(GateNextScene::created, 1);
}

// --- The desktop build's publisher simulator ------------------------------------------------

class SimulatedPublisherTest : public AntiaddictionTest {
 protected:
  /// Puts the simulator in front of the world's client as the desktop window does.
  void simulate(bool on) {
    // Call this after start(), which creates the world, and before confirm(). The first frame has
    // already run by then, which is fine for an unverified player because nothing has been sent
    // yet. The world's client is handed over to be wrapped, so with the simulator off requests
    // still reach the local servers.
    world->mutableSettings().set("publisher.simulate", on ? "true" : "false");
    world->wrapWebClient([&](std::unique_ptr<WebClient> web) {
      return PublisherSimulator::around(std::move(web), world->settings());
    });
  }
};

TEST_F(SimulatedPublisherTest, OffTheRealServicesGetTheRequestsAsTheScriptsSendThem) {
  start();
  simulate(false);
  services->answerIdentity(identityAnswer("匹配", "1990-03-07"));
  confirm(kName, "110105199003071239");
  ASSERT_TRUE(runUntil([&] { return GateNextScene::created > 0; }));
  auto targets = services->copy(services->identityTargets);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0],
            "/lianzhuo/idcard?cardno=110105199003071239&name=%E5%BC%A0%E5%B0%8F%E6%98%8E");
  EXPECT_EQ(services->copy(services->authorizations)[0], std::string("CODE ") + kAccessCode);
  auto bodies = services->copy(services->storeBodies);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0], std::string(R"({"gameid":"5","cardid":"110105199003071239","realname":")") +
                           kName + R"("})");
  EXPECT_EQ(services->copy(services->storeTypes)[0], "application/json;charset=utf-8");
}

TEST_F(SimulatedPublisherTest, OnItAnswersTheGateAsTheServicesWouldAndTheyHearNothing) {
  struct Case {
    const char* what;
    const char* number;
    // 0 means that nothing was stored because the identity was refused.
    int state;  // stored afterwards under "IsVerified5"
  };
  // The check character comes from the weighted digit sum modulo 11. For 11010519900307123 the sum
  // is 190, remainder 3, which calls for 9, so the ending 8 is wrong. For 11010519900307101 it is
  // 178, remainder 2, which calls for X. The number dated 2099 has a correct check character, so
  // only its date can get it refused.
  const Case cases[] = {
      {"adult", "110105199003071239", 2},
      {"adult, lower-case x", "11010519900307101x", 2},
      {"minor", "110105202006150025", 1},
      {"bad check character", "110105199003071238", 0},
      {"future birth date", "110105209901011234", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GateNextScene::created = 0;
    start();
    simulate(true);
    confirm(kName, c.number);
    ASSERT_TRUE(runUntil([&] { return verificationEnded(); }));
    EXPECT_EQ(world->preferences().getInt("IsVerified5"), c.state);
    EXPECT_EQ(errorShown(), c.state == 0);
    if (c.state == 1) {
      // The minor's play time comes from the simulator too: nothing played yet this run.
      ASSERT_TRUE(runUntil([&] { return canvasPart("Panel_Tips").activeSelf(); }));
      EXPECT_EQ(canvasPart("Panel_Tips/TextTipsLeftTime").text()->text, "剩余时间：90分钟");
    }
  }
  // Late requests get time to arrive before the servers' lists, which cover all the cases above,
  // are found empty.
  runAWhile();
  EXPECT_TRUE(services->copy(services->identityTargets).empty());
  EXPECT_TRUE(services->copy(services->storeBodies).empty());
  EXPECT_TRUE(services->copy(services->onlineTargets).empty());
}

}  // namespace
}  // namespace jr
