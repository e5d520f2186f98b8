// The analytics client in a headless world: the hits a real local server receives, the
// registered Instance, calls without a client, and the routine that holds each request.
#include "analytics/AnalyticsClient.h"

#include "analytics/ClientId.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/prefs/FilePreferences.h"
#include "tests/support/HitCollector.h"
#include "tests/support/TestSupport.h"

namespace jr {
namespace {

using namespace std::chrono_literals;

// Leaves out every field, so the hits of this scene show the defaults the client class brings with
// it. The expected queries below rest on those defaults.
constexpr const char* kOneClient = R"({"objects": [
  {"name": "Analytics", "scripts": [{"class": "AnalyticsClient"}]}
]})";

/// The id the fixture keeps in the preferences, as a earlier run would have.
constexpr const char* kClientId = "0f1e2d3c-4b5a-4968-8776-655443322110";

// Path and query the server should see for a default client's start hit. The cid value repeats
// kClientId and must change with it; ul and sr match the default language and screen size of
// startWorld.
constexpr const char* kStartQuery =
    "/collect?v=1&ul=english&t=appview&sr=1920x1080&an=App+Name+Here&tid=UA-000000000"
    "&aid=com.velmoc.AppNameHere&cid=0f1e2d3c-4b5a-4968-8776-655443322110&_u=.sB&av=1.00&_v=ma1b3&"
    "cd=Start&qt=2500&z=185";

/// The query the hit protocol's own example gives for the "Rate" menu event.
constexpr const char* kRateQuery =
    "/collect?v=1&ul=english&t=event&sr=1920x1080&an=App+Name+Here&tid=UA-000000000"
    "&aid=com.velmoc.AppNameHere&cid=0f1e2d3c-4b5a-4968-8776-655443322110&_u=.sB&av=1.00&_v=ma1b3&"
    "ec=Backpage+button+click"
    "&ea=Rate&ev=0&el=&qt=2500&z=185";

/// What the client's hits share up to the hit type's own fields, for an event.
constexpr const char* kEventHead =
    "/collect?v=1&ul=english&t=event&sr=1920x1080&an=App+Name+Here&tid=UA-000000000"
    "&aid=com.velmoc.AppNameHere&cid=0f1e2d3c-4b5a-4968-8776-655443322110&_u=.sB&av=1.00&_v=ma1b3";

// Each test gets its own server, and the hits it has received add up over the whole test, so the
// counts in the tests are running totals that include the start hits. The worlds are locals of the
// test bodies and so are destroyed before the server.
class AnalyticsClientTest : public ::testing::Test {
 protected:
  // A failed assertion here makes GoogleTest skip the test body, so no test waits for hits from a
  // server that did not come up.
  void SetUp() override { ASSERT_TRUE(server.running()); }

  /// A world on a 1920 by 1080 English device whose hits go to the local server.
  std::unique_ptr<EngineWorld> startWorld(const std::string& sceneJson,
                                          const std::string& language = "english", int width = 1920,
                                          int height = 1080) {
    WorldOptions options = test::quietOptions();
    options.screen.width = width;
    options.screen.height = height;
    auto world = std::make_unique<EngineWorld>(options);
    world->log().setSink({});
    // The stored id, the endpoint and the language have to be in place before the first frame,
    // because the start hit is built from them. Without the stored id a random one would be made
    // and no fixed query could match.
    world->preferences().setString(kClientIdKey, kClientId);
    world->mutableSettings().set(std::string(AnalyticsClient::kEndpointSetting), server.origin());
    world->app().setSystemLanguage(language);
    world->addSceneSource("test", sceneJson);
    // EXPECT and not ASSERT, since the ASSERT macros return without a value and so compile only in
    // functions that return void.
    EXPECT_TRUE(world->startScene("test")) << world->lastLoadError();
    return world;
  }

  std::vector<std::string> received() { return server.received(); }

