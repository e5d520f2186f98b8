/*
 * Feeds command texts to AutoAdSettings and checks what follows from them. A text is split into
 * lines, each line's first word picks an executor from CmdManager, and the executor changes the
 * platform, the isRongYao flag or the eye panel. One OnRefresh per text then carries the result to
 * the SDK's AdComponent and to the APKManager button strip. The settings instance and the
 * OnRefresh subscriber list are static and so shared between worlds, which is why the fixture
 * destroys one world before building the next.
 */
#include "ads/AutoAdSettings.h"

#include <gtest/gtest.h>

#include <optional>

#include "ads/APKManager.h"
#include "ads/CmdManager.h"
#include "engine/bridge/RecordingJavaBridge.h"
#include "sdk/AdComponent.h"
#include "sdk/GameEntry.h"
#include "tests/ads/AdsWorld.h"

namespace jr::test {
namespace {

// Settings on platform Hw with a shown eye panel, and the four service buttons; the clean
// button sits on a child, and the privacy button carries a scene listener that hides the eye.
const std::string kSettingsScene = sceneWithSdk(R"(
  {"name": "Settings", "scripts": [{"class": "AutoAdSettings", "fields": {
    "platform": 100, "isRongYao": false, "eyePanel": "/Eye"}}]},
  {"name": "Eye"},
  {"name": "Apk", "scripts": [{"class": "APKManager", "fields": {
    "privacy": "/Privacy", "service": "/Service", "more": "/More", "clean": "/Clean"}}]},
  {"name": "Privacy", "button": {"onClick": [
    {"target": "/Settings", "script": "AutoAdSettings", "operation": "Receiver",
     "argument": "EyePanel false"}]}},
  {"name": "Service", "button": {}},
  {"name": "More", "button": {}},
  {"name": "Clean", "children": [{"name": "Icon", "button": {}}]})");

// Starts on platform Hw, numbered 100, with the eye panel shown. Expected values of 100 and a
// visible eye therefore mean that a command changed nothing.
class AutoAdSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Destroys the previous world first, as this also runs again in the middle of a test, once per
    // command text.
    world.reset();
    world = worldWithScene(kSettingsScene);
    world->runFrame();
    // Loading the scene already logs and may call the bridge; clearing both lets the tests count
    // only what their own commands cause.
    world->log().clear();
    world->recordingBridge().clear();
  }
  // Dereferences the static instance, so it is usable only while a world with a settings object is
  // alive.
  AutoAdSettings& settings() { return *AutoAdSettings::Instance; }
  SceneObject at(std::string_view path) { return world->findByPath(path); }
  /// The names of the service buttons shown.
  std::string shownButtons() {
    std::string shown;
    for (const char* name : {"Privacy", "Service", "More", "Clean"})
      if (at(std::string("/") + name).activeSelf())
        shown += std::string(shown.empty() ? "" : ",") + name;
    return shown;
  }

  std::unique_ptr<EngineWorld> world;
};

// The scene calls the object "Settings". The script renames it, because messages are addressed by
// object name and arrive for "AutoAdSettings".
TEST_F(AutoAdSettingsTest, TakesTheNameTheAndroidSideAddressesAndPassesThePlatformOn) {
  ASSERT_NE(AutoAdSettings::Instance, nullptr);
  EXPECT_EQ(settings().object().name(), "AutoAdSettings");
  EXPECT_EQ(settings().object(), world->find("AutoAdSettings"));
  EXPECT_EQ(GameEntry::Ad->m_CurrentGamePlatformType, GamePlatform::Hw);
}

