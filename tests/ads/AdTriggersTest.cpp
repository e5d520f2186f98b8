// The timers, the treasure-box form and the slider box, in headless worlds with the SDK.
#include <gtest/gtest.h>

#include "ads/BoxUiManager.h"
#include "ads/EyeManager.h"
#include "ads/OpenBoxFormSrc.h"
#include "ads/TreasureBox.h"
#include "ads/TreasureBoxManager.h"
#include "engine/bridge/RecordingJavaBridge.h"
#include "sdk/AdComponent.h"
#include "sdk/GameEntry.h"
#include "sdk/NativeMsgReceiver.h"
#include "tests/ads/AdsWorld.h"

namespace jr::test {
namespace {

constexpr float kFrame = 0.25f;  // a binary fraction, so game time adds up exactly

// Shared base for the timer, form and slider tests. Each test passes its own objects to start(),
// and the recording bridge counts the requests they make.
class AdTriggersTest : public ::testing::Test {
 protected:
  void start(std::string_view objects) {
    // The old world must be gone before the next is built. Assigning alone would destroy it only
    // after the new one exists, and the scripts of both would meet in the static instances.
    world.reset();
    world = worldWithScene(sceneWithSdk(objects));
    world->setFrameTime(kFrame);
    world->runFrame();
  }
  /// Frames until the game time reaches `seconds`.
  void runUntil(double seconds) {
    while (world->clock().time() < seconds - 1e-9) world->runFrame();
  }
  // Counts calls by method name since the world was built or the bridge last cleared, whatever
  // their arguments.
  int requests(const char* method) { return world->recordingBridge().count(method); }
  SceneObject at(std::string_view path) { return world->findByPath(path); }

  std::unique_ptr<EngineWorld> world;
};

// With no times given in the scene, the first showing comes at 180 s and the next 120 s later, at
// 300 s.
TEST_F(AdTriggersTest, EyeShowsWithAnInterstitialAfterFirstTimeThenEveryRepeatTime) {
  start(R"({"name": "Eye", "scripts": [{"class": "EyeManager", "fields": {
    "eyePanel": "/Eye/Panel"}}], "children": [{"name": "Panel"}]})");
  EXPECT_EQ(EyeManager::Instance, at("/Eye").script<EyeManager>());
  EXPECT_FALSE(at("/Eye/Panel").activeSelf()) << "hidden before the first frame";
  // Stopping one frame short pins the timer to its exact frame: nothing at 179.75 s, one request
  // at 180 s.
  runUntil(180 - kFrame);
  EXPECT_EQ(requests("ShowInterstitialAd"), 0);
  EXPECT_FALSE(at("/Eye/Panel").activeSelf());
  runUntil(180);
  EXPECT_EQ(requests("ShowInterstitialAd"), 1);
  EXPECT_TRUE(at("/Eye/Panel").activeSelf());
  EXPECT_EQ(world->log().count("RepeatEye"), 1);
  EXPECT_EQ(world->log().count("ShowEye"), 1);

  // Hiding the panel by hand must leave the repeating timer running, which the second showing at
  // 300 s proves.
  at("/Eye").script<EyeManager>()->HideEye();
  EXPECT_FALSE(at("/Eye/Panel").activeSelf());
  EXPECT_EQ(world->log().count("HideEye"), 1);
  runUntil(300 - kFrame);
  EXPECT_EQ(requests("ShowInterstitialAd"), 1);
  runUntil(300);
  EXPECT_EQ(requests("ShowInterstitialAd"), 2);
  EXPECT_TRUE(at("/Eye/Panel").activeSelf()) << "back at the next period";
}

