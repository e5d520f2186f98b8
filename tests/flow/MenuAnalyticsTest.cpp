// The menus' two analytics events, as a real local server receives them.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "analytics/AnalyticsClient.h"
#include "analytics/ClientId.h"
#include "engine/net/CurlWebClient.h"
#include "flow/MenuControl.h"
#include "flow/UICONTROL.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

using namespace std::chrono_literals;

// Holds one request to /collect. The first five fields are its t, ec, ea, el and ev parameters
// after URL decoding. The handler fills them by position, so a new field has to be added in both
// places in the same order.
struct Hit {
  std::string type, category, action, label, value;
  std::string target;  // path and query as they arrived
};

/// Gives `word` to the scene's "/Button" (a menu button, pressed) or "/Panel" (the in-game
/// panel, clicked) and presses it.
void pressCommand(EngineWorld& world, const char* word, bool inGamePanel) {
  if (inGamePanel) {
    // The two scripts spell the field differently, ScreenName here and screenName below. The
    // panel's method is called directly, while the button is clicked through the world.
    auto& panel = *world.findByPath("/Panel").script<UICONTROL>();
    panel.ScreenName = word;
    panel.click();
  } else {
    world.findByPath("/Button").script<MenuControl>()->screenName = word;
    world.click(world.findByPath("/Button"));
  }
}

class MenuAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handler runs on the server's thread while the test thread reads the hits, so both sides
    // take the mutex. The route is registered before start() so that it is there for the first
    // request.
    server.server().Get("/collect", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      hits.push_back({req.get_param_value("t"), req.get_param_value("ec"),
                      req.get_param_value("ea"), req.get_param_value("el"),
                      req.get_param_value("ev"), req.target});
      res.set_content("", "image/gif");
    });
    server.start();
    ASSERT_GT(server.port(), 0);

    WorldOptions options = quietOptions();
    // This size comes back as sr=1920x1080 in the test that compares the whole request text.
    options.screen.width = 1920;
    options.screen.height = 1080;
    world = std::make_unique<EngineWorld>(options);
    world->log().setSink({});
    // The id an earlier run kept, so that every hit's text is known in advance.
    world->preferences().setString(kClientIdKey, "0f1e2d3c-4b5a-4968-8776-655443322110");
    // The endpoint must be set before the scene starts, because the client sends its first hit
    // without any press. Only the origin is given; the client adds the /collect path itself.
    world->mutableSettings().set(std::string(AnalyticsClient::kEndpointSetting), server.origin());
    world->addSceneSource("start", R"({"objects": [
      {"name": "Analytics", "scripts": [{"class": "AnalyticsClient"}]},
      {"name": "Button", "scripts": [{"class": "MenuControl"}]},
      {"name": "Panel", "scripts": [{"class": "UICONTROL"}]}
    ]})");
    ASSERT_TRUE(world->startScene("start")) << world->lastLoadError();
    // The client's "Start" screen view arrives first, so each event below is the newest hit.
    ASSERT_EQ(waitForHits(1).size(), 1u);
  }

  /// Runs frames until the server has `count` hits or two seconds have passed.
  std::vector<Hit> waitForHits(size_t count) {
    // Returns as soon as enough hits are in, otherwise whatever arrived in time, so callers check
    // the size before they use the last element.
    auto giveUp = std::chrono::steady_clock::now() + 2s;
    while (std::chrono::steady_clock::now() < giveUp) {
      world->runFrame();
      {
        // The lock ends with this block, so the handler can store a hit during the sleep.
        std::lock_guard lock(mutex);
        if (hits.size() >= count) return hits;
      }
      std::this_thread::sleep_for(1ms);
    }
    std::lock_guard lock(mutex);
    return hits;
  }

  LocalHttpServer server;
  std::mutex mutex;
  std::vector<Hit> hits;
  std::unique_ptr<EngineWorld> world;
};

// All four presses share one world and one growing list of hits. After the screen view the
// expected counts are 2, 3, 4 and 5, so each press must add exactly one hit.
TEST_F(MenuAnalyticsTest, QuitAndRateReportTheirEventBeforeLeavingOrOpeningTheStore) {
  struct Case {
    const char* word;
    bool inGamePanel;
    const char* action;
  };
  const Case cases[] = {{"quit", false, "Yes (Quit)"},
                        {"rate", false, "Rate"},
                        {"quit", true, "Yes (Quit)"},
                        {"rate", true, "Rate"}};
  size_t expected = 1;  // the "Start" screen view
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.word << (c.inGamePanel ? " on the panel" : " button"));
    // Forgets the previous case's quit request and opened pages. Without it the first "rate" would
    // still see the quit of the case before.
    world->app().reset();
    pressCommand(*world, c.word, c.inGamePanel);
    // Checked before the hit is waited for, so the action must not depend on the server's answer.
    EXPECT_EQ(world->app().quitRequested(), std::string(c.word) == "quit");
    EXPECT_EQ(world->app().openedUrls().size(), std::string(c.word) == "rate" ? 1u : 0u);

    std::vector<Hit> received = waitForHits(++expected);
    ASSERT_EQ(received.size(), expected);
    const Hit& hit = received.back();
    EXPECT_EQ(hit.type, "event");
    EXPECT_EQ(hit.category, "Backpage button click");
    EXPECT_EQ(hit.action, c.action);
    // get_param_value also gives an empty string for a parameter that is absent. That el is really
    // sent shows only in the test of the whole text.
    EXPECT_EQ(hit.label, "");
    EXPECT_EQ(hit.value, "0");
  }
}

