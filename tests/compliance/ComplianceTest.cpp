// The compliance screens in a headless world: the agreement and health start screen with the
// scene at build index 1 held back, its texts, the privacy page switch, the mirrored button,
// the alternative agreement panel and the game scene's clean-up of the identity gate.
#include <gtest/gtest.h>

#include "compliance/AD30.h"
#include "compliance/AgreementHealth.h"
#include "compliance/ComplianceTexts.h"
#include "compliance/GameScene.h"
#include "compliance/PrivacyContent.h"
#include "compliance/UIManager.h"
#include "sdk/AntiaddictionComponent.h"
#include "sdk/GameEntry.h"
#include "tests/support/TestSupport.h"

namespace jr {
namespace {

/// Counts how often the scene at build index 1 has been created.
class NextSceneCounter : public SceneScript {
 public:
  static inline int created = 0;
  void onCreate() { ++created; }
  static void describe(ClassTable<NextSceneCounter>& t) { t.staticField(JR_MEMBER(created), 0); }
};

// Agreement starts active and Health inactive, so when an agreement is already stored the script
// itself has to swap them. Both buttons name their operation as a string, which must match what
// AgreementHealth offers.
constexpr const char* kStartScene = R"({"objects": [
  {"name": "Canvas", "scripts": [{"class": "AgreementHealth", "fields": {
      "m_agreeGo": "/Canvas/Agreement", "m_healthGo": "/Canvas/Health",
      "c_privacyText": "/Canvas/Agreement/PrivacyText", "c_companyText": "/Canvas/Company",
      "c_codeText": "/Canvas/Code"}}],
   "children": [
     {"name": "Agreement", "children": [
       {"name": "PrivacyText", "text": {}},
       {"name": "Agree", "button": {"onClick": [
         {"target": "/Canvas", "script": "AgreementHealth", "operation": "Onclick_Agree"}]}},
       {"name": "Decline", "button": {"onClick": [
         {"target": "/Canvas", "script": "AgreementHealth", "operation": "Onclick_Decline"}]}}]},
     {"name": "Health", "active": false},
     {"name": "Company", "text": {}},
     {"name": "Code", "text": {}}]}
]})";

// Its one object serves as the sign that the second scene has loaded, and its script counts the
// loads.
constexpr const char* kNextScene = R"({"objects": [
  {"name": "Next", "scripts": [{"class": "NextSceneCounter"}]}
]})";

class AgreementHealthTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::quietOptions();
    // Must happen before a test starts, because the next scene refers to the class by this name.
    ScriptRegistry::global().add<NextSceneCounter>("NextSceneCounter");
  }

  /// "start" at build index 0, "next" at 1; `agreed` is stored under "1001" first when set.
  void start(std::optional<int> agreed = std::nullopt, const char* startScene = kStartScene) {
    // Calling start again replaces the world, so a test can loop over cases. The new world is
    // constructed before the assignment destroys the old one.
    world = std::make_unique<EngineWorld>(test::quietOptions());
    world->log().setSink({});
    // Stored before the scene starts, so that the start screen finds the value when it decides
    // which panel to show.
    if (agreed) world->preferences().setInt("1001", *agreed);
    // The order of these two calls gives the build indices: the start scene is 0 and the held back
    // one is 1.
    world->addSceneSource("start", startScene);
    world->addSceneSource("next", kNextScene);
    ASSERT_TRUE(world->startScene("start")) << world->lastLoadError();
    world->runFrame();
  }
  SceneObject at(std::string_view path) { return world->findByPath(path); }
  bool agreementShown() { return at("/Canvas/Agreement").activeSelf(); }
  bool healthShown() { return at("/Canvas/Health").activeSelf(); }
  bool nextIsIn() { return static_cast<bool>(world->find("Next")); }

  std::unique_ptr<EngineWorld> world;
};

