/*
 * Tests the registry that ties reward callbacks to event ids, and the AdUtils facade over it. Each
 * test builds a world with the SDK and a recording Java bridge, so a request shows up as a
 * recorded call rather than an ad. Rewards are then played back by calling the receiver directly
 * or by sending a message to the "SDK Root" object. The log lines, with their colour markup, are
 * part of what is checked.
 */
#include "ads/AdEventManager.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "ads/AdUtils.h"
#include "engine/bridge/RecordingJavaBridge.h"
#include "sdk/AdComponent.h"
#include "sdk/GameEntry.h"
#include "sdk/NativeMsgReceiver.h"
#include "tests/ads/AdsWorld.h"

namespace jr::test {
namespace {

// Builds the full expected line, since the tests count whole lines; `ok` selects the green or the
// red word.
std::string registerLine(const std::string& id, bool ok) {
  return "<color=#00FFFFFF>event:" + id + " register " +
         (ok ? "<color=#00FF00FF>success</color>" : "<color=#FF0000FF>failure</color>") +
         "</color>";
}
std::string unregisterLine(const std::string& id, bool ok) {
  return "<color=#FF00FFFF>event:" + id + " unregister " +
         (ok ? "<color=#00FF00FF>success</color>" : "<color=#FF0000FF>failure</color>") +
         "</color>";
}

class AdEventManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.reset();
    world = worldWithScene(sceneWithSdk(R"({"name": "Target", "scripts": [
      {"class": "AutoAdSettings", "fields": {"eyePanel": "/Eye"}}]}, {"name": "Eye"})"));
    // One frame lets the scene's scripts start; the log is then cleared so that a test sees only
    // the lines it causes.
    world->runFrame();
    world->log().clear();
  }
  // Goes through GameEntry::Ad, so it cannot be used once a test has set that pointer to null.
  NativeMsgReceiver& receiver() { return *GameEntry::Ad->NativeMsgReceiver(); }
  const std::vector<JavaCall>& calls() { return world->recordingBridge().calls(); }

  std::unique_ptr<EngineWorld> world;
};

TEST_F(AdEventManagerTest, FirstUseMakesOneRegistryThatSurvivesSceneLoads) {
  AdEventManager& registry = AdEventManager::Instance(*world);
  EXPECT_EQ(&AdEventManager::Instance(*world), &registry);
  EXPECT_EQ(registry.object().name(), "AdEventManager");
  EXPECT_EQ(world->findAll("AdEventManager").size(), 1u);
  world->addSceneSource("next", R"({"objects": [{"name": "Other"}]})");
  // The next scene has neither the SDK nor a registry object, so the same address afterwards means
  // the old registry was kept, not rebuilt.
  ASSERT_TRUE(world->scenes().replaceScene("next"));
  world->runFrame();
  ASSERT_TRUE(world->find("Other"));
  EXPECT_EQ(&AdEventManager::Instance(*world), &registry);
}

TEST_F(AdEventManagerTest, AcquiredEventsGetFreshGuidsAndRunOnlyForTheirOwnId) {
  int firstRuns = 0, secondRuns = 0;
  auto first = AdEventManager::AcquireEvent(*world, [&] { ++firstRuns; });
  auto second = AdEventManager::AcquireEvent(*world, [&] { ++secondRuns; });
  // The pattern of a random (version 4) GUID: the third group starts with 4 and the fourth with 8,
  // 9, a or b.
  const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  EXPECT_TRUE(std::regex_match(first->EventId, guid)) << first->EventId;
  EXPECT_TRUE(std::regex_match(second->EventId, guid)) << second->EventId;
  EXPECT_NE(first->EventId, second->EventId);
  EXPECT_EQ(world->log().count(registerLine(first->EventId, true)), 1);

  // The first reward takes the path of an Android message, the second calls the receiver directly;
  // both end in MsgProcess.
  EXPECT_TRUE(world->deliver({"SDK Root", "OnRewardedVideoAdSuccess", second->EventId}));
  EXPECT_EQ(firstRuns, 0);
  EXPECT_EQ(secondRuns, 1);
  receiver().MsgProcess(first->EventId);
  EXPECT_EQ(firstRuns, 1);
  EXPECT_EQ(secondRuns, 1);

  first->PostEvent();
  // A single recorded call shows that acquiring the events and delivering their rewards asked
  // Android for nothing; only PostEvent did.
  ASSERT_EQ(calls().size(), 1u);
  EXPECT_EQ(calls()[0], (JavaCall{"ShowRewardedVideoAd", {first->EventId}}));

  first->Release();
  EXPECT_EQ(world->log().count(unregisterLine(first->EventId, true)), 1);
  EXPECT_FALSE(receiver().HasEvent(first->EventId));
  // After the release a late reward finds no handler, so the run count stays at 1.
  EXPECT_FALSE(receiver().MsgProcess(first->EventId));
  EXPECT_EQ(firstRuns, 1);
}

