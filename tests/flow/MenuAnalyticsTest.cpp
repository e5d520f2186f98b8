// The menus' two analytics events, as a real local server receives them.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "analytics/AnalyticsClient.h"
#include "flow/MenuControl.h"
#include "flow/UICONTROL.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

using namespace std::chrono_literals;

struct Hit {
  std::string type, category, action, label, value;
};

class MenuAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.server().Get("/collect", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      hits.push_back({req.get_param_value("t"), req.get_param_value("ec"),
                      req.get_param_value("ea"), req.get_param_value("el"),
                      req.get_param_value("ev")});
      res.set_content("", "image/gif");
    });
    server.start();
    ASSERT_GT(server.port(), 0);

    world = std::make_unique<EngineWorld>(quietOptions());
    world->log().setSink({});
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
    auto giveUp = std::chrono::steady_clock::now() + 2s;
    while (std::chrono::steady_clock::now() < giveUp) {
      world->runFrame();
      {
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
    world->app().reset();
    if (c.inGamePanel) {
      auto& panel = *world->findByPath("/Panel").script<UICONTROL>();
      panel.ScreenName = c.word;
      panel.click();
    } else {
      world->findByPath("/Button").script<MenuControl>()->screenName = c.word;
      world->click(world->findByPath("/Button"));
    }
    EXPECT_EQ(world->app().quitRequested(), std::string(c.word) == "quit");
    EXPECT_EQ(world->app().openedUrls().size(), std::string(c.word) == "rate" ? 1u : 0u);

    std::vector<Hit> received = waitForHits(++expected);
    ASSERT_EQ(received.size(), expected);
    const Hit& hit = received.back();
    EXPECT_EQ(hit.type, "event");
    EXPECT_EQ(hit.category, "Backpage button click");
    EXPECT_EQ(hit.action, c.action);
    EXPECT_EQ(hit.label, "");
    EXPECT_EQ(hit.value, "0");
  }
}

TEST_F(MenuAnalyticsTest, MoreGamesOpensItsPageWithoutAnEvent) {
  world->findByPath("/Button").script<MenuControl>()->screenName = "moregames";
  world->click(world->findByPath("/Button"));
  auto& panel = *world->findByPath("/Panel").script<UICONTROL>();
  panel.ScreenName = "moregames";
  panel.click();
  EXPECT_EQ(world->app().openedUrls().size(), 2u);
  world->runFrames(20);
  std::this_thread::sleep_for(50ms);
  world->runFrames(5);
  std::lock_guard lock(mutex);
  EXPECT_EQ(hits.size(), 1u) << "only the Start screen view";
}

}  // namespace
}  // namespace jr::test
