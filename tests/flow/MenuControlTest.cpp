/*
 * Clicks buttons in small scenes and checks what each MenuControl command word brings about: the
 * level asked of the manager, the cameras and screens switched, the pages opened, the request to
 * quit. A fixture test writes a word into the button's screenName, clicks the button, then reads
 * the outcome from tik's static state, the world's log and its app. Tests that loop over cases
 * call SetUp again for each one, so that a case starts from a fresh world. The two tests outside
 * the fixture build their own scenes, because there the object's name or the settings decide the
 * outcome.
 */
#include "flow/MenuControl.h"

#include <gtest/gtest.h>

#include "flow/preclosefix.h"
#include "flow/tik.h"
#include "tests/flow/FlowWorld.h"

namespace jr::test {
namespace {

// A manager, one button with an image, and the cameras and screens "next" switches.
constexpr std::string_view kButtonScene = R"({"objects": [
  {"name": "GameManager", "scripts": [{"class": "tik",
    "fields": {"preCloseScreen": "PreCloseWindow"}}]},
  {"name": "Button", "image": {"color": [1, 1, 1, 1]}, "scripts": [{"class": "MenuControl",
    "fields": {"camera_enable": "/CamOn", "camera_disable": "/CamOff",
               "screen_enable": "/ScreenOn", "screen_disable": "/ScreenOff"}}]},
  {"name": "CamOn", "camera": {"enabled": false}},
  {"name": "CamOff", "camera": {"enabled": true}},
  {"name": "ScreenOn", "active": false},
  {"name": "ScreenOff", "active": true}
]})";

class MenuControlTest : public ::testing::Test {
 protected:
  // GoogleTest calls this before each test, and looping tests call it again by hand. The new world
  // is complete before the assignment destroys the old one, so handles and script pointers taken
  // earlier must not be used afterwards.
  void SetUp() override { world = flowWorld(kButtonScene); }

  // Looked up on each call instead of being kept, since SetUp replaces the world the object lives
  // in.
  SceneObject button() { return world->findByPath("/Button"); }
  // Dereferences without a check, so the scene must have a Button that carries a MenuControl.
  MenuControl& control() { return *button().script<MenuControl>(); }
  // The word is set just before the click, which lets one button play the part of every menu
  // button.
  void press(std::string_view word) {
    control().screenName = std::string(word);
    world->click(button());
  }
  /// The level the manager is now loading, as the loading scene shows it a frame later.
  bool loadingStarted() {
    // This advances the world by a frame, so checks on the state right after a press have to come
    // before the call.
    world->runFrame();
    return world->scenes().activeSceneName() == "Loading";
  }

  std::unique_ptr<EngineWorld> world;
};

TEST_F(MenuControlTest, LevelButtonTurnsGreenRequestsItsLevelAndMarksItStarted) {
  // 1 and 20 are the two ends of the accepted range, 7 lies inside it.
  for (int n : {1, 7, 20}) {
    SCOPED_TRACE(n);
    SetUp();
    press("level " + std::to_string(n));
    EXPECT_EQ(button().image()->color, Rgba::green());
    EXPECT_EQ(tik::Instance->curLevel, std::to_string(n));
    // The marks count from zero: level 7 is ll[6].
    EXPECT_TRUE(tik::ll[n - 1]);
    // ll is static and outlives a world, so exactly one mark also shows that the level of the
    // previous pass is no longer marked.
    EXPECT_EQ(std::count(tik::ll.begin(), tik::ll.end(), true), 1);
    EXPECT_TRUE(loadingStarted());
    // Has to follow loadingStarted(), because the loading scene is active only until the level is
    // in.
    EXPECT_TRUE(runUntilLevelIsIn(*world, std::to_string(n)));
  }
}