// Two kinds of failure are told apart. A wrong number of arguments logs "Invalid Cmd" and the next
// line still runs; an argument that cannot be read throws and ends the text. A line with an
// unknown key, or with no space after its key, is skipped without a word.
TEST_F(AutoAdSettingsTest, CommandTextsSetPlatformFlagAndEyePanelLineByLine) {
  struct Case {
    std::string text;
    int platform;
    bool isRongYao;
    bool eyeShown;
    std::string invalid;  // the "Invalid Cmd" error expected, if any
    bool parseError;
  };
  // Each extra space yields an empty argument. "EyePanel  true" thus has two arguments where one
  // is allowed and is invalid, while "SetPlatform  Oppo" has an allowed two but fails to read the
  // empty first one. Changes made before a failure stay: "SetPlatform Mz yes" sets 107 and then
  // throws on the flag, and the text with "bad" in its second line keeps Vivo's 103 and never
  // reaches Xm or the eye.
  const Case cases[] = {
      {"SetPlatform Oppo\nEyePanel false", 102, false, false, "", false},
      {"SetPlatform Vivo\r\nEyePanel false\r\n", 103, false, false, "", false},
      {"\n\n\r\nSetPlatform Xm\r\r\n\n", 106, false, true, "", false},
      {"", 100, false, true, "", false},
      {"no command here\nEyePanel\nSetPlatform", 100, false, true, "", false},
      {"EyePanel ", 100, false, true, "", true},
      {"EyePanel  true", 100, false, true, "Invalid Cmd:\nEyePanel  true", false},
      {"EyePanel FALSE", 100, false, false, "", false},
      {"EyePanel \t false ", 100, false, true, "Invalid Cmd:\nEyePanel \t false ", false},
      {"EyePanel false\t", 100, false, false, "", false},
      {"SetPlatform 102", 102, false, true, "", false},
      {"SetPlatform 999", 999, false, true, "", false},
      {"SetPlatform oppo", 100, false, true, "", true},
      {"SetPlatform 10x", 100, false, true, "", true},
      {"setplatform Oppo\neyepanel false", 100, false, true, "", false},
      {"SetPlatform Hw True", 100, true, true, "", false},
      {"SetPlatform Oppo true extra", 100, false, true, "Invalid Cmd:\nSetPlatform Oppo true extra",
       false},
      {"SetPlatform Oppo  true", 100, false, true, "Invalid Cmd:\nSetPlatform Oppo  true", false},
      {"SetPlatform  Oppo", 100, false, true, "", true},
      {"SetPlatform Mz yes", 107, false, true, "", true},
      {"SetPlatform Vivo\nSetPlatform bad\nSetPlatform Xm\nEyePanel false", 103, false, true, "",
       true},
      {"EyePanel true false\nSetPlatform Oppo", 102, false, true,
       "Invalid Cmd:\nEyePanel true false", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "text: \"" << c.text << "\"");
    // A fresh world per case keeps platform, flag and panel from leaking into the next. It comes
    // before the counter, so refreshes raised while loading are not counted.
    SetUp();
    RefreshCounter refreshes;
    bool threw = false;
    // Calling Receiver directly lets the exception through to the test; a delivered message would
    // turn it into a log line instead.
    try {
      settings().Receiver(c.text);
    } catch (const CommandParseError&) {
      threw = true;
    }
    EXPECT_EQ(threw, c.parseError);
    // Holds for empty texts and for those that throw as well, so listeners always hear about the
    // lines that did take effect.
    EXPECT_EQ(refreshes.count, 1) << "OnRefresh is raised once per text";
    // Compared as a number because a command may set a value without a name, such as 999.
    EXPECT_EQ(static_cast<int>(settings().platform), c.platform);
    EXPECT_EQ(settings().isRongYao, c.isRongYao);
    EXPECT_EQ(at("/Eye").activeSelf(), c.eyeShown);
    if (c.invalid.empty()) {
      EXPECT_FALSE(world->log().contains("Invalid Cmd"));
    } else {
      ASSERT_FALSE(world->log().lines().empty());
      EXPECT_EQ(world->log().count(c.invalid), 1);
    }
  }
}

