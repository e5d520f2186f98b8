/*
 * Clicks through the in-game panel and checks the views, scenes, store pages and ad requests that
 * follow. The fixture starts with the car in mid-flight and everything switched on, so that a
 * reset is visible in each part. Command words go through ScreenName and click(), while opening
 * the in-game menu and going back to play are separate methods, menue() and playo(). Ad requests
 * are read from a recording bridge, in the order they were made. A last test leaves out the ad
 * component and most of the panel's fields.
 */
#include "flow/UICONTROL.h"

#include <gtest/gtest.h>

#include "engine/bridge/RecordingJavaBridge.h"
#include "mission/green.h"
#include "mission/siren.h"
#include "tests/flow/FlowWorld.h"
#include "vehicles/flight/turbines.h"
#include "vehicles/flight/unaccel.h"
#include "vehicles/flight/wingsanim.h"

namespace jr::test {
namespace {

// The in-game panel with a flying car mid-flight: boost, jets, wings and siren on, and the
// SDK's object that the panel's ad requests go to.
constexpr std::string_view kPanelScene = R"({"objects": [
  {"name": "SDK Root", "scripts": [{"class": "GameEntry"}, {"class": "AdComponent"},
                                   {"class": "NativeMsgReceiver"}]},
  {"name": "Flags", "scripts": [{"class": "unaccel"}]},
  {"name": "Panel", "scripts": [{"class": "UICONTROL", "fields": {
    "game": "/Game", "menu": "/Menu", "positioncar": "/Respawn", "car": "/Car",
    "wings": "/Car/Wings", "accl": "/Accl", "fly": "/Fly", "turbines": "/Car/Jets",
    "siren": "/Siren", "sirenobj": "/Car/Lights"}}]},
  {"name": "Game"},
  {"name": "Menu", "active": false},
  {"name": "Respawn", "position": [1, 0.5, -4], "rotation": [0, 90, 0]},
  {"name": "Car", "position": [10, 2, 3], "rotation": [15, 0, 30],
   "body": {"mass": 1000, "useGravity": false},
   "children": [
     {"name": "Wings", "scale": [1, 2, 1.3],
      "scripts": [{"class": "wingsanim", "fields": {"open": true, "size": 1.3}}]},
     {"name": "Jets", "scripts": [{"class": "turbines", "fields": {"fire": true, "col": 0.7}}]},
     {"name": "Lights", "scripts": [{"class": "siren", "fields": {"playings": true}}]}
   ]},
  {"name": "Accl", "image": {"color": [0, 1, 0, 1]}, "scripts": [{"class": "green"}]},
  {"name": "Fly", "image": {"color": [1, 1, 1, 1]}, "scripts": [{"class": "green"}]},
  {"name": "Siren", "image": {"color": [0, 1, 0, 1]}, "scripts": [{"class": "green"}]}
]})";

class UICONTROLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world = flowWorld(kPanelScene);
    // One frame runs before the test touches the panel, so the scripts have had their first
    // update.
    world->runFrame();
  }
  // Looked up anew on each call, because SetUp may have replaced the world in between.
  UICONTROL& panel() { return *world->findByPath("/Panel").script<UICONTROL>(); }
  SceneObject at(std::string_view path) { return world->findByPath(path); }
  void click(std::string_view word) {
    panel().ScreenName = std::string(word);
    panel().click();
  }
  // Gives the names of the recorded calls in order and checks on the way that none of them carries
  // arguments.
  std::vector<std::string> bridgeMethods() {
    std::vector<std::string> methods;
    for (const auto& call : world->recordingBridge().calls()) {
      EXPECT_TRUE(call.args.empty()) << call.method << " is called without arguments";
      methods.push_back(call.method);
    }
    return methods;
  }

  std::unique_ptr<EngineWorld> world;
};