TEST_F(MenuControlTest, LevelCommandsRequestTheRightScene) {
  struct Case {
    const char* word;
    const char* current;  // the manager's level before the press
    const char* requested;
  };
  const Case cases[] = {
      {"explore", "3", "explore"}, {"menu", "3", "menu"},    {"restart", "12", "12"},
      {"lvl_restart", "12", "12"}, {"lvl_next", "12", "13"}, {"lvl_next", "1", "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.word << " on " << c.current);
    SetUp();
    // Set before the press, as restart and next work out their level from it: on "12", restart
    // asks for "12" and lvl_next for "13".
    tik::Instance->curLevel = c.current;
    press(c.word);
    EXPECT_EQ(tik::Instance->curLevel, c.requested);
    EXPECT_TRUE(loadingStarted());
    EXPECT_TRUE(runUntilLevelIsIn(*world, c.requested));
  }
}

TEST_F(MenuControlTest, NextLevelOfANameThatIsNoNumberRequestsNothing) {
  // None of these has a number to add one to. The command word itself is known, so the unknown
  // option message must stay away as well.
  for (const char* current : {"explore", "menu", ""}) {
    SCOPED_TRACE(current);
    SetUp();
    tik::Instance->curLevel = current;
    press("lvl_next");
    EXPECT_EQ(tik::Instance->curLevel, current);
    EXPECT_FALSE(loadingStarted());
    EXPECT_FALSE(world->log().contains("Unknown menu control option!"));
  }
}

TEST_F(MenuControlTest, NextLevelAfterTheLastGoesToTheMenu) {
  // 20 is the last level, so there is no 21 to go on to and the menu takes its place.
  tik::Instance->curLevel = "20";
  press("lvl_next");
  EXPECT_FALSE(world->log().contains("cannot load level"));
  EXPECT_EQ(tik::Instance->curLevel, "menu");
  EXPECT_TRUE(loadingStarted());
  EXPECT_TRUE(runUntilLevelIsIn(*world, "menu"));
}

TEST_F(MenuControlTest, RestartAndNextOfALevelStartedWithoutTheMenuUseTheLoadedScene) {
  // As `jetroad run --scene 7` starts it: no manager has requested a level yet.
  struct Case {
    const char* word;
    const char* requested;
  };
  for (Case c : {Case{"restart", "7"}, Case{"lvl_restart", "7"}, Case{"lvl_next", "8"}}) {
    SCOPED_TRACE(c.word);
    SetUp();
    // The extra object goes in front of the last ']', the one that closes the objects list; the
    // earlier brackets close colours and script lists. Its name lets the test scene pass for level
    // 7 while keeping the button and the manager.
    std::string level7(kButtonScene);
    level7.insert(level7.rfind(']'), R"(, {"name": "Level 7"})");
    world->addSceneSource("7", level7);
    ASSERT_TRUE(world->startScene("7"));
    // The empty name is what this test depends on: the level must then come from the loaded scene,
    // so "7" gives "7" for restart and "8" for next.
    ASSERT_EQ(tik::Instance->curLevel, "");
    press(c.word);
    EXPECT_EQ(tik::Instance->curLevel, c.requested);
    EXPECT_TRUE(loadingStarted());
    EXPECT_TRUE(runUntilLevelIsIn(*world, c.requested));
  }
}

TEST_F(MenuControlTest, WordsThatAreNoCommandLogUnknownAndChangeNothing) {
  // Near misses of real commands: other capitals, numbers just outside 1 to 20, a leading zero, no
  // number, a trailing space, nothing at all. The match has to be exact.
  for (const char* word : {"Level 1", "LEVEL 1", "level 0", "level 01", "level 21", "level", "Menu",
                           "Explore", "Quit", "restart ", "", "next level"}) {
    SCOPED_TRACE(word);
    SetUp();
    // With a real level set, a word wrongly taken for restart or next would start a load, which
    // the last check in the loop would notice.
    tik::Instance->curLevel = "5";
    press(word);
    EXPECT_EQ(world->log().count("Unknown menu control option!"), 1);
    EXPECT_EQ(button().image()->color, Rgba::white());
    EXPECT_EQ(std::count(tik::ll.begin(), tik::ll.end(), true), 0);
    EXPECT_FALSE(world->app().quitRequested());
    EXPECT_TRUE(world->app().openedUrls().empty());
    EXPECT_FALSE(loadingStarted());
  }
}

TEST_F(MenuControlTest, UnknownWordIsOneInfoLineAndNothingElse) {
  // Counted before the press, so that lines logged while the world was set up do not matter.
  size_t before = world->log().lines().size();
  press("level 1 ");
  ASSERT_EQ(world->log().lines().size(), before + 1);
  const LogLine& line = world->log().lines().back();
  EXPECT_EQ(line.text, "Unknown menu control option!");
  EXPECT_EQ(line.level, LogLevel::Info);
}

TEST_F(MenuControlTest, ScreenCommandsSwitchCamerasAndScreens) {
  struct Case {
    const char* word;
    bool camOn, camOff, screenOn, screenOff;
  };
  // The scene starts with CamOn off, CamOff on, ScreenOn off and ScreenOff on. "next" flips all
  // four, "act" only shows ScreenOn, and "deact" only hides ScreenOff.
  const Case cases[] = {{"next", true, false, true, false},
                        {"act", false, true, true, true},
                        {"deact", false, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    SetUp();
    press(c.word);
    EXPECT_EQ(world->findByPath("/CamOn").camera()->enabled, c.camOn);
    EXPECT_EQ(world->findByPath("/CamOff").camera()->enabled, c.camOff);
    EXPECT_EQ(world->findByPath("/ScreenOn").activeSelf(), c.screenOn);
    EXPECT_EQ(world->findByPath("/ScreenOff").activeSelf(), c.screenOff);
  }
}

TEST_F(MenuControlTest, QuitLeavesTheApplication) {
  press("quit");
  EXPECT_TRUE(world->app().quitRequested());
  EXPECT_TRUE(world->app().openedUrls().empty());
}

TEST_F(MenuControlTest, StoreButtonsOpenTheirPages) {
  press("rate");
  press("moregames");
  // Both presses go to the same world, so the pages are listed in the order of the presses.
  ASSERT_EQ(world->app().openedUrls().size(), 2u);
  EXPECT_EQ(world->app().openedUrls()[0],
            "https://store.jetroad.invalid/store/apps/details?id=com.jetroad.game");
  EXPECT_EQ(world->app().openedUrls()[1],
            "https://store.jetroad.invalid/store/apps/developer?id=Jetroad%20Games");
  EXPECT_FALSE(world->app().quitRequested());
}

TEST_F(MenuControlTest, CloseButtonClosesTheExitWindow) {
  // The window has to be open first, or the checks after the press would hold without anything
  // having been closed.
  pressBack(*world);
  ASSERT_TRUE(preCloseWindowObject(*world));
  press("close_preclose");
  EXPECT_FALSE(preclosefix::preclose);
  EXPECT_FALSE(tik::Instance->isPreClose);
  EXPECT_EQ(world->clock().timeScale(), 1.0f);
  // The flags and the clock are checked straight after the press; the window object gets a frame
  // to disappear.
  world->runFrame();
  EXPECT_FALSE(preCloseWindowObject(*world));
}

TEST_F(MenuControlTest, ButtonWithoutAManagerWarnsInsteadOfFailing) {
  world->find("GameManager").destroy();
  world->runFrame();
  press("level 3");
  EXPECT_TRUE(world->log().contains("no game manager"));
  // The mark sits in a static list, so level 3 is marked at ll[2] even with no manager to load it.
  EXPECT_TRUE(tik::ll[2]);
}

// Both objects ask for "level 2" in their fields; only the one named EXPLORE has its word
// replaced, so the object's name wins over the field.
TEST(MenuControlExploreTest, ObjectNamedExploreTakesTheExploreCommandBeforeTheFirstFrame) {
  auto world = flowWorld(R"({"objects": [
    {"name": "GameManager", "scripts": [{"class": "tik"}]},
    {"name": "EXPLORE", "scripts": [{"class": "MenuControl", "fields": {"screenName": "level 2"}}]},
    {"name": "Other", "scripts": [{"class": "MenuControl", "fields": {"screenName": "level 2"}}]}
  ]})");
  world->runFrame();
  EXPECT_EQ(world->findByPath("/EXPLORE").script<MenuControl>()->screenName, "explore");
  EXPECT_EQ(world->findByPath("/Other").script<MenuControl>()->screenName, "level 2");
  world->click(world->findByPath("/EXPLORE"));
  EXPECT_EQ(tik::Instance->curLevel, "explore");
}