TEST_F(AgreementHealthTest, FirstStartAsksAndOnlyAgreeingLeadsToTheHealthScreen) {
  start();
  EXPECT_TRUE(agreementShown());
  EXPECT_FALSE(healthShown());

  for (int i = 0; i < 3; ++i) world->click(at("/Canvas/Agreement/Decline"));
  // Longer than the 3 second hold, so a load wrongly begun by declining would have finished by
  // now.
  world->runSeconds(5);
  EXPECT_TRUE(agreementShown()) << "declining leaves the agreement up";
  EXPECT_FALSE(healthShown());
  EXPECT_FALSE(nextIsIn());
  // A refusal stores nothing, not even a 0.
  EXPECT_FALSE(world->preferences().hasKey("1001"));

  world->click(at("/Canvas/Agreement/Agree"));
  EXPECT_EQ(world->preferences().getInt("1001"), 1);
  EXPECT_FALSE(agreementShown());
  EXPECT_TRUE(healthShown());
  // The two waits straddle the hold: 2.9 s is just short of 3, and 0.2 s more makes 3.1.
  world->runSeconds(2.9f);
  EXPECT_TRUE(healthShown());
  EXPECT_FALSE(nextIsIn()) << "the next scene is held back for 3 seconds";
  world->runSeconds(0.2f);
  EXPECT_TRUE(nextIsIn());
  EXPECT_EQ(world->scenes().activeSceneName(), "next");
  EXPECT_FALSE(at("/Canvas")) << "the next scene replaces the start scene";
}

TEST_F(AgreementHealthTest, StoredAgreementGoesStraightToTheHealthScreenAndOtherValuesDoNot) {
  struct Case {
    int stored;
    bool agreed;
  };
  // Only a stored 1 counts as agreement; a test for non-zero would wrongly let 2 and -1 through.
  for (Case c : {Case{1, true}, Case{2, false}, Case{0, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.stored);
    start(c.stored);
    EXPECT_EQ(agreementShown(), !c.agreed);
    EXPECT_EQ(healthShown(), c.agreed);
    world->runSeconds(3.1f);
    EXPECT_EQ(nextIsIn(), c.agreed);
  }
}

TEST_F(AgreementHealthTest, ASecondTapOnAgreeLoadsTheNextSceneOnlyOnce) {
  start();
  world->click(at("/Canvas/Agreement/Agree"));
  // The panel is hidden, but a scene may call the operation again, as a double tap would.
  at("/Canvas").script<AgreementHealth>()->Onclick_Agree();
  world->runSeconds(4);
  EXPECT_TRUE(nextIsIn());
  // Leaves time for a second load, had the repeated call started one, to arrive after the first.
  world->runSeconds(2);
  // The counter also catches a second load that replaced the first scene, where findAll would
  // still see a single object.
  EXPECT_EQ(NextSceneCounter::created, 1);
  EXPECT_EQ(world->findAll("Next").size(), 1u);
}

TEST_F(AgreementHealthTest, TextsArePutInPlaceBeforeTheFirstFrame) {
  start();
  const std::string& policy = at("/Canvas/Agreement/PrivacyText").text()->text;
  EXPECT_EQ(policy, privacyPolicyText());
  EXPECT_EQ(at("/Canvas/Company").text()->text, rightsHolderLine());
  EXPECT_EQ(at("/Canvas/Code").text()->text, registrationNumberLine());
}

TEST(ComplianceTextsTest, PrivacyPolicyCarriesItsHeadingsInOrderAndCrLfParagraphs) {
  const std::string& policy = privacyPolicyText();
  const char* inOrder[] = {"1、我们如何收集和使用您的个人信息",
                           "6、附录",
                           "【特别提示】",
                           "一、我们如何收集和使用您的个人信息",
                           "二、我们如何使用Cookie和同类技术",
                           "三、我们如何保存和保护您的个人信息",
                           "四、未成年人的个人信息保护",
                           "五、如何联系我们",
                           "附录：",
                           "更新日期：2022/7/24"};
  size_t from = 0;
  for (const char* heading : inOrder) {
    // Each search starts at the previous hit, so a heading that occurs only before its predecessor
    // is not found.
    size_t at = policy.find(heading, from);
    ASSERT_NE(at, std::string::npos) << heading;
    from = at;
  }
  // After the loop, from stands at the date line, so an earlier mention does not satisfy this.
  EXPECT_NE(policy.find("客服", from), std::string::npos) << "a contact line follows the date";
  EXPECT_NE(policy.find("\r\n\r\n"), std::string::npos);
  EXPECT_NE(policy.find("\u00a0"), std::string::npos);
  for (size_t i = 0; i < policy.size(); ++i) {
    if (policy[i] == '\n') {
      // The check on i comes first, so a line feed at the very start fails the test instead of
      // reading before the string.
      ASSERT_TRUE(i > 0 && policy[i - 1] == '\r') << "bare line feed at " << i;
    }
  }
  EXPECT_FALSE(policy.ends_with("\r\n"));
  EXPECT_FALSE(rightsHolderLine().empty());
  EXPECT_EQ(rightsHolderLine().find('\n'), std::string::npos);
  EXPECT_FALSE(registrationNumberLine().empty());
  EXPECT_EQ(registrationNumberLine().find('\n'), std::string::npos);
}

TEST(PrivacyContentTest, FillsItsOwnTextWithThePolicyAndWarnsWithoutOne) {
  auto world = test::worldWithScene(R"({"objects": [
    {"name": "Page", "text": {"text": "x"}, "scripts": [{"class": "PrivacyContent"}]},
    {"name": "Bare", "scripts": [{"class": "PrivacyContent"}]}
  ]})");
  // The test runs no frame of its own, so the text must be in place by the time worldWithScene
  // returns.
  EXPECT_EQ(world->find("Page").text()->text, PrivacyContent::str());
  EXPECT_TRUE(world->log().contains("PrivacyContent: object \"/Bare\" has no text"));
}