// Covers both halves of the exchange: the timer that sends the request, and the message that
// answers it. Only the answer opens the form; three requests alone leave it closed.
TEST_F(AdTriggersTest, TreasureBoxAdIsRequestedEvery120SecondsAndOnly1001OpensTheForm) {
  start(R"({"name": "BoxUiManager", "scripts": [{"class": "BoxUiManager", "fields": {
    "OpenboxForm": "/BoxUiManager/Form"}}],
    "children": [{"name": "Form", "active": false}]})");
  EXPECT_EQ(BoxUiManager::ins(), at("/BoxUiManager").script<BoxUiManager>());
  for (int n = 1; n <= 3; ++n) {
    // Each round looks one frame before and exactly at its mark, for example 239.75 s and 240 s
    // for n = 2, so an early, late or doubled request would show.
    runUntil(120.0 * n - kFrame);
    EXPECT_EQ(requests("BaoXiang"), n - 1) << "before " << 120 * n << " s";
    runUntil(120.0 * n);
    EXPECT_EQ(requests("BaoXiang"), n) << "at " << 120 * n << " s";
  }
  for (const JavaCall& call : world->recordingBridge().calls()) EXPECT_TRUE(call.args.empty());

  // The text is compared exactly. Neither surrounding blanks nor a leading zero are forgiven, so
  // "1001 " and "01001" leave the form closed although they hold the same number.
  for (const char* other : {"", "1002", " 1001", "1001 ", "01001"}) {
    world->deliver({"BoxUiManager", "ShowBoxHanler", other});
    EXPECT_FALSE(at("/BoxUiManager/Form").activeSelf()) << "\"" << other << "\"";
  }
  world->deliver({"BoxUiManager", "ShowBoxHanler", "1001"});
  EXPECT_TRUE(at("/BoxUiManager/Form").activeSelf());
}

// The scene changes at 100 s, in the middle of the running periods. The timers must go on counting
// from their original start instead of beginning again.
TEST_F(AdTriggersTest, TimersAndSingletonsSurviveSceneLoads) {
  start(R"({"name": "Eye", "scripts": [{"class": "EyeManager", "fields": {
      "eyePanel": "/Eye/Panel"}}], "children": [{"name": "Panel"}]},
    {"name": "BoxUiManager", "scripts": [{"class": "BoxUiManager"}]},
    {"name": "Boxes", "scripts": [{"class": "TreasureBox", "fields": {"adEnabled": true}}]})");
  // Brings rival copies of two singletons. They must not take over the static instances that the
  // first scene's scripts hold.
  world->addSceneSource("next", R"({"objects": [{"name": "Other"},
    {"name": "Later", "scripts": [{"class": "BoxUiManager"}, {"class": "TreasureBox"}]}]})");
  runUntil(100);
  ASSERT_TRUE(world->scenes().replaceScene("next"));
  runUntil(180);
  ASSERT_TRUE(world->find("Other"));
  EXPECT_EQ(BoxUiManager::ins(), at("/BoxUiManager").script<BoxUiManager>())
      << "the first one stays the instance";
  EXPECT_EQ(TreasureBox::Instance, at("/Boxes").script<TreasureBox>());
  EXPECT_TRUE(at("/Eye/Panel").activeSelf());
  // Interstitials: TreasureBox at 45, 90, 135, 180; the eye at 180.
  EXPECT_EQ(requests("ShowInterstitialAd"), 5);
  // Treasure boxes: the first BoxUiManager at 120; the later one starts its own timer at 100.
  EXPECT_EQ(requests("BaoXiang"), 1);
}