TEST(MenuControlSettingsTest, StorePagesComeFromTheSettings) {
  FlowWorldOptions options;
  auto world = std::make_unique<EngineWorld>(options.world);
  world->log().setSink({});
  // The world is made by hand here so that the settings are in place before the scene starts.
  world->mutableSettings().set("store.currentGameUrl", "https://example.invalid/this-game");
  world->mutableSettings().set("store.host", "shop.example.invalid");
  // The ampersand and the space need escaping: unescaped, the ampersand would end the id parameter
  // after "A". The expected page has %26 and %20 in their places.
  world->mutableSettings().set("store.developerId", "A&B Studio");
  world->addSceneSource("start", R"({"objects": [
    {"name": "Rate", "scripts": [{"class": "MenuControl", "fields": {"screenName": "rate"}}]},
    {"name": "More", "scripts": [{"class": "MenuControl", "fields": {"screenName": "moregames"}}]}
  ]})");
  ASSERT_TRUE(world->startScene("start")) << world->lastLoadError();
  world->click(world->findByPath("/Rate"));
  world->click(world->findByPath("/More"));
  ASSERT_EQ(world->app().openedUrls().size(), 2u);
  EXPECT_EQ(world->app().openedUrls()[0], "https://example.invalid/this-game");
  EXPECT_EQ(world->app().openedUrls()[1],
            "https://shop.example.invalid/store/apps/developer?id=A%26B%20Studio");
}

}  // namespace
}  // namespace jr::test