TEST_F(AutoAdSettingsTest, ParseErrorReachesTheMessageDeliveryAsAnErrorNamingTheLine) {
  RefreshCounter refreshes;
  // Delivery succeeds even though the command throws: the object and method were found, and the
  // exception ends up in the log.
  EXPECT_TRUE(world->deliver(
      {"AutoAdSettings", "Receiver", "SetPlatform Oppo\r\nSetPlatform oppo\r\nEyePanel false"}));
  EXPECT_EQ(refreshes.count, 1);
  EXPECT_EQ(settings().platform, GamePlatform::Oppo) << "the line before the error stays";
  EXPECT_TRUE(at("/Eye").activeSelf()) << "the lines after the error are not run";
  bool reported = false;
  // The fragments must all sit in one error line, so the method, the position, the failed line and
  // the reason can be read together. The quoted line comes without its carriage return.
  for (const LogLine& line : world->log().lines())
    if (line.level == LogLevel::Error && line.text.find("Receiver") != std::string::npos &&
        line.text.find("command line 2 of 3 \"SetPlatform oppo\"") != std::string::npos &&
        line.text.find("\"oppo\" is neither a platform name nor a whole number") !=
            std::string::npos)
      reported = true;
  EXPECT_TRUE(reported) << "no error line naming the failed line";

  // The game goes on: later texts are taken as before.
  world->runFrame();
  // A queued message is handled in a coming frame, unlike deliver(), which runs at once.
  world->queueMessage({"AutoAdSettings", "Receiver", "SetPlatform Vivo"});
  world->runFrame();
  EXPECT_EQ(settings().platform, GamePlatform::Vivo);
}

TEST_F(AutoAdSettingsTest, RefreshPassesTheNewPlatformToTheSdkAndReinitialisesIt) {
  settings().Receiver("SetPlatform Oppo");
  EXPECT_EQ(GameEntry::Ad->m_CurrentGamePlatformType, GamePlatform::Oppo);
  EXPECT_EQ(world->log().count("当前游戏运营平台：Oppo"), 1);
}