// Runs the four flag combinations to show that the two timers work independently. With both on,
// the box fires at 10 and 15 s and the ad at 3, 7, 11 and 15 s, giving 2 and 4.
TEST_F(AdTriggersTest, TreasureBoxTimersFollowTheirFlagsAndTimes) {
  struct Case {
    bool box, ad;
    int boxes, interstitials;  // by 15 s with box 10 then 5, ad 3 then 4
  };
  const Case cases[] = {
      {false, false, 0, 0}, {true, false, 2, 0}, {false, true, 0, 4}, {true, true, 2, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "box " << c.box << ", ad " << c.ad);
    start(std::string(R"({"name": "Boxes", "scripts": [{"class": "TreasureBox", "fields": {
      "boxEnabled": )") +
          (c.box ? "true" : "false") + R"(, "adEnabled": )" + (c.ad ? "true" : "false") + R"(,
      "boxFirstTime": 10, "boxRepeatTime": 5, "adFirstTime": 3, "adRepeatTime": 4,
      "boxPanel": "/Boxes/Panel"}}], "children": [{"name": "Panel"}]})");
    EXPECT_FALSE(at("/Boxes/Panel").activeSelf());
    TreasureBox& boxes = *at("/Boxes").script<TreasureBox>();
    // With both flags off nothing may be scheduled at all; either flag alone is enough to leave a
    // call pending.
    EXPECT_EQ(boxes.isCallPending(), c.box || c.ad);
    runUntil(10 - kFrame);
    EXPECT_EQ(requests("BaoXiang"), 0);
    runUntil(15);
    EXPECT_EQ(requests("BaoXiang"), c.boxes);
    EXPECT_EQ(requests("ShowInterstitialAd"), c.interstitials);  // 3, 7, 11, 15
    // Called directly and without a message text, this handler shows the panel whatever the flags
    // are, unlike the one in BoxUiManager, which insists on "1001".
    boxes.ShowBoxHanler();
    EXPECT_TRUE(at("/Boxes/Panel").activeSelf());
  }
  // A component made outside any world, so the values read are the defaults of the class and not
  // scene fields.
  TreasureBox defaults;
  EXPECT_EQ(defaults.boxFirstTime, 180);
  EXPECT_EQ(defaults.boxRepeatTime, 120);
  EXPECT_EQ(defaults.adFirstTime, 45);
  EXPECT_EQ(defaults.adRepeatTime, 45);
}

// The form as the treasure-box timer opens it: the tap button, the bar and the box picture.
constexpr std::string_view kFormObjects = R"(
  {"name": "BoxUiManager", "scripts": [{"class": "BoxUiManager", "fields": {
    "OpenboxForm": "/BoxUiManager/Form"}}], "children": [
    {"name": "Form", "active": false, "scripts": [{"class": "OpenBoxFormSrc", "fields": {
      "btnOpen": "/BoxUiManager/Form/Button", "bar2": "/BoxUiManager/Form/Bar",
      "boxImg": "/BoxUiManager/Form/Box"}}],
     "children": [{"name": "Button", "button": {}}, {"name": "Bar", "image": {}},
                  {"name": "Box"}]}]})";

// The form starts inactive and is opened the way the game does it, through the "1001" message, so
// each test begins with a freshly opened form.
class OpenBoxFormTest : public AdTriggersTest {
 protected:
  void SetUp() override {
    start(kFormObjects);
    open();
  }
  // Also serves to reopen a closed form. The extra frame lets the opening settle before a test
  // reads or overrides the drawn values, which a later opening would replace.
  void open() {
    world->deliver({"BoxUiManager", "ShowBoxHanler", "1001"});
    world->runFrame();
  }
  OpenBoxFormSrc& form() { return *at("/BoxUiManager/Form").script<OpenBoxFormSrc>(); }
  float fill() { return at("/BoxUiManager/Form/Bar").image()->fillAmount; }
  // Presses without releasing, so isUp stays false and the bar holds its fill however many frames
  // follow.
  void press(int times = 1) {
    for (int i = 0; i < times; ++i) form().OnClickOpenBox();
  }
};