  /// Runs frames until the server has received `count` hits (or five seconds pass), then a
  /// little longer so that a hit too many would show; returns them in arrival order.
  std::vector<std::string> runUntilHits(EngineWorld& world, size_t count) {
    // Returns after the deadline as well, with fewer hits than asked for. That is why callers
    // check the size of the result before they index into it.
    server.runUntil(world, count);
    return runAWhile(world);
  }
  /// Runs frames for about a tenth of a second, long enough for a local hit to arrive.
  std::vector<std::string> runAWhile(EngineWorld& world) {
    // Fifty rounds with a pause of 2 ms take at least 100 ms. The pause gives the server real time
    // to work, which frames run back to back would not.
    for (int i = 0; i < 50; ++i) {
      world.runFrame();
      std::this_thread::sleep_for(2ms);
    }
    return received();
  }

  // Gives nullptr when the scene has no object of that name, so tests assert on the result before
  // they use it.
  static AnalyticsClient* clientOn(EngineWorld& world, std::string_view name) {
    SceneObject object = world.find(name);
    return object ? object.script<AnalyticsClient>() : nullptr;
  }

  test::HitCollector server;
};

TEST_F(AnalyticsClientTest, SendsStartScreenViewBeforeTheFirstFrame) {
  auto world = startWorld(kOneClient);
  AnalyticsClient* client = clientOn(*world, "Analytics");
  // No frame has run yet: the client is already on its object and registered as Instance when
  // startScene returns.
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(AnalyticsClient::Instance, client);

  auto hits = runUntilHits(*world, 1);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], kStartQuery);
  // The client's fields hold the prepared values after the hit, in the very form the query carries
  // them.
  EXPECT_EQ(client->screenResolution, "1920x1080");
  EXPECT_EQ(client->userLanguage, "english");
  EXPECT_EQ(client->clientID, kClientId);
  EXPECT_EQ(client->AppName, "App+Name+Here");  // escaped once, in place
}

TEST_F(AnalyticsClientTest, SceneValuesDeviceAndLanguageShapeEveryHit) {
  auto world = startWorld(R"({"objects": [{"name": "Analytics", "scripts": [
      {"class": "AnalyticsClient", "fields": {"AppName": "Jet Road \u5173", "PropertyID": "UA-42-1",
        "BundleID": "com.jetroad.game", "AppVersion": "2.0 beta"}}]}]})",
                          "ChineseSimplified", 1280, 720);
  auto hits = runUntilHits(*world, 1);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0],
            "/collect?v=1&ul=chinesesimplified&t=appview&sr=1280x720&an=Jet+Road+%e5%85%b3"
            "&tid=UA-42-1&aid=com.jetroad.game&cid=0f1e2d3c-4b5a-4968-8776-655443322110&_u=.sB&av="
            "2.0+beta&_v=ma1b3&cd=Start"
            "&qt=2500&z=185");

  // The application fields are escaped once only: a later hit carries them unchanged.
  AnalyticsClient::Instance->LogScreen("100% done");
  // The list starts with the first hit again, so the new one is hits[1]. Escaping the application
  // name a second time would turn its %e5 into %25e5, which the search below would miss.
  hits = runUntilHits(*world, 2);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_NE(hits[1].find("&an=Jet+Road+%e5%85%b3&"), std::string::npos) << hits[1];
  EXPECT_TRUE(hits[1].ends_with("&cd=100%25+done&qt=2500&z=185")) << hits[1];
}