TEST_F(AutoAdSettingsTest, RefreshDropsErrorsSilently) {
  // Takes away the component the refresh passes the platform to. The command itself must still
  // take effect, and no error may reach the log.
  GameEntry::Ad = nullptr;
  settings().Receiver("SetPlatform Oppo");
  EXPECT_EQ(settings().platform, GamePlatform::Oppo);
  for (const LogLine& line : world->log().lines())
    EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

// The cases share one world, so each must also hide what the one before showed: going from Oppo to
// Vivo removes More. On Hw the flag decides about Clean.
TEST_F(AutoAdSettingsTest, ServiceButtonsFollowThePlatformMasks) {
  struct Case {
    const char* command;
    const char* shown;
  };
  const Case cases[] = {
      {"SetPlatform Hw false", "Privacy,Clean"},
      {"SetPlatform Hw True", "Privacy"},
      {"SetPlatform Oppo", "Privacy,Service,More"},
      {"SetPlatform Vivo", "Privacy,Service"},
      {"SetPlatform Xm", "Privacy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    settings().Receiver(c.command);
    EXPECT_EQ(shownButtons(), c.shown);
  }
}

TEST_F(AutoAdSettingsTest, UnsupportedPlatformLeavesTheButtonsAndSaysSo) {
  // Moves away from the initial Hw set first; otherwise an untouched strip could not be told from
  // one reset to its start.
  settings().Receiver("SetPlatform Oppo");
  settings().Receiver("SetPlatform Google");
  EXPECT_EQ(shownButtons(), "Privacy,Service,More");
  EXPECT_EQ(world->log().count("不支持自动设置的平台 :Google"), 1);
  // A platform without a name is reported by its number.
  settings().Receiver("SetPlatform 999");
  EXPECT_EQ(world->log().count("不支持自动设置的平台 :999"), 1);
  EXPECT_EQ(shownButtons(), "Privacy,Service,More");
}

TEST_F(AutoAdSettingsTest, ButtonsOpenTheirPagesAndSceneListenersAreReplaced) {
  settings().Receiver("SetPlatform 105");  // shows nothing new, keeps every button as it is
  for (const char* name : {"Privacy", "Service", "More"})
    at(std::string("/") + name).setActive(true);
  at("/Clean").setActive(true);
  world->click(at("/Privacy"));
  world->click(at("/Service"));
  world->click(at("/More"));
  // The button sits on the child, so the click goes to Icon while the strip's field refers to the
  // parent Clean.
  world->click(at("/Clean/Icon"));
  std::vector<JavaCall> expected = {
      {"PrivacyPolicy", {}}, {"ShowContact", {}}, {"MoreWonderful", {}}, {"CleanPackageData", {}}};
  EXPECT_EQ(world->recordingBridge().calls(), expected);
  // The scene's own listener would have hidden the eye, so a visible eye shows it was removed when
  // the strip attached its handler.
  EXPECT_TRUE(at("/Eye").activeSelf()) << "the privacy button's scene listener still ran";
}

TEST_F(AutoAdSettingsTest, DisabledButtonStripNoLongerFollowsRefreshes) {
  // Disabling ends the subscription to OnRefresh, so the strip misses the change to Oppo and has
  // to catch up when it is enabled again.
  at("/Apk").script<APKManager>()->setEnabled(false);
  settings().Receiver("SetPlatform Oppo");
  EXPECT_EQ(shownButtons(), "Privacy,Clean") << "still the Hw set";
  at("/Apk").script<APKManager>()->setEnabled(true);
  EXPECT_EQ(shownButtons(), "Privacy,Service,More") << "enabling applies the platform at once";
}

TEST_F(AutoAdSettingsTest, LaterSettingsStepAsideAndTheFirstSurvivesSceneLoads) {
  world->addSceneSource("next", R"({"objects": [
    {"name": "Other", "scripts": [{"class": "AutoAdSettings", "fields": {"platform": 103}}]}]})");
  settings().Receiver("SetPlatform Oppo");
  AutoAdSettings* first = AutoAdSettings::Instance;
  // Taken before the scene change, so the check below compares with the real number instead of a
  // fixed one.
  const int subscribers = AutoAdSettings::OnRefresh.subscriberCount();
  ASSERT_TRUE(world->scenes().replaceScene("next"));
  world->runFrame();
  world->runFrame();
  EXPECT_EQ(AutoAdSettings::Instance, first);
  EXPECT_EQ(first->platform, GamePlatform::Oppo);
  EXPECT_EQ(world->find("AutoAdSettings"), first->object());
  SceneObject other = world->find("Other");
  ASSERT_TRUE(other) << "the later one keeps its object's name";
  EXPECT_FALSE(other.script<AutoAdSettings>()->enabled());
  // The button strip of the old scene is gone; the later settings object did not subscribe.
  EXPECT_EQ(AutoAdSettings::OnRefresh.subscriberCount(), subscribers - 1);
  // Created after the subscriber count was checked, because the counter subscribes too and would
  // raise it by one.
  RefreshCounter refreshes;
  EXPECT_TRUE(world->deliver({"AutoAdSettings", "Receiver", "SetPlatform Xm"}));
  EXPECT_EQ(first->platform, GamePlatform::Xm);
  EXPECT_EQ(refreshes.count, 1);
}

TEST(CmdManagerTest, ExecutorsAreFoundByExactKey) {
  ICmdExecutor* executor = nullptr;
  EXPECT_TRUE(CmdManager::TryGetExecutor("SetPlatform", executor));
  // Kept aside because the next lookup overwrites the same variable.
  ICmdExecutor* setPlatform = executor;
  EXPECT_TRUE(CmdManager::TryGetExecutor("EyePanel", executor));
  EXPECT_NE(executor, setPlatform);
  EXPECT_FALSE(CmdManager::TryGetExecutor("eyepanel", executor));
  EXPECT_FALSE(CmdManager::TryGetExecutor("", executor));
  EXPECT_EQ(CmdManager::Executors().size(), 2u);
}

// Splitting "a  b " gives four pieces, two of them empty, and an empty text still gives one. The
// command checks rely on this to notice doubled and trailing spaces.
TEST(CmdManagerTest, SplittingKeepsEmptyPieces) {
  using V = std::vector<std::string>;
  EXPECT_EQ(CmdManager::splitSpaces(""), V{""});
  EXPECT_EQ(CmdManager::splitSpaces(" true"), (V{"", "true"}));
  EXPECT_EQ(CmdManager::splitSpaces("a  b "), (V{"a", "", "b", ""}));
}

}  // namespace
}  // namespace jr::test