TEST_F(AdEventManagerTest, ReleasingAnIdThatIsNotHeldDoesNothingAndLogsNothing) {
  AdEventManager::Instance(*world);
  world->log().clear();
  // Registered with the receiver directly, so the registry does not hold this id and must leave it
  // alone.
  receiver().AddEvent("foreign", [](const std::string&) {});
  AdEventManager::ReleaseEvent(*world, "foreign");
  AdEventManager::ReleaseEvent(*world, "");
  EXPECT_TRUE(world->log().lines().empty());
  EXPECT_TRUE(receiver().HasEvent("foreign")) << "ids of others stay with the receiver";
}

TEST_F(AdEventManagerTest, IdTheReceiverAlreadyHoldsIsLoggedAsAFailedRegistration) {
  // Takes the fixed reward id before PostReward can; AddEvent then refuses the second handler.
  receiver().AddEvent(AdEventManager::kPostRewardId, [](const std::string&) {});
  int runs = 0;
  AdEventManager::PostReward(*world, [&] { ++runs; });
  EXPECT_EQ(world->log().count(registerLine("1145141919810", false)), 1);
  receiver().MsgProcess("1145141919810");
  EXPECT_EQ(runs, 0) << "the receiver kept the handler it had";
}

TEST_F(AdEventManagerTest, SecondPostRewardReplacesTheFirstAndStaysRegisteredAfterTheReward) {
  std::vector<std::string> ran;
  AdEventManager::PostReward(*world, [&] { ran.push_back("first"); });
  AdEventManager::PostReward(*world, [&] { ran.push_back("second"); });
  // The order is register, unregister, register: the old handler has to go first, because the
  // receiver refuses an id it already holds.
  EXPECT_EQ(world->log().count(registerLine("1145141919810", true)), 2);
  EXPECT_EQ(world->log().count(unregisterLine("1145141919810", true)), 1);
  EXPECT_EQ(world->log().lines()[0].text, registerLine("1145141919810", true));
  ASSERT_EQ(calls().size(), 2u);
  EXPECT_EQ(calls()[1], (JavaCall{"ShowRewardedVideoAd", {"1145141919810"}}));

  world->queueMessage({"SDK Root", "OnRewardedVideoAdSuccess", "1145141919810"});
  // The queued message is delivered while the frame runs.
  world->runFrame();
  EXPECT_EQ(ran, std::vector<std::string>{"second"});
  EXPECT_TRUE(AdEventManager::Instance(*world).holds("1145141919810"));
  // The registration outlives the reward, so a second reward under the same id runs the callback
  // again and `ran` grows to two.
  receiver().MsgProcess("1145141919810");
  EXPECT_EQ(ran.size(), 2u);
}

TEST_F(AdEventManagerTest, EmptyPostRewardDoesNothing) {
  AdEventManager::PostReward(*world, {});
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(world->log().lines().empty());
}