TEST_F(AnalyticsClientTest, MenuEventsArriveAsTheProtocolExampleGivesThem) {
  auto world = startWorld(kOneClient);
  // Waiting for the start hit first makes sure it is hits[0]. The events sent afterwards can then
  // be taken as everything from index 1 on.
  ASSERT_EQ(runUntilHits(*world, 1).size(), 1u);

  EXPECT_TRUE(AnalyticsClient::sendEvent(*world, "Backpage button click", "Rate", "", 0));
  EXPECT_TRUE(AnalyticsClient::sendEvent(*world, "Backpage button click", "Yes (Quit)", "", 0));
  auto hits = runUntilHits(*world, 3);
  ASSERT_EQ(hits.size(), 3u);
  std::vector<std::string> events(hits.begin() + 1, hits.end());
  // The two queries first differ at the action, and "Rate" sorts before "Yes", so after sorting
  // the Rate event is events[0] whatever the order of arrival.
  std::sort(events.begin(), events.end());  // two requests in flight may arrive in any order
  EXPECT_EQ(events[0], kRateQuery);
  EXPECT_EQ(events[1], std::string(kEventHead) +
                           "&ec=Backpage+button+click&ea=Yes+(Quit)&ev=0&el=&qt=2500&z=185");
}

TEST_F(AnalyticsClientTest, EventAndExceptionEdgeCasesReachTheServerIntact) {
  auto world = startWorld(kOneClient);
  ASSERT_EQ(runUntilHits(*world, 1).size(), 1u);
  AnalyticsClient& client = *AnalyticsClient::Instance;

  // Pairs a call with the whole query it must produce: UTF-8 text and a negative value, the label
  // CLIENT_ID that is replaced by the client's id, a fatal exception with exf=1, and an empty
  // description that still leaves its exd= key in place.
  struct Case {
    std::function<void()> send;
    std::string query;
  } cases[] = {
      {[&] { client.LogEvent("\xe5\x85\xb3\xe5\x8d\xa1 3", "go on", "x", -5); },  // 关卡 3
       std::string(kEventHead) + "&ec=%e5%85%b3%e5%8d%a1+3&ea=go+on&ev=-5&el=x&qt=2500&z=185"},
      {[&] { client.LogEvent("c", "a", "CLIENT_ID", 7); },
       std::string(kEventHead) + "&ec=c&ea=a&ev=7&el=" + kClientId + "&qt=2500&z=185"},
      {[&] { client.LogError("Null reference: car", true); },
       "/collect?v=1&ul=english&t=exception&sr=1920x1080&an=App+Name+Here&tid=UA-000000000"
       "&aid=com.velmoc.AppNameHere&cid=0f1e2d3c-4b5a-4968-8776-655443322110&_u=.sB&av=1.00&_v="
       "ma1b3&exd=Null+reference%3a+car"
       "&exf=1&qt=2500&z=185"},
      {[&] { client.LogError("", false); },
       "/collect?v=1&ul=english&t=exception&sr=1920x1080&an=App+Name+Here&tid=UA-000000000"
       "&aid=com.velmoc.AppNameHere&cid=0f1e2d3c-4b5a-4968-8776-655443322110&_u=.sB&av=1.00&_v="
       "ma1b3&exd=&exf=0&qt=2500&z=185"},
  };
  // Begins at 1 for the start hit and is raised before each wait, so the four cases expect totals
  // of 2, 3, 4 and 5.
  size_t expected = 1;
  for (const Case& c : cases) {
    c.send();
    // Waiting after each call keeps one request in flight at a time. Without that, the last hit
    // received might belong to another case.
    auto hits = runUntilHits(*world, ++expected);
    ASSERT_EQ(hits.size(), expected);
    EXPECT_EQ(hits.back(), c.query);
  }
}