TEST_F(OpenBoxFormTest, EachOpeningDrawsItsValuesAndStartsWithAnEmptyHorizontalBar) {
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    UiImageState& bar = *at("/BoxUiManager/Form/Bar").image().state();
    EXPECT_TRUE(bar.filled);
    EXPECT_EQ(bar.fillMethod, FillMethod::Horizontal);
    EXPECT_EQ(bar.fillOrigin, 0);
    EXPECT_EQ(bar.fillAmount, 0);
    EXPECT_GE(form().AdCanShowFill, 0.3f);
    EXPECT_LE(form().AdCanShowFill, 0.7f);
    EXPECT_GE(form().randomFill, 0.05f);
    EXPECT_LE(form().randomFill, 0.5f);
    // The two values as the last two lines of the opening, tomato then pink.
    const auto& lines = world->log().lines();
    // Guards the index arithmetic below, which reads the last two log lines.
    ASSERT_GE(lines.size(), 2u);
    const std::string& threshold = lines[lines.size() - 2].text;
    const std::string& perPress = lines.back().text;
    ASSERT_EQ(threshold.rfind("<color=#FF6347>", 0), 0u) << threshold;
    ASSERT_EQ(perPress.rfind("<color=#FFC0CB>", 0), 0u) << perPress;
    // The opening tag is 15 characters long, and stof stops at the "<" of the closing tag.
    // Comparing for equality requires the log to print enough digits to give back the same float.
    EXPECT_EQ(std::stof(threshold.substr(15)), form().AdCanShowFill);
    EXPECT_EQ(std::stof(perPress.substr(15)), form().randomFill);
    EXPECT_EQ(threshold.substr(threshold.size() - 8), "</color>");

    // Twenty presses are enough even for the worst draw: 0.05 per press needs about 14 to reach
    // 0.7. The limit keeps a form that never closes from hanging the test.
    for (int presses = 0; presses < 20 && at("/BoxUiManager/Form").activeSelf(); ++presses) press();
    EXPECT_FALSE(at("/BoxUiManager/Form").activeSelf());
    world->log().clear();
    open();
  }
}

// Traces 0.25 per press against a threshold of 0.6: the bar reads 0.25, 0.5 and 0.75, so the third
// press is the first to reach the threshold, and it asks for the video and closes the form.
TEST_F(OpenBoxFormTest, PressesFillTheBarAndTheThresholdAsksForTheRewardAndCloses) {
  // Overrides the random draw of the opening. Quarter steps are exact in binary, so the logged
  // text is exactly 0.5 after two presses.
  form().randomFill = 0.25f;
  form().AdCanShowFill = 0.6f;
  world->recordingBridge().clear();
  press();
  EXPECT_FLOAT_EQ(fill(), 0.25f);
  EXPECT_FLOAT_EQ(at("/BoxUiManager/Form/Button").pose().localScale().x, 1.06f);
  EXPECT_FLOAT_EQ(at("/BoxUiManager/Form/Box").pose().localScale().y, 1.1f);
  // No frame runs between this release and the next press, so nothing drains and the bar goes on
  // from 0.25. The button does not return to scale 1 but settles at 1.048.
  form().OnUpOpenBox();
  EXPECT_FLOAT_EQ(at("/BoxUiManager/Form/Button").pose().localScale().x, 1.048f);
  EXPECT_TRUE(form().isUp);
  press();
  EXPECT_FALSE(form().isUp);
  EXPECT_TRUE(world->log().contains("<color=#FFC0CB>0.5</color>"));
  EXPECT_TRUE(world->recordingBridge().calls().empty());
  EXPECT_TRUE(at("/BoxUiManager/Form").activeSelf());
  press();
  EXPECT_FLOAT_EQ(fill(), 0.75f);
  EXPECT_EQ(world->log().count("弹出激励"), 1);
  ASSERT_EQ(world->recordingBridge().calls().size(), 1u);
  // The argument is the reward id that the form registers with the message receiver, which is how
  // the finished video finds its way back.
  EXPECT_EQ(world->recordingBridge().calls()[0],
            (JavaCall{"ShowRewardedVideoAd", {"key_SetPlay1"}}));
  EXPECT_FALSE(at("/BoxUiManager/Form").activeSelf());
}

