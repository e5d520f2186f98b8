// How the outside reaches scripts: object messages, the Java bridges, pointer events and
// button clicks.
#include <gtest/gtest.h>

#include "engine/bridge/DesktopJavaBridge.h"
#include "engine/bridge/RecordingJavaBridge.h"
#include "tests/support/RecordingScripts.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// Drives one small scene from outside and reads the effect in its scripts. Receiver holds a
// FieldHolder and a Hook, which keep what a message or listener last did to them; Button holds a
// Recorder, which writes its pointer moments to the shared journal, and two onClick entries that
// call Receiver's Hook. Direct messages and clicks take effect inside the call, while queued
// messages and the desktop bridge's answers need a frame to run. The journal is shared between
// tests, so SetUp clears it before it loads the scene.
class MessagesAndInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTestScripts();
    journal().clear();
    world = worldWithScene(R"({"objects": [
        {"name": "Receiver", "scripts": [{"class": "FieldHolder"}, {"class": "Hook"}]},
        {"name": "Button", "rect": {"sizeDelta": [200, 80]},
         "button": {"onClick": [{"target": "/Receiver", "script": "Hook", "operation": "hear", "argument": "1001"},
                                {"target": "/Receiver", "script": "Hook", "operation": "poke"}]},
         "scripts": [{"class": "Recorder", "fields": {"label": "b"}}]}]})");
    hook = world->find("Receiver").script<Hook>();
  }
  std::unique_ptr<EngineWorld> world;
  Hook* hook = nullptr;
};

// Receiver lists FieldHolder before Hook. "hear" ends up in the Hook and "bump" in the
// FieldHolder, so the search goes by operation and does not stop at the first script.
TEST_F(MessagesAndInputTest, MessageCallsTheFirstScriptWithThatOperation) {
  EXPECT_TRUE(world->deliver({"Receiver", "hear", "reward"}));
  EXPECT_EQ(hook->lastWord, "reward");
  EXPECT_TRUE(world->deliver({"Receiver", "bump", ""}));
  EXPECT_EQ(world->find("Receiver").script<FieldHolder>()->count, 2);
}

TEST_F(MessagesAndInputTest, MessageToAnUnknownObjectOrOperationWarns) {
  EXPECT_FALSE(world->deliver({"Nobody", "hear", "x"}));
  EXPECT_TRUE(world->log().contains("no active object named \"Nobody\""));
  EXPECT_FALSE(world->deliver({"Receiver", "fly", "x"}));
  EXPECT_TRUE(world->log().contains("no operation \"fly\" on \"Receiver\""));
  // Deactivated last, because the "fly" check above needs an object that is found and lacks only
  // the operation.
  world->find("Receiver").setActive(false);
  EXPECT_FALSE(world->deliver({"Receiver", "hear", "x"})) << "inactive objects get no messages";
}

TEST_F(MessagesAndInputTest, QueuedMessageArrivesAtTheStartOfTheNextFrame) {
  world->queueMessage({"Receiver", "hear", "later"});
  // Queueing alone delivers nothing; the word changes only once a frame runs.
  EXPECT_EQ(hook->lastWord, "");
  world->runFrame();
  EXPECT_EQ(hook->lastWord, "later");
}

TEST_F(MessagesAndInputTest, RecordingBridgeIsTheDefaultAndKeepsEveryCall) {
  EXPECT_TRUE(world->javaBridge().call("ShowInterstitialAd", {}));
  world->javaBridge().call("BaoXiang", {"a", "b"});
  auto& calls = world->recordingBridge().calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1], (JavaCall{"BaoXiang", {"a", "b"}}));
  EXPECT_EQ(world->recordingBridge().count("ShowInterstitialAd"), 1);
}

TEST_F(MessagesAndInputTest, DesktopBridgeLogsCallsAndPlaysAnswersBack) {
  // The bridge's callback keeps a plain pointer because a unique_ptr cannot be copied into it. The
  // world takes over the bridge below, and the fixture keeps that world alive for the whole test.
  EngineWorld* w = world.get();
  auto bridge = std::make_unique<DesktopJavaBridge>(
      world->log(), [w](ObjectMessage m) { w->queueMessage(std::move(m)); });
  // Pairs a Java method name with the message to post when that method is called. The post goes
  // through queueMessage, so the answer is seen only after the next frame.
  bridge->addAnswer("ShowRewardedVideoAd", {"Receiver", "hear", "reward-7"});
  world->setJavaBridge(std::move(bridge));
  EXPECT_TRUE(world->javaBridge().call("ShowRewardedVideoAd", {"7", "x"}));
  EXPECT_TRUE(world->log().contains("JavaBridge: ShowRewardedVideoAd(7, x)"));
  world->runFrame();
  EXPECT_EQ(hook->lastWord, "reward-7");
  // The recording bridge can still be read after it was replaced, and it saw none of the calls.
  EXPECT_TRUE(world->recordingBridge().calls().empty());
}

// Frames of 0.25 s start at 0, 0.25, 0.5, 0.75 and 1.0 s of unscaled time, so "soon" arrives in
// the third and "late" in the fifth. Game time moves by only 5 * 0.25 * 0.0001 = 0.000125 s in all
// that, far too little for either delay.
TEST_F(MessagesAndInputTest, DelayedMessageWaitsForUnscaledTimeNotGameTime) {
  world->setFrameTime(0.25f);
  world->clock().setTimeScale(0.0001f);  // the exit window's slow clock
  world->queueMessage({"Receiver", "hear", "late"}, 1.0);
  // Queued second but due first: the due time decides the order of arrival, not the order of
  // queueing.
  world->queueMessage({"Receiver", "hear", "soon"}, 0.5);
  world->runFrames(2);
  EXPECT_EQ(hook->lastWord, "");
  world->runFrame();  // starts at 0.5 s
  EXPECT_EQ(hook->lastWord, "soon");
  world->runFrames(2);  // the frame that starts at 1.0 s
  EXPECT_EQ(hook->lastWord, "late");
}