TEST_F(UICONTROLTest, ClickCommandsSwitchViewsAndScenes) {
  struct Case {
    const char* word;
    bool menuShown, gameShown;
    const char* sceneAfter;  // the loaded scene a frame later
  };
  // "menu" and "play" both load the scene "menu", whereas "menus" and "play2" only swap the two
  // views. "close_preclose" and "level 1" are commands of the menu buttons and do nothing here;
  // "Menus" shows that case counts.
  const Case cases[] = {
      {"menus", true, false, "start"},
      {"play2", false, true, "start"},
      {"menu", false, true, "menu"},
      {"play", false, true, "menu"},
      {"close_preclose", false, true, "start"},
      {"Menus", false, true, "start"},
      {"level 1", false, true, "start"},
      {"", false, true, "start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    SetUp();
    // Taken after SetUp, so that messages from starting the scene are not counted.
    size_t lines = world->log().lines().size();
    click(c.word);
    // The views are checked before the frame runs, because a scene change would take these objects
    // away.
    EXPECT_EQ(at("/Menu").activeSelf(), c.menuShown);
    EXPECT_EQ(at("/Game").activeSelf(), c.gameShown);
    world->runFrame();
    EXPECT_EQ(world->scenes().activeSceneName(), c.sceneAfter);
    EXPECT_FALSE(world->findWithTag("Loading")) << "no loading scene on the way";
    EXPECT_FALSE(world->app().quitRequested());
    EXPECT_TRUE(world->app().openedUrls().empty());
    // Only words that stay in this scene must be silent; loading another scene may write to the
    // log.
    if (std::string(c.sceneAfter) == "start") {
      EXPECT_EQ(world->log().lines().size(), lines) << "nothing is logged";
    }
  }
}

TEST_F(UICONTROLTest, PlayViewComesBackAfterTheMenu) {
  click("menus");
  click("play2");
  EXPECT_TRUE(at("/Game").activeSelf());
  EXPECT_FALSE(at("/Menu").activeSelf());
}

TEST_F(UICONTROLTest, QuitLeavesAndStoreButtonsOpenTheDeveloperAndAnotherGame) {
  click("quit");
  EXPECT_TRUE(world->app().quitRequested());
  click("moregames");
  // On this panel "rate" opens the other game's page, not this game's page as the menu button
  // does.
  click("rate");
  ASSERT_EQ(world->app().openedUrls().size(), 2u);
  EXPECT_EQ(world->app().openedUrls()[0],
            "https://store.jetroad.invalid/store/apps/developer?id=Jetroad%20Games");
  EXPECT_EQ(world->app().openedUrls()[1],
            "https://store.jetroad.invalid/store/apps/details?id=com.jetroad.othergame");
}

TEST_F(UICONTROLTest, InGameMenuOpensAndAsksForTheTreasureBox) {
  panel().menue();
  EXPECT_TRUE(at("/Menu").activeSelf());
  EXPECT_FALSE(at("/Game").activeSelf());
  // Opening the menu asks for one ad only; the interstitial belongs to the return to play.
  EXPECT_EQ(bridgeMethods(), std::vector<std::string>{"BaoXiang"});
}

TEST_F(UICONTROLTest, PlayResetsTheVehicleReturnsToPlayAndAsksForTwoAds) {
  at("/Car").body().setVelocity({4, -2, 9});
  at("/Car").body().setAngularVelocity({0.5f, 1, -1});
  // Both flags start false, so finding them true afterwards shows that playo() set them.
  unaccel::uncar = unaccel::unfly = false;
  // Opens the menu first, so that there is a view to return from. The bridge is then cleared, so
  // its own "BaoXiang" is not mistaken for the one playo() asks for.
  panel().menue();
  world->recordingBridge().clear();

  panel().playo();

  Pose car = at("/Car").pose();
  // Position and direction are compared with a small tolerance because they pass through float
  // maths. The velocities are set to zero outright and are compared exactly.
  EXPECT_NEAR(distance(car.position(), {1, 0.5f, -4}), 0, 1e-5f);
  EXPECT_NEAR(angleBetween(car.forward(), at("/Respawn").pose().forward()), 0, 1e-3f);
  EXPECT_EQ(at("/Car").body().velocity(), Vec3::zero());
  EXPECT_EQ(at("/Car").body().angularVelocity(), Vec3::zero());
  EXPECT_TRUE(unaccel::uncar);
  EXPECT_TRUE(unaccel::unfly);
  // The scene paints this button and the siren's green, so white here is a real change.
  EXPECT_EQ(at("/Accl").image()->color, Rgba::white());
  EXPECT_EQ(at("/Fly").image()->color, Rgba::white()) << "a white button stays white";
  EXPECT_EQ(at("/Siren").image()->color, Rgba::white());
  EXPECT_FALSE(at("/Car/Lights").script<siren>()->playings);
  EXPECT_FALSE(at("/Car/Jets").script<turbines>()->fire);
  EXPECT_EQ(at("/Car/Jets").script<turbines>()->col, 0.0f);
  EXPECT_FALSE(at("/Car/Wings").script<wingsanim>()->open);
  EXPECT_EQ(at("/Car/Wings").script<wingsanim>()->size, 0.0f);
  // Only z follows the wing size, from 1.3 down to 0. The x and y scales must be kept.
  EXPECT_EQ(at("/Car/Wings").pose().localScale(), (Vec3{1, 2, 0}));

  EXPECT_TRUE(at("/Game").activeSelf());
  EXPECT_FALSE(at("/Menu").activeSelf());
  // The order of the two requests is part of the check.
  EXPECT_EQ(bridgeMethods(), (std::vector<std::string>{"BaoXiang", "ShowInterstitialAd"}));
}

// This scene has no ad component, the car has no body, and wings, turbines, siren and the button
// images are not set. playo() must still move the car and switch the views.
TEST(UICONTROLWithoutSdkTest, AdRequestsAreDroppedWithAWarningAndTheRestHappens) {
  auto world = flowWorld(R"({"objects": [
    {"name": "Panel", "scripts": [{"class": "UICONTROL",
      "fields": {"game": "/Game", "menu": "/Menu", "car": "/Car", "positioncar": "/Spot"}}]},
    {"name": "Game", "active": false}, {"name": "Menu"},
    {"name": "Car", "position": [3, 3, 3]}, {"name": "Spot", "position": [0, 1, 0]}
  ]})");
  UICONTROL& panel = *world->findByPath("/Panel").script<UICONTROL>();
  panel.playo();
  EXPECT_TRUE(world->log().contains("no ad component"));
  EXPECT_EQ(world->findByPath("/Car").pose().position(), (Vec3{0, 1, 0}));
  EXPECT_TRUE(world->findByPath("/Game").activeSelf());
  // The request is dropped before it reaches the bridge.
  EXPECT_TRUE(world->recordingBridge().calls().empty());
}

}  // namespace
}  // namespace jr::test