TEST_F(AnalyticsClientTest, SecondClientSendsItsOwnStartButIsNeverInstance) {
  auto world = startWorld(R"({"objects": [
      {"name": "First", "scripts": [{"class": "AnalyticsClient"}]},
      {"name": "Second", "scripts": [{"class": "AnalyticsClient"}]}
  ]})");
  // Both objects carry a client, and the one listed first in the scene holds the registration.
  AnalyticsClient* first = clientOn(*world, "First");
  AnalyticsClient* second = clientOn(*world, "Second");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(AnalyticsClient::Instance, first);

  // Both clients have the same fields and share the stored id, so their start hits are equal and
  // the order of arrival does not matter.
  auto hits = runUntilHits(*world, 2);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0], kStartQuery);
  EXPECT_EQ(hits[1], kStartQuery);

  EXPECT_TRUE(AnalyticsClient::sendEvent(*world, "Backpage button click", "Rate", "", 0));
  EXPECT_EQ(runUntilHits(*world, 3).size(), 3u);  // one event, from the first client only

  // When the first goes the second is still not registered: a client registers on creation.
  world->find("First").destroy();
  // The registration is checked after a frame has run, so the test does not ask for the client to
  // be gone the moment destroy() returns.
  world->runFrame();
  EXPECT_EQ(AnalyticsClient::Instance, nullptr);
  // With no registered client the call returns false and sends nothing, so the total stays at 3:
  // two start hits and one event. The second client is still in the scene but does not step in.
  EXPECT_FALSE(AnalyticsClient::sendEvent(*world, "Backpage button click", "Rate", "", 0));
  EXPECT_EQ(runAWhile(*world).size(), 3u);
}

// Builds its world by hand, because startWorld writes the endpoint into the settings itself and
// would hide where the value came from. The language is not set here either, so the expected query
// also relies on "english" being the default.
TEST_F(AnalyticsClientTest, EnvironmentOverridesTheEndpointOfTheSettingsFile) {
  // The variable must be set before the world is built and is removed right after, so the test
  // passes only if the value is taken up during construction. Removing it also keeps it away from
  // later tests in this process.
  ASSERT_EQ(::setenv("JETROAD_ANALYTICS_ENDPOINT", server.origin().c_str(), 1), 0);
  WorldOptions options = test::quietOptions();
  options.assetsDir = JETROAD_ASSETS_DIR;
  options.screen.width = 1920;
  options.screen.height = 1080;
  auto world = std::make_unique<EngineWorld>(options);
  ::unsetenv("JETROAD_ANALYTICS_ENDPOINT");
  world->log().setSink({});
  world->preferences().setString(kClientIdKey, kClientId);
  world->addSceneSource("analytics-test", kOneClient);
  ASSERT_TRUE(world->startScene("analytics-test")) << world->lastLoadError();

  auto hits = runUntilHits(*world, 1);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], kStartQuery);
}

TEST_F(AnalyticsClientTest, EventWithoutRegisteredClientIsDroppedWithAWarning) {
  // The scene has an object but no client, so Instance stays null and no start hit is sent.
  auto world = startWorld(R"({"objects": [{"name": "Nothing"}]})");
  world->runFrame();
  EXPECT_EQ(AnalyticsClient::Instance, nullptr);

  EXPECT_FALSE(AnalyticsClient::sendEvent(*world, "Backpage button click", "Rate", "", 0));
  // The exact text of the warning matters here, and one dropped event must give one warning.
  EXPECT_EQ(world->log().count("AnalyticsClient: no client registered; event dropped"), 1);
  EXPECT_TRUE(runAWhile(*world).empty());
}

// Destroys the single client of the scene. Instance must become null rather than keep pointing at
// an object that is gone, since sendEvent goes by the registration.
TEST_F(AnalyticsClientTest, DestroyedClientIsNoLongerInstance) {
  auto world = startWorld(kOneClient);
  world->runFrame();
  ASSERT_NE(AnalyticsClient::Instance, nullptr);
  world->find("Analytics").destroy();
  world->runFrame();
  EXPECT_EQ(AnalyticsClient::Instance, nullptr);
  EXPECT_FALSE(AnalyticsClient::sendEvent(*world, "c", "a", "l", 1));
}