TEST(UIManagerTest, PrivacyPageHidesAndRestoresThePlayAndPrivacyButtons) {
  auto world = test::worldWithScene(R"({"objects": [
    {"name": "Menu", "scripts": [{"class": "UIManager",
       "fields": {"Play": "/Play", "Privacy": "/Privacy"}},
       {"class": "Buton3", "fields": {"Play": "/Play", "button3": "/Mirror"}}]},
    {"name": "Play"}, {"name": "Privacy"}, {"name": "Mirror", "active": false}
  ]})");
  auto* manager = world->find("Menu").script<UIManager>();
  // Mirror starts inactive while Play is active, so one frame has to be enough to switch it on.
  world->runFrame();
  EXPECT_TRUE(world->findByPath("/Mirror").activeSelf()) << "the mirror follows Play";

  manager->YinSi();
  EXPECT_FALSE(world->findByPath("/Play").activeSelf());
  EXPECT_FALSE(world->findByPath("/Privacy").activeSelf());
  // Play and Privacy change within the call itself, but the mirror catches up only when a frame
  // runs.
  world->runFrame();
  EXPECT_FALSE(world->findByPath("/Mirror").activeSelf());

  manager->TuiChu();
  EXPECT_TRUE(world->findByPath("/Play").activeSelf());
  EXPECT_TRUE(world->findByPath("/Privacy").activeSelf());
  world->runFrame();
  EXPECT_TRUE(world->findByPath("/Mirror").activeSelf());
}

TEST(Buton3Test, FollowsWhetherPlayIsActiveInTheSceneNotItsOwnFlag) {
  auto world = test::worldWithScene(R"({"objects": [
    {"name": "Mirror", "scripts": [{"class": "Buton3",
       "fields": {"Play": "/Panel/Play", "button3": "/Button3"}}]},
    {"name": "Panel", "children": [{"name": "Play"}]}, {"name": "Button3"}
  ]})");
  // Hiding the parent leaves Play's own flag set, so reading that flag alone would keep Button3
  // on. The script sits on Mirror, outside both Panel and Button3, and so stays active itself.
  world->findByPath("/Panel").setActive(false);
  world->runFrame();
  EXPECT_FALSE(world->findByPath("/Button3").activeSelf());
  world->findByPath("/Panel").setActive(true);
  world->runFrame();
  EXPECT_TRUE(world->findByPath("/Button3").activeSelf());
}