// Compares the raw request text, so the order of the parameters and their encoding count too,
// which the decoded fields cannot show.
TEST_F(MenuAnalyticsTest, ServerReceivesTheMenuEventsCharacterForCharacter) {
  const std::string head =
      "/collect?v=1&ul=english&t=event&sr=1920x1080&an=App+Name+Here&tid=UA-000000000"
      "&aid=com.velmoc.AppNameHere&cid=0f1e2d3c-4b5a-4968-8776-655443322110&_u=.sB&av=1.00&_v="
      "ma1b3&ec=Backpage+button+click";
  struct Case {
    const char* word;
    std::string target;
  };
  // The space in "Yes (Quit)" travels as a plus sign, and the parentheses stay as they are.
  const Case cases[] = {{"rate", head + "&ea=Rate&ev=0&el=&qt=2500&z=185"},
                        {"quit", head + "&ea=Yes+(Quit)&ev=0&el=&qt=2500&z=185"}};
  // A screen view carries cd=Start where an event has ec, ea, ev and el. Apart from t, the rest of
  // the text is the same.
  ASSERT_EQ(hits.front().target,
            "/collect?v=1&ul=english&t=appview&sr=1920x1080&an=App+Name+Here&tid=UA-000000000"
            "&aid=com.velmoc.AppNameHere&cid=0f1e2d3c-4b5a-4968-8776-655443322110&_u=.sB&av=1.00&_"
            "v=ma1b3&cd=Start&qt=2500&z=185");
  size_t expected = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    world->findByPath("/Button").script<MenuControl>()->screenName = c.word;
    world->click(world->findByPath("/Button"));
    std::vector<Hit> received = waitForHits(++expected);
    ASSERT_EQ(received.size(), expected);
    EXPECT_EQ(received.back().target, c.target);
  }
}

TEST_F(MenuAnalyticsTest, MoreGamesOpensItsPageWithoutAnEvent) {
  world->findByPath("/Button").script<MenuControl>()->screenName = "moregames";
  world->click(world->findByPath("/Button"));
  auto& panel = *world->findByPath("/Panel").script<UICONTROL>();
  panel.ScreenName = "moregames";
  panel.click();
  // One page comes from the button and one from the panel.
  EXPECT_EQ(world->app().openedUrls().size(), 2u);
  // An absent hit cannot be waited for, so the frames and the pause give a stray request time to
  // leave and arrive before the count is taken.
  world->runFrames(20);
  std::this_thread::sleep_for(50ms);
  world->runFrames(5);
  std::lock_guard lock(mutex);
  EXPECT_EQ(hits.size(), 1u) << "only the Start screen view";
}

/// Notes, for every hit, whether the application had already been asked to quit or to open a
/// page when the hit's request was made.
class AppWatchingWebClient final : public WebClient {
 public:
  // Keeps only a reference, so the application must outlive this client.
  explicit AppWatchingWebClient(const Application& app) : app_(app) {}
  std::shared_ptr<WebRequest> get(std::string_view url, HttpHeaders headers) override {
    // The screen view has t=appview and is passed over. The state is noted before the request is
    // handed on, and the ampersands on both sides require t to be neither the first nor the last
    // parameter.
    if (url.find("&t=event&") != std::string_view::npos)
      seen.push_back({app_.quitRequested(), app_.openedUrls().size()});
    return inner_.get(url, std::move(headers));
  }
  std::shared_ptr<WebRequest> post(std::string_view url, std::string body,
                                   HttpHeaders headers) override {
    return inner_.post(url, std::move(body), std::move(headers));
  }

  struct AppState {
    bool quitRequested;
    size_t openedUrls;
  };
  std::vector<AppState> seen;

 private:
  const Application& app_;
  CurlWebClient inner_;
};

TEST(MenuAnalyticsOrderTest, EventGoesOutBeforeTheGameQuitsOrTheStoreOpens) {
  struct Case {
    const char* word;
    bool inGamePanel;
  };
  const Case cases[] = {{"quit", false}, {"rate", false}, {"quit", true}, {"rate", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.word << (c.inGamePanel ? " on the panel" : " button"));
    // A new world for each case starts with no quit request, no opened page and an empty list of
    // seen events.
    auto world = std::make_unique<EngineWorld>(quietOptions());
    world->log().setSink({});
    auto web = std::make_unique<AppWatchingWebClient>(world->app());
    // Taken before the move. Ownership passes to the world but the object stays where it is, so
    // the reference holds for as long as the world keeps this client.
    AppWatchingWebClient& watcher = *web;
    world->setWebClient(std::move(web));
    // Nothing listens on this port. Only the moment of the request matters here, not its delivery.
    world->mutableSettings().set(std::string(AnalyticsClient::kEndpointSetting),
                                 "http://127.0.0.1:" + std::to_string(closedLocalPort()));
    world->addSceneSource("start", R"({"objects": [
      {"name": "Analytics", "scripts": [{"class": "AnalyticsClient"}]},
      {"name": "Button", "scripts": [{"class": "MenuControl"}]},
      {"name": "Panel", "scripts": [{"class": "UICONTROL"}]}
    ]})");
    ASSERT_TRUE(world->startScene("start")) << world->lastLoadError();
    world->runFrame();
    pressCommand(*world, c.word, c.inGamePanel);
    // The test runs no frame of its own after the press, so the event must be requested during the
    // press and not on a later update.
    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_FALSE(watcher.seen[0].quitRequested);
    EXPECT_EQ(watcher.seen[0].openedUrls, 0u);
    // The press is over by now, so the quit or the store page must have followed the request.
    EXPECT_EQ(world->app().quitRequested(), std::string(c.word) == "quit");
    EXPECT_EQ(world->app().openedUrls().size(), std::string(c.word) == "rate" ? 1u : 0u);
  }
}

}  // namespace
}  // namespace jr::test