TEST_F(MessagesAndInputTest, DesktopBridgeSimulatesThePublisherWhenTheSettingsSaySo) {
  struct Case {
    const char* simulate;
    const char* delay;
    bool answered;
    double answeredBy;  // seconds
    bool warns;
  };
  // Only "true" turns the simulation on; an empty setting leaves it off. A delay that is no
  // number, or is negative, brings a warning and 1.5 s in its place.
  const Case cases[] = {{"true", "0.5", true, 0.5, false},
                        {"false", "0.5", false, 0, false},
                        {"", "", false, 0, false},
                        {"true", "soon", true, 1.5, true},
                        {"true", "-2", true, 1.5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.simulate << " " << c.delay);
    // Called by hand to give each row a new world with an empty log. With one world for all rows,
    // contains() would find the warnings and answers of an earlier row.
    SetUp();
    world->setFrameTime(0.25f);
    Settings settings;
    settings.set("publisher.simulate", c.simulate);
    settings.set("publisher.rewardTarget", "Receiver");
    settings.set("publisher.rewardDelaySeconds", c.delay);
    EngineWorld* w = world.get();
    auto bridge = std::make_unique<DesktopJavaBridge>(
        world->log(), DesktopJavaBridge::DelayedPost([w](ObjectMessage m, double delay) {
          w->queueMessage(std::move(m), delay);
        }));
    // Reads the delay at once, so a bad value is already in the log before any Java call is made.
    bridge->simulatePublisher(settings);
    world->setJavaBridge(std::move(bridge));
    EXPECT_EQ(world->log().contains("is not a number of seconds"), c.warns);
    world->javaBridge().call("ShowRewardedVideoAd", {"event-7", "x"});
    world->javaBridge().call("BaoXiang", {});
    EXPECT_TRUE(world->log().contains("JavaBridge: ShowRewardedVideoAd(event-7, x)"));
    // The receiver's operation is the SDK's, which this scene's object lacks: its warning shows
    // when the answer arrives.
    const std::string arrived = "no operation \"OnRewardedVideoAdSuccess\" on \"Receiver\"";
    // Stops just short of the answer: with a delay of 0.5 s and frames of 0.25 s, the frames that
    // start at 0 and 0.25 s have run, and the next one, at 0.5 s, delivers it. Rows without an
    // answer wait 0 s.
    world->runSeconds(static_cast<float>(c.answeredBy));
    EXPECT_FALSE(world->log().contains(arrived)) << "not before the delay";
    world->runFrame();
    EXPECT_EQ(world->log().contains(arrived), c.answered);
    // The treasure box's answer goes to an object this scene lacks: a warning, nothing else.
    EXPECT_EQ(world->log().contains("no active object named \"BoxUiManager\""), c.answered);
  }
}

// Both sides of a click are read: Button's Recorder journals the pointer moments, and Receiver's
// Hook gets the two onClick entries, "hear" with the argument "1001" and "poke" without one.
TEST_F(MessagesAndInputTest, ClickRunsPointerMomentsThenTheSceneBoundListeners) {
  world->click(world->find("Button"));
  EXPECT_EQ(journalOf("b").back(), "onPointerReleased");
  EXPECT_EQ(hook->lastWord, "1001");
  EXPECT_EQ(hook->pokes, 1);
}

TEST_F(MessagesAndInputTest, ReplacedListenersAndNonInteractableButtons) {
  SceneObject button = world->find("Button");
  int calls = 0;
  // Replacing also drops the listeners bound in the scene, which is why the Hook's pokes stay at 0
  // after the click.
  button.button()->replaceListeners([&] { ++calls; });
  world->click(button);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(hook->pokes, 0);
  // From here a click runs no listener, so the counter stays at 1.
  button.button()->interactable = false;
  world->click(button);
  EXPECT_EQ(calls, 1);
}

TEST_F(MessagesAndInputTest, PointerEventsReachOnlyEnabledScriptsOfActiveObjects) {
  SceneObject button = world->find("Button");
  PointerEvent e;
  e.position = {10, 20};
  world->pointerDown(button, e);
  EXPECT_EQ(journalOf("b").back(), "onPointerDown");
  button.script<Recorder>()->setEnabled(false);
  // Must come after setEnabled(false), which writes an onDisabled of its own; otherwise the
  // journal would not be empty below.
  journal().clear();
  world->pointerDown(button, e);
  world->pointerUp(button, e);
  EXPECT_TRUE(journalOf("b").empty());
  // Now the object itself is inactive, and a click no longer reaches even its scene-bound
  // listeners.
  button.setActive(false);
  world->click(button);
  EXPECT_EQ(hook->pokes, 0);
}

TEST_F(MessagesAndInputTest, InputWentDownFlagsLastOneFrame) {
  bool downSeen = false;
  // The flag is sampled inside the frame and overwritten on each one, so every check below reads
  // the value of the frame just run. The key itself stays held, as nothing releases it.
  hook->frame = [&](Hook& h) { downSeen = h.world().input().keyDown("escape"); };
  world->input().setKey("escape", true);
  world->runFrame();
  EXPECT_TRUE(downSeen);
  world->runFrame();
  EXPECT_FALSE(downSeen);
  EXPECT_TRUE(world->input().key("escape"));
}

}  // namespace
}  // namespace jr::test