// The comparison includes equality: a fill of exactly 0.4 reaches a threshold of 0.4.
TEST_F(OpenBoxFormTest, PerPressFillAtTheThresholdAsksForTheRewardOnTheFirstPress) {
  form().randomFill = 0.4f;
  form().AdCanShowFill = 0.4f;
  press();
  EXPECT_EQ(world->recordingBridge().count("ShowRewardedVideoAd"), 1);
  EXPECT_FALSE(at("/BoxUiManager/Form").activeSelf());
}

// Three presses of 0.5 add up to 1.5. The log shows that raw sum, while the image keeps 1.
TEST_F(OpenBoxFormTest, FillIsClampedToOneAndLoggedBeforeTheClamp) {
  form().randomFill = 0.5f;
  form().AdCanShowFill = 2;  // never reached: the bar stays open
  press(3);
  EXPECT_EQ(fill(), 1.0f);
  EXPECT_TRUE(world->log().contains("<color=#FFC0CB>1.5</color>"));
}

// Three presses give 0.6. While held it stays there; after the release it loses 0.15 × 2 = 0.3 in
// two seconds, is empty after four, and must stay at zero for the two seconds after that.
TEST_F(OpenBoxFormTest, HeldBarKeepsItsFillAndAReleasedOneDrainsAt015PerSecond) {
  form().randomFill = 0.2f;
  form().AdCanShowFill = 0.9f;
  press(3);
  const double pressedAt = world->clock().time();
  runUntil(pressedAt + 2);
  EXPECT_FLOAT_EQ(fill(), 0.6f) << "held: no drain";
  form().OnUpOpenBox();
  const double releasedAt = world->clock().time();
  runUntil(releasedAt + 2);
  EXPECT_NEAR(fill(), 0.3f, 1e-5);
  runUntil(releasedAt + 4);
  EXPECT_NEAR(fill(), 0.0f, 1e-5);
  runUntil(releasedAt + 6);
  EXPECT_EQ(fill(), 0.0f) << "never below empty";
}

// An id takes one registration. AddEvent answers false for a second one, while MsgProcess answers
// true because the id is known.
TEST_F(OpenBoxFormTest, FormRewardIdIsRegisteredOnceAndGrantsNothing) {
  NativeMsgReceiver& receiver = *GameEntry::Ad->NativeMsgReceiver();
  EXPECT_TRUE(receiver.HasEvent("key_SetPlay1"));
  EXPECT_TRUE(receiver.MsgProcess("key_SetPlay1"));
  EXPECT_FALSE(receiver.AddEvent("key_SetPlay1", [](const std::string&) {}));
}

// The slider box: maximum 10, so it opens once the value reaches 5.
constexpr std::string_view kSliderObjects = R"(
  {"name": "Box", "slider": {"minValue": 0, "maxValue": 1, "value": 1},
   "scripts": [{"class": "TreasureBoxManager", "fields": {
     "BoxSlider": "/Box", "MaxValue": 10, "LostSpeed": 2, "Increment": 1}}]})";

// The scene's slider starts full at 1 of 1. The script replaces that range with its own MaxValue
// and empties the slider, so tests start at 0 of 10.
class SliderBoxTest : public AdTriggersTest {
 protected:
  void SetUp() override { start(kSliderObjects); }
  TreasureBoxManager& box() { return *at("/Box").script<TreasureBoxManager>(); }
  float value() { return TreasureBoxManager::GetCurrentSliderValue(at("/Box").slider()); }
};