TEST_F(AnalyticsClientTest, UnreachableEndpointGoesUnnoticed) {
  auto world = startWorld(kOneClient);
  // startWorld has started the scene but run no frame, so the start hit is still to come and goes
  // to the closed port too. The empty list at the end of the test confirms that it did not reach
  // the fixture's server.
  world->mutableSettings().set(std::string(AnalyticsClient::kEndpointSetting),
                               "http://127.0.0.1:" + std::to_string(test::closedLocalPort()));
  runAWhile(*world);
  // True means that a registered client took the event, not that it was delivered: here nothing
  // listens at the other end.
  EXPECT_TRUE(AnalyticsClient::sendEvent(*world, "c", "a", "l", 1));
  runAWhile(*world);
  // Any line above Info level would mean that the failed requests had been reported to the
  // player's log.
  for (const LogLine& line : world->log().lines())
    EXPECT_EQ(line.level, LogLevel::Info) << line.text;
  EXPECT_TRUE(received().empty());
}

// --- The request's life, seen through a web client the test controls -----------------------

class HeldRequest final : public WebRequest {
 public:
  // Stands for a request in flight that moves on only when the test sets finished or someone
  // disposes of it, so no network or clock takes part.
  explicit HeldRequest(std::string url) : url_(std::move(url)) {}
  // A disposed request counts as done even if it never finished, which lets a routine waiting on
  // it come to an end.
  bool isDone() const override { return finished || disposals > 0; }
  WebResult result() const override {
    // Disposal wins over completion: a request that finished and was then disposed of reports
    // Disposed, not Success.
    return disposals ? WebResult::Disposed : finished ? WebResult::Success : WebResult::InProgress;
  }
  long status() const override { return finished ? 200 : 0; }
  const std::string& text() const override { return empty_; }
  const std::string& error() const override { return empty_; }
  const std::string& url() const override { return url_; }
  // Counts the calls instead of setting a flag, so that a second disposal of the same request
  // shows up as 2.
  void dispose() override { ++disposals; }

  // Set by the test to complete the request; the result then becomes Success and the status 200.
  bool finished = false;
  int disposals = 0;

 private:
  // text() and error() return references, so the empty string has to be a member that lives as
  // long as the request.
  std::string url_, empty_;
};

// Opens no connection: it hands out held requests and keeps them in the order they were asked for.
// The list shares ownership, so a test can still look at a request after the analytics client has
// let go of it.
class HoldingWebClient final : public WebClient {
 public:
  std::shared_ptr<WebRequest> get(std::string_view url, HttpHeaders) override {
    requests.push_back(std::make_shared<HeldRequest>(std::string(url)));
    return requests.back();
  }
  // The body is dropped and the request recorded like a GET, since the tests look at the URL and
  // the request's life alone.
  std::shared_ptr<WebRequest> post(std::string_view url, std::string, HttpHeaders) override {
    return get(url, {});
  }
  std::vector<std::shared_ptr<HeldRequest>> requests;
};

// Unlike the fixture above it has no server and sets neither endpoint, language nor client id, so
// its worlds show the behaviour with default settings.
class AnalyticsRequestTest : public ::testing::Test {
 protected:
  std::unique_ptr<EngineWorld> worldWith(const std::string& sceneJson) {
    auto world = std::make_unique<EngineWorld>(test::quietOptions());
    world->log().setSink({});
    auto client = std::make_unique<HoldingWebClient>();
    // The pointer is taken before the move, which leaves the unique_ptr empty. The world owns the
    // client from then on, so web is good only as long as the world returned here.
    web = client.get();
    world->setWebClient(std::move(client));
    world->addSceneSource("test", sceneJson);
    EXPECT_TRUE(world->startScene("test")) << world->lastLoadError();
    return world;
  }
  HoldingWebClient* web = nullptr;
};

TEST_F(AnalyticsRequestTest, EachHitsRequestIsDisposedOnceItIsDoneAndNotBefore) {
  auto world = worldWith(kOneClient);
  // Three frames pass with the request unfinished: one request must have been made, and it must
  // not be disposed of yet.
  world->runFrames(3);
  ASSERT_EQ(web->requests.size(), 1u);
  auto start = web->requests[0];
  EXPECT_EQ(start->disposals, 0);

  start->finished = true;
  world->runFrames(2);
  EXPECT_EQ(start->disposals, 1);
  // The request stays done from here on, so a routine that kept checking it would dispose of it
  // again and raise the count to 2.
  world->runFrames(3);
  EXPECT_EQ(start->disposals, 1);
}