TEST(AD30Test, FirstIsTheInstanceLaterOnesRemoveThemselvesAndThePanelsSwap) {
  auto world = test::worldWithScene(R"({"objects": [
    {"name": "First", "scripts": [{"class": "AD30",
       "fields": {"agreeMent": "/Agreement", "gamePanel": "/Game"}}]},
    {"name": "Second", "scripts": [{"class": "AD30"}]},
    {"name": "Agreement", "active": false}, {"name": "Game"}
  ]})");
  AD30* first = world->find("First").script<AD30>();
  EXPECT_EQ(AD30::instance, first);
  // The surplus object is looked for only after a frame has run; the instance is already settled
  // before it.
  world->runFrame();
  EXPECT_FALSE(world->findByPath("/Second"));
  EXPECT_EQ(first->G_AgreeMent(), world->findByPath("/Agreement"));

  // The scene starts with Agreement hidden and Game shown, so this call reverses both and the next
  // one restores them.
  first->AgreeBtnOnclick();
  EXPECT_TRUE(world->findByPath("/Agreement").activeSelf());
  EXPECT_FALSE(world->findByPath("/Game").activeSelf());
  first->AgreeOkOnClick();
  EXPECT_FALSE(world->findByPath("/Agreement").activeSelf());
  EXPECT_TRUE(world->findByPath("/Game").activeSelf());

  world->find("First").destroy();
  world->runFrame();
  // The static pointer must be cleared with its object, or it would go on pointing at a destroyed
  // script.
  EXPECT_EQ(AD30::instance, nullptr);
}

TEST(GameSceneTest, ClearsTheGatesLoadingPanelAndLogCanvasAndStandsAloneWithoutIt) {
  auto world = test::worldWithScene(R"({"objects": [
    {"name": "SDK Root", "scripts": [
       {"class": "AntiaddictionComponent", "fields": {"m_Enable": false,
          "Panel_Loading": "/SDK Root/Loading", "text": "/SDK Root/Log/Panel/Text"}},
       {"class": "GameEntry"}],
     "children": [{"name": "Loading"},
                  {"name": "Log", "children": [{"name": "Panel", "children": [
                     {"name": "Text", "text": {}}]}]}]}
  ]})");
  // The clean-up needs this static to be set; without it the checks below would not exercise the
  // gate at all.
  ASSERT_NE(GameEntry::Antiaddiction, nullptr);
  // Both are switched on explicitly, so whatever state loading left them in, finding them off
  // later shows that they were turned off during the frame.
  world->findByPath("/SDK Root/Loading").setActive(true);
  world->findByPath("/SDK Root/Log").setActive(true);
  // Added only now, so the gate and its panels already exist when the script starts.
  world->addScript<GameScene>(world->createObject("Game"));
  world->runFrame();
  EXPECT_FALSE(world->findByPath("/SDK Root/Loading").activeSelf());
  // The gate's field names Text, not Log, so the script has to reach the canvas two levels above
  // the text.
  EXPECT_FALSE(world->findByPath("/SDK Root/Log").activeSelf());

  auto alone =
      test::worldWithScene(R"({"objects": [{"name": "G", "scripts": [{"class": "GameScene"}]}]})");
  // Two frames without a gate must pass without the script relying on one.
  alone->runFrames(2);
  // The first world still exists here, yet its gate must not show through in the new one.
  EXPECT_EQ(GameEntry::Antiaddiction, nullptr);
}

}  // namespace
}  // namespace jr