TEST_F(SliderBoxTest, TapsFillTheSliderAndItDrainsOverTime) {
  EXPECT_EQ(at("/Box").slider()->maxValue, 10);
  EXPECT_EQ(value(), 0);
  // Four taps stop one short of the opening value of 5, so the slider can be watched draining
  // without the box closing.
  for (int i = 0; i < 4; ++i) box().OnClickOpenBox();
  EXPECT_EQ(value(), 4);
  world->runFrame();  // 0.25 s at 2 per second
  EXPECT_FLOAT_EQ(value(), 3.5f);
  // Two seconds at 2 per second would take 4 from the remaining 3.5, so the value has to stop at
  // the minimum.
  runUntil(world->clock().time() + 2);
  EXPECT_EQ(value(), 0) << "never below the minimum";
  EXPECT_FALSE(box().IsFinish);
  EXPECT_EQ(requests("ShowRewardedVideoAd"), 0);
}

// Five taps reach 5 exactly. The box must open on that value before the frame's drain of 0.5 takes
// it down to 4.5, where it would no longer qualify.
TEST_F(SliderBoxTest, ReachingHalfTheMaximumOpensTheBoxOnceAndEnablingStartsOver) {
  for (int i = 0; i < 5; ++i) box().OnClickOpenBox();
  world->runFrame();
  EXPECT_TRUE(box().IsFinish);
  EXPECT_FALSE(at("/Box").activeSelf());
  ASSERT_EQ(world->recordingBridge().calls().size(), 1u);
  EXPECT_EQ(world->recordingBridge().calls()[0], (JavaCall{"ShowRewardedVideoAd", {""}}));
  // The value at closing is remembered rather than assumed, as only its staying unchanged over the
  // next eight frames matters.
  const float closedAt = value();
  world->runFrames(8);
  EXPECT_EQ(value(), closedAt) << "the drain stopped with the box";

  // Enabling the object again resets both the flag and the value. Without the reset, the old value
  // or flag would carry over into the new round.
  at("/Box").setActive(true);
  EXPECT_FALSE(box().IsFinish);
  EXPECT_EQ(value(), 0);
  world->runFrames(4);
  EXPECT_TRUE(at("/Box").activeSelf());
  EXPECT_EQ(requests("ShowRewardedVideoAd"), 1);
}

// A single tap of 25 overshoots the range of 10. The value is read before a frame runs, so neither
// draining nor opening has touched it.
TEST_F(SliderBoxTest, TapsBeyondTheMaximumAreHeldAtIt) {
  box().Increment = 25;
  box().OnClickOpenBox();
  EXPECT_EQ(value(), 10);
}

// MaxValue is left out of the scene. Half of a zero maximum is zero, which an empty slider already
// reaches, so the box opens without a tap.
TEST(SliderBoxZeroTest, BoxWithMaximumZeroOpensOnItsFirstFrame) {
  auto world = worldWithScene(sceneWithSdk(R"({"name": "Box", "slider": {},
    "scripts": [{"class": "TreasureBoxManager", "fields": {"BoxSlider": "/Box"}}]})"));
  world->runFrame();
  EXPECT_FALSE(world->findByPath("/Box").activeSelf());
  EXPECT_EQ(world->recordingBridge().count("ShowRewardedVideoAd"), 1);
}

// Both classes behave alike: the request belongs to being enabled, not to a frame or a timer. The
// first is counted before any frame has run, and three further frames add none.
TEST(ShowAdTest, EachEnablingAsksForOneInterstitial) {
  for (const char* cls : {"ShowAD", "ShowAd1"}) {
    SCOPED_TRACE(cls);
    auto world = worldWithScene(sceneWithSdk(
        std::string(R"({"name": "Panel", "scripts": [{"class": ")") + cls + R"("}]})"));
    EXPECT_EQ(world->recordingBridge().count("ShowInterstitialAd"), 1);
    world->findByPath("/Panel").setActive(false);
    world->findByPath("/Panel").setActive(true);
    EXPECT_EQ(world->recordingBridge().count("ShowInterstitialAd"), 2);
    world->runFrames(3);
    EXPECT_EQ(world->recordingBridge().count("ShowInterstitialAd"), 2);
  }
}

}  // namespace
}  // namespace jr::test