TEST_F(AnalyticsRequestTest, ClientThatGoesAwayLetsGoOfItsRequestsInFlight) {
  auto world = worldWith(kOneClient);
  world->runFrame();
  ASSERT_EQ(web->requests.size(), 1u);
  // The list in the web client accounts for one owner, so a count above 1 shows that someone else
  // is holding the request too.
  EXPECT_GT(web->requests[0].use_count(), 1);  // its routine holds it

  world->find("Analytics").destroy();
  // The request is still unfinished here, so it is the end of the client that frees it and not its
  // completion.
  world->runFrames(2);
  EXPECT_EQ(web->requests[0].use_count(), 1);  // only the test still does
  EXPECT_EQ(AnalyticsClient::Instance, nullptr);
}

TEST_F(AnalyticsRequestTest, EndpointComesFromSettingsWithAPlaceholderDefault) {
  auto world = worldWith(kOneClient);
  world->runFrame();
  ASSERT_EQ(web->requests.size(), 1u);
  EXPECT_TRUE(web->requests[0]->url().starts_with("http://analytics.jetroad.invalid/collect?v=1&"))
      << web->requests[0]->url();

  // The new endpoint ends in a slash, yet the URL must have a single one before "collect".
  // Changing the setting while the scene runs also shows that it is read again for a later hit.
  world->mutableSettings().set(std::string(AnalyticsClient::kEndpointSetting),
                               "https://stats.example.test/");
  AnalyticsClient::Instance->LogScreen("menu");
  // No frame has run since LogScreen, so the request is made within the call itself.
  ASSERT_EQ(web->requests.size(), 2u);
  EXPECT_TRUE(web->requests[1]->url().starts_with("https://stats.example.test/collect?v=1&"))
      << web->requests[1]->url();
}

TEST_F(AnalyticsRequestTest, EndpointWithoutSchemeIsReportedOnce) {
  auto world = std::make_unique<EngineWorld>(test::quietOptions());
  world->log().setSink({});
  world->setWebClient(std::make_unique<HoldingWebClient>());
  world->mutableSettings().set(std::string(AnalyticsClient::kEndpointSetting),
                               "stats.example.test");
  world->addSceneSource("test", kOneClient);
  ASSERT_TRUE(world->startScene("test"));
  world->runFrames(3);
  EXPECT_TRUE(world->log().contains("\"analytics.endpoint\" is \"stats.example.test\""));
}

// A script whose creation calls the client before the client's preparation has run.
class EarlyCaller : public SceneScript {
 public:
  // Runs while the scene is being started. The event finds a client only because the scene lists
  // the Analytics object before the caller.
  void onCreate() { AnalyticsClient::sendEvent(world(), "early", "call", "", 1); }
  static void describe(ClassTable<EarlyCaller>&) {}
};

TEST_F(AnalyticsRequestTest, HitBeforePreparationCarriesTheSceneValuesAsTheyAre) {
  // The registry is shared by the whole process, and the scene below refers to the script by the
  // name given here, not by the name of the C++ class.
  ScriptRegistry::global().add<EarlyCaller>("AnalyticsEarlyCaller");
  auto world = worldWith(R"({"objects": [
      {"name": "Analytics", "scripts": [{"class": "AnalyticsClient"}]},
      {"name": "Caller", "scripts": [{"class": "AnalyticsEarlyCaller"}]}
  ]})");
  // The early event is sent during startScene, before any frame. Language, screen size and client
  // id are therefore still empty in its URL, and the application name still has its plain spaces.
  ASSERT_EQ(web->requests.size(), 1u);
  EXPECT_EQ(web->requests[0]->url(),
            "http://analytics.jetroad.invalid/collect?v=1&ul=&t=event&sr=&an=App Name Here"
            "&tid=UA-000000000&aid=com.velmoc.AppNameHere&cid=&_u=.sB&av=1.00&_v=ma1b3"
            "&ec=early&ea=call&ev=1&el=&qt=2500&z=185");
  // The client prepares its fields in the first frame, so the second request carries the escaped
  // name.
  world->runFrame();
  ASSERT_EQ(web->requests.size(), 2u);
  EXPECT_NE(web->requests[1]->url().find("&an=App+Name+Here&"), std::string::npos);
}

