// How the outside reaches scripts: object messages, the Java bridges, pointer events and
// button clicks.
#include <gtest/gtest.h>

#include "engine/bridge/DesktopJavaBridge.h"
#include "engine/bridge/RecordingJavaBridge.h"
#include "tests/engine/world/RecordingScripts.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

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
  world->find("Receiver").setActive(false);
  EXPECT_FALSE(world->deliver({"Receiver", "hear", "x"})) << "inactive objects get no messages";
}

TEST_F(MessagesAndInputTest, QueuedMessageArrivesAtTheStartOfTheNextFrame) {
  world->queueMessage({"Receiver", "hear", "later"});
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
  EngineWorld* w = world.get();
  auto bridge = std::make_unique<DesktopJavaBridge>(
      world->log(), [w](ObjectMessage m) { w->queueMessage(std::move(m)); });
  bridge->addAnswer("ShowRewardedVideoAd", {"Receiver", "hear", "reward-7"});
  world->setJavaBridge(std::move(bridge));
  EXPECT_TRUE(world->javaBridge().call("ShowRewardedVideoAd", {"7", "x"}));
  EXPECT_TRUE(world->log().contains("JavaBridge: ShowRewardedVideoAd(7, x)"));
  world->runFrame();
  EXPECT_EQ(hook->lastWord, "reward-7");
  EXPECT_TRUE(world->recordingBridge().calls().empty());
}

TEST_F(MessagesAndInputTest, ClickRunsPointerMomentsThenTheSceneBoundListeners) {
  world->click(world->find("Button"));
  EXPECT_EQ(journalOf("b").back(), "onPointerReleased");
  EXPECT_EQ(hook->lastWord, "1001");
  EXPECT_EQ(hook->pokes, 1);
}

TEST_F(MessagesAndInputTest, ReplacedListenersAndNonInteractableButtons) {
  SceneObject button = world->find("Button");
  int calls = 0;
  button.button()->replaceListeners([&] { ++calls; });
  world->click(button);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(hook->pokes, 0);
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
  journal().clear();
  world->pointerDown(button, e);
  world->pointerUp(button, e);
  EXPECT_TRUE(journalOf("b").empty());
  button.setActive(false);
  world->click(button);
  EXPECT_EQ(hook->pokes, 0);
}

TEST_F(MessagesAndInputTest, InputWentDownFlagsLastOneFrame) {
  bool downSeen = false;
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