TEST_F(AdEventManagerTest, DisablingTheRegistryUnregistersEveryIdItHolds) {
  auto a = AdEventManager::AcquireEvent(*world, [] {});
  auto b = AdEventManager::AcquireEvent(*world, [] {});
  AdEventManager& registry = AdEventManager::Instance(*world);
  registry.object().setActive(false);
  EXPECT_FALSE(receiver().HasEvent(a->EventId));
  EXPECT_FALSE(receiver().HasEvent(b->EventId));
  EXPECT_EQ(world->log().count(unregisterLine(a->EventId, true)), 1);
  EXPECT_EQ(world->log().count(unregisterLine(b->EventId, true)), 1);
  EXPECT_EQ(registry.eventCount(), 0u);
  // Enabling the registry again does not bring the dropped ids back.
  registry.object().setActive(true);
  EXPECT_EQ(registry.eventCount(), 0u);
}

TEST_F(AdEventManagerTest, ShowRewardSendsTheOperationToTheNamedObjectWhenTheRewardArrives) {
  // The last argument carries an operation and its value, here "EyePanel" with "false".
  AdUtils::ShowRewardAD(*world, "AutoAdSettings", "Receiver", "EyePanel false");
  EXPECT_TRUE(world->find("Eye"));
  receiver().MsgProcess("1145141919810");
  // find no longer returns the object once it is inactive, so a false result means hidden.
  EXPECT_FALSE(world->find("Eye")) << "the reward hid the eye panel";

  AdUtils::ShowRewardAd(*world, "Nobody", "Receiver", "x");
  // This request replaced the previous handler under the shared id. Called directly, the handler's
  // exception reaches the caller.
  EXPECT_THROW(receiver().MsgProcess("1145141919810"), std::runtime_error);
  // Delivered by the Android side, the failure is an error line and the game goes on.
  EXPECT_TRUE(world->deliver({"SDK Root", "MsgProcess", "1145141919810"}));
  EXPECT_TRUE(world->log().contains("no active object named \"Nobody\""));
}

TEST_F(AdEventManagerTest, SimulatedRewardRunsTheCallbackAtOnce) {
  GameEntry::Ad->m_SimulatedRewards = true;
  int runs = 0;
  // No frame is run and no message sent before the check, so the callback must have run inside
  // PostReward.
  AdEventManager::PostReward(*world, [&] { ++runs; });
  EXPECT_EQ(runs, 1);
}

TEST(AdUtilsTest, SetColorWritesEightUpperCaseHexDigitsTruncatingEachChannel) {
  EXPECT_EQ(AdUtils::SetColor("x", {0, 1, 1, 1}), "<color=#00FFFFFF>x</color>");
  // Channels are scaled by 255 and cut, not rounded: 0.5 gives 127.5, so 7F; 0.999 gives 254.7, so
  // FE; 0.1 gives 25.5, so 19. Rounding would give 80, FF and 1A.
  EXPECT_EQ(AdUtils::SetColor("", {0.5f, 0.999f, 0.1f, 0}), "<color=#7FFE1900></color>");
}

TEST_F(AdEventManagerTest, FacadeRequestsGoToTheirAndroidMethods) {
  AdUtils::ShowInterstitialAd(*world);
  AdUtils::BaoXiang(*world);
  AdUtils::BaoXiangReward(*world);
  AdUtils::EmptyReward(*world, {"a", "b"});
  // The argument lists matter: BaoXiang sends none, while BaoXiangReward sends one empty string.
  // EmptyReward passes its strings on in order.
  std::vector<JavaCall> expected = {{"ShowInterstitialAd", {}},
                                    {"BaoXiang", {}},
                                    {"ShowRewardedVideoAd", {""}},
                                    {"ShowRewardedVideoAd", {"a", "b"}}};
  EXPECT_EQ(calls(), expected);
  EXPECT_EQ(AdUtils::Log(*world, "line"), "line");
  EXPECT_EQ(world->log().count("line"), 1);
}

TEST_F(AdEventManagerTest, FacadeWithoutTheSdkWarnsAndDropsTheRequest) {
  // The static needs no restoring: the entry object in the next test's world sets it again in
  // onCreate.
  GameEntry::Ad = nullptr;
  AdUtils::ShowInterstitialAd(*world);
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(world->log().contains("\"ShowInterstitialAd\" is dropped"));
}

}  // namespace
}  // namespace jr::test