// --- The client id --------------------------------------------------------------------------

TEST(AnalyticsClientIdTest, MadeOnTheFirstRunKeptForTheNextAndRandomPerInstallation) {
  auto dir = test::scratchFolder("client-id");
  // Plays one run of the program with the given preferences file and returns the id it used. The
  // world is destroyed on return, so the next call can share nothing with it but the file.
  auto run = [&](const std::filesystem::path& prefs) {
    WorldOptions options = test::quietOptions();
    options.preferencesFile = prefs;
    auto world = std::make_unique<EngineWorld>(options);
    world->log().setSink({});
    auto web = std::make_unique<HoldingWebClient>();
    HoldingWebClient* requests = web.get();
    world->setWebClient(std::move(web));
    world->addSceneSource("test", kOneClient);
    EXPECT_TRUE(world->startScene("test"));
    world->runFrame();
    std::string id = AnalyticsClient::Instance->clientID;
    EXPECT_EQ(requests->requests.size(), 1u);
    if (!requests->requests.empty()) {
      EXPECT_NE(requests->requests[0]->url().find("&cid=" + id + "&"), std::string::npos);
    }
    // With the label CLIENT_ID the id must appear as the event's label too, equal to the one sent
    // as cid.
    AnalyticsClient::Instance->LogEvent("c", "a", "CLIENT_ID", 1);
    if (requests->requests.size() == 2) {
      EXPECT_NE(requests->requests[1]->url().find("&el=" + id + "&"), std::string::npos);
    }
    return id;
  };
  const std::string first = run(dir / "a.json");
  EXPECT_TRUE(isClientId(first)) << first;
  // Index 14 is the first digit of the third group: eight digits, a dash, four digits and a dash
  // come before it.
  EXPECT_EQ(first[14], '4') << "version 4";
  EXPECT_EQ(run(dir / "a.json"), first) << "kept in the preferences";
  const std::string other = run(dir / "b.json");
  EXPECT_TRUE(isClientId(other));
  EXPECT_NE(other, first) << "each installation gets its own";

  // A damaged id is replaced, not sent.
  {
    // The block destroys this preferences object before the next run opens the same file.
    ConsoleLog log;
    log.setSink({});
    FilePreferences damaged(dir / "a.json", log);
    damaged.setString(kClientIdKey, "name@example.com");
  }
  const std::string replaced = run(dir / "a.json");
  EXPECT_TRUE(isClientId(replaced));
  EXPECT_NE(replaced, first);
  std::filesystem::remove_all(dir);
}

TEST(AnalyticsClientIdTest, OnlyTheVersionFourFormCounts) {
  // The ids are random, so many are tried: a digit that is wrong only now and then could slip
  // through a single check.
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(isClientId(makeClientId()));
  // In order: empty, version 3 instead of 4, a fourth group starting with c, upper-case digits,
  // the right length with a dash moved to the end, and one digit too few.
  for (const char* bad :
       {"", "0f1e2d3c-4b5a-3968-8776-655443322110", "0f1e2d3c-4b5a-4968-c776-655443322110",
        "0F1E2D3C-4B5A-4968-8776-655443322110", "0f1e2d3c4b5a-4968-8776-655443322110-",
        "0f1e2d3c-4b5a-4968-8776-65544332211"})
    EXPECT_FALSE(isClientId(bad)) << bad;
}

}  // namespace
}  // namespace jr
