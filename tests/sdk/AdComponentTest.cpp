/*
 * Checks the path from the game to the Android layer: a request on the ad component becomes a
 * named Java call with its arguments, and a failed call becomes a warning and a false result.
 * Tests reach the component through the static GameEntry::Ad, which the scene's own scripts fill,
 * so a world must exist before it is used. A recording bridge shows what was called and a failing
 * one produces the errors. Further tests follow the message receiver that Init() finds or adds,
 * and the table of platform names and numbers.
 */
#include "sdk/AdComponent.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/bridge/RecordingJavaBridge.h"
#include "sdk/GameEntry.h"
#include "sdk/PlatformAndroid.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

constexpr std::string_view kSdkScene = R"({"objects": [
  {"name": "SDK Root", "scripts": [{"class": "GameEntry"}, {"class": "AdComponent"},
                                   {"class": "NativeMsgReceiver"}]}
]})";

/// A bridge whose calls fail, by a false result or by throwing.
class FailingBridge : public JavaBridge {
 public:
  explicit FailingBridge(bool throws) : throws_(throws) {}
  // A throw carries its own error text while a false result carries none; the component has to
  // turn both into the same kind of warning.
  bool call(const std::string&, const std::vector<std::string>&) override {
    if (throws_) throw std::runtime_error("activity not found");
    return false;
  }

 private:
  bool throws_;
};

// Each test gets a world with the three SDK scripts on one object. ad() reads the static pointer
// at each call, so it follows a world that is built anew inside a test.
class AdComponentTest : public ::testing::Test {
 protected:
  void SetUp() override { world = worldWithScene(kSdkScene); }
  AdComponent& ad() { return *GameEntry::Ad; }
  NativeMsgReceiver& receiver() {
    return *world->findByPath("/SDK Root").script<NativeMsgReceiver>();
  }

  std::unique_ptr<EngineWorld> world;
};

TEST_F(AdComponentTest, EntryObjectRegistersItsAdComponent) {
  ASSERT_NE(GameEntry::Ad, nullptr);
  EXPECT_EQ(GameEntry::Ad->object(), world->findByPath("/SDK Root"));
}

TEST_F(AdComponentTest, EachRequestCallsItsAndroidMethodWithTheArgumentsGiven) {
  using Request = bool (AdComponent::*)(const AdComponent::Args&);
  struct Case {
    Request request;
    const char* method;
  };
  // The Java name is listed apart from the C++ method because the two can differ:
  // ContactCustomerService calls ShowContact.
  const Case cases[] = {{&AdComponent::ShowInterstitialAd, "ShowInterstitialAd"},
                        {&AdComponent::ShowRewardedVideoAd, "ShowRewardedVideoAd"},
                        {&AdComponent::PrivacyPolicy, "PrivacyPolicy"},
                        {&AdComponent::ContactCustomerService, "ShowContact"},
                        {&AdComponent::MoreWonderful, "MoreWonderful"},
                        {&AdComponent::CleanPackageData, "CleanPackageData"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    // Clearing the record for each case makes the expected number of calls exactly one.
    world->recordingBridge().clear();
    EXPECT_TRUE((ad().*c.request)({"a", "b"}));
    ASSERT_EQ(world->recordingBridge().calls().size(), 1u);
    EXPECT_EQ(world->recordingBridge().calls()[0].method, c.method);
    EXPECT_EQ(world->recordingBridge().calls()[0].args, (std::vector<std::string>{"a", "b"}));
  }
}

TEST_F(AdComponentTest, TreasureBoxIsAlwaysAskedForWithoutArguments) {
  EXPECT_TRUE(ad().BaoXiang({"ignored", "too"}));
  ASSERT_EQ(world->recordingBridge().calls().size(), 1u);
  EXPECT_EQ(world->recordingBridge().calls()[0].method, "BaoXiang");
  EXPECT_TRUE(world->recordingBridge().calls()[0].args.empty());
}

TEST_F(AdComponentTest, FailedAndroidCallWarnsWithArgumentsMethodAndErrorAndReturnsFalse) {
  struct Case {
    bool throws;
    AdComponent::Args args;
    std::string warning;
  };
  // The text in the first brackets is that of argumentText(): each argument followed by a
  // semicolon, or one fixed word when there are none. After the colon comes the exception's
  // message, or a fixed sentence when the bridge returned false.
  const Case cases[] = {
      {true,
       {"a", "b"},
       "调用Android层参数为【a;b;】的方法【ShowInterstitialAd】时发生错误：activity not found"},
      {true,
       {},
       "调用Android层参数为【空】的方法【ShowInterstitialAd】时发生错误：activity not found"},
      {false,
       {"x"},
       "调用Android层参数为【x;】的方法【ShowInterstitialAd】时发生错误：the Android bridge could "
       "not make the call"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning);
    // A new world per case gives an empty log, so a count of 1 belongs to this case alone, and it
    // drops the bridge set by the case before.
    SetUp();
    world->setJavaBridge(std::make_unique<FailingBridge>(c.throws));
    EXPECT_FALSE(ad().ShowInterstitialAd(c.args));
    EXPECT_EQ(world->log().count(c.warning), 1);
  }
}

TEST_F(AdComponentTest, SimulatedRewardIsDeliveredAtOnceForTheFirstArgument) {
  ad().m_SimulatedRewards = true;
  std::vector<std::string> delivered;
  receiver().AddEvent("coins", [&](const std::string& id) { delivered.push_back(id); });

  EXPECT_TRUE(ad().ShowRewardedVideoAd({"coins", "extra"}));
  EXPECT_EQ(delivered, std::vector<std::string>{"coins"});
  EXPECT_EQ(world->recordingBridge().calls().size(), 1u) << "the Android method is still called";

  // Without an argument there is no id to reward: nothing more is delivered and the failure is
  // logged, yet the request itself still succeeds.
  EXPECT_TRUE(ad().ShowRewardedVideoAd({}));
  EXPECT_EQ(delivered.size(), 1u);
  EXPECT_EQ(world->log().count("发放奖励【null or empty】失败."), 1);
}

TEST_F(AdComponentTest, RewardIsNotSimulatedUnlessAskedFor) {
  bool delivered = false;
  receiver().AddEvent("coins", [&](const std::string&) { delivered = true; });
  // The simulation flag is left at its default here, so the request goes to Android and no handler
  // runs.
  ad().ShowRewardedVideoAd({"coins"});
  EXPECT_FALSE(delivered);
}

TEST_F(AdComponentTest, InitLogsItsSetUpAndFindsTheReceiver) {
  ad().m_SimulatedRewards = true;
  ad().m_CurrentGamePlatformType = GamePlatform::Vivo;
  // Init() is called by hand after the fields are set, so the logged lines show these values. The
  // last expected line reports that a receiver was already there and none had to be added.
  ad().Init();
  for (const char* line : {"白包：false", "模拟发送奖励：true", "当前游戏发布平台：Android",
                           "当前游戏运营平台：Vivo", "已有NativeMsgReceiver,无需再次添加."})
    EXPECT_EQ(world->log().count(line), 1) << line;
  EXPECT_EQ(ad().NativeMsgReceiver(), &receiver());
}

TEST_F(AdComponentTest, IosKeepsThePlatformItHasAndPcUsesTheAndroidOne) {
  // This pointer serves only for comparing addresses, since a later Init() may replace the object
  // behind it.
  IPlatform* before = ad().currentPlatform();
  ad().m_CurrentPlatformType = AppPlatform::Ios;
  ad().Init();
  EXPECT_EQ(ad().currentPlatform(), before);

  ad().m_CurrentPlatformType = AppPlatform::Pc;
  ad().Init();
  EXPECT_NE(dynamic_cast<PlatformAndroid*>(ad().currentPlatform()), nullptr);
  EXPECT_NE(ad().currentPlatform(), before);
}

TEST(AdComponentIosTest, RequestWithoutANativePlatformWarnsAndReturnsFalse) {
  auto world = worldWithScene(R"({"objects": [{"name": "SDK Root", "scripts": [
    {"class": "GameEntry"}, {"class": "AdComponent", "fields": {"m_CurrentPlatformType": 2}}]}]})");
  // With platform type 2 there is no native platform to ask, so the request fails before it
  // reaches the bridge and no call is recorded.
  EXPECT_FALSE(GameEntry::Ad->ShowInterstitialAd());
  EXPECT_TRUE(world->log().contains("no native platform"));
  EXPECT_TRUE(world->recordingBridge().calls().empty());
}

TEST(AdComponentReceiverTest, ReceiverIsLookedUpAgainOnceTheCachedOneIsGone) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "SDK Root", "scripts": [{"class": "GameEntry"}, {"class": "AdComponent"}]},
    {"name": "First", "scripts": [{"class": "NativeMsgReceiver"}]},
    {"name": "Second", "scripts": [{"class": "NativeMsgReceiver"}]}
  ]})");
  AdComponent& ad = *GameEntry::Ad;
  ASSERT_NE(ad.NativeMsgReceiver(), nullptr);
  EXPECT_EQ(ad.NativeMsgReceiver()->object(), world->findByPath("/First"));
  world->findByPath("/First").destroy();
  // The frame lets the destruction take effect; the next lookup must then drop the cached receiver
  // and search again.
  world->runFrame();
  ASSERT_NE(ad.NativeMsgReceiver(), nullptr);
  EXPECT_EQ(ad.NativeMsgReceiver()->object(), world->findByPath("/Second"));
}

TEST(AdComponentReceiverTest, InitAddsAReceiverToTheSdkRootWhenThereIsNone) {
  auto world = worldWithScene(R"({"objects": [{"name": "SDK Root", "scripts": [
    {"class": "GameEntry"}, {"class": "AdComponent"}]}]})");
  // Looking the receiver up adds nothing; it is Init() that creates one, on the object named SDK
  // Root.
  ASSERT_EQ(GameEntry::Ad->NativeMsgReceiver(), nullptr);
  GameEntry::Ad->Init();
  EXPECT_EQ(world->log().count("添加NativeMsgReceiver到SDK Root."), 1);
  NativeMsgReceiver* added = world->findByPath("/SDK Root").script<NativeMsgReceiver>();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(GameEntry::Ad->NativeMsgReceiver(), added);
  EXPECT_TRUE(world->deliver({"SDK Root", "MsgProcess", "unknown"})) << "it takes messages";

  // A second Init() finds the receiver added by the first and reports it instead of adding
  // another.
  GameEntry::Ad->Init();
  EXPECT_EQ(world->log().count("已有NativeMsgReceiver,无需再次添加."), 1);
}

TEST(AdComponentReceiverTest, InitWithoutReceiverOrSdkRootWarns) {
  auto world = worldWithScene(R"({"objects": [{"name": "Sdk", "scripts": [
    {"class": "GameEntry"}, {"class": "AdComponent"}]}]})");
  // The object is named Sdk here, so the search for SDK Root finds nothing that could carry a
  // receiver, even though the component itself works.
  GameEntry::Ad->Init();
  EXPECT_EQ(GameEntry::Ad->NativeMsgReceiver(), nullptr);
  EXPECT_TRUE(world->log().contains("no active object \"SDK Root\""));
}

TEST_F(AdComponentTest, EntrySurvivesSceneLoadsAndDestroyingItClearsTheRegistry) {
  world->addSceneSource("other", R"({"objects": [{"name": "Other"}]})");
  // The SDK object lives on through the scene change. The static pointer goes back to null when
  // that object is destroyed, so code that uses it after that must test for null.
  ASSERT_TRUE(world->scenes().replaceScene("other"));
  world->runFrame();
  ASSERT_TRUE(world->find("Other"));
  ASSERT_NE(GameEntry::Ad, nullptr);
  EXPECT_TRUE(GameEntry::Ad->object());

  world->find("SDK Root").destroy();
  world->runFrame();
  EXPECT_EQ(GameEntry::Ad, nullptr);
}

// A single empty argument gives a lone semicolon, which keeps it apart from no arguments at all.
TEST(PlatformAndroidTest, ArgumentTextEndsEveryArgumentWithASemicolon) {
  EXPECT_EQ(PlatformAndroid::argumentText({}), "空");
  EXPECT_EQ(PlatformAndroid::argumentText({"a"}), "a;");
  EXPECT_EQ(PlatformAndroid::argumentText({"a", "b"}), "a;b;");
  EXPECT_EQ(PlatformAndroid::argumentText({""}), ";");
}

TEST(GamePlatformTest, NamesAndNumbersMatchThePublishersList) {
  struct Case {
    const char* name;
    int value;
  };
  // The numbers run from 100 to 117 without a gap, and each pair is checked in both directions.
  const Case cases[] = {{"Hw", 100},     {"HwOverseas", 101}, {"Oppo", 102},   {"Vivo", 103},
                        {"Google", 104}, {"Toutiao", 105},    {"Xm", 106},     {"Mz", 107},
                        {"HwQg", 108},   {"OppoQg", 109},     {"VivoQg", 110}, {"Qq", 111},
                        {"Wx", 112},     {"Bilibili", 113},   {"Zfb", 114},    {"BdQg", 115},
                        {"TtoQg", 116},  {"W4399", 117}};
  for (const Case& c : cases) {
    EXPECT_EQ(gamePlatformName(static_cast<GamePlatform>(c.value)), c.name);
    EXPECT_EQ(gamePlatformFromName(c.name), static_cast<GamePlatform>(c.value));
  }
  // An unknown name gives no value, while an unknown number falls back to its digits.
  EXPECT_EQ(gamePlatformFromName("hw"), std::nullopt) << "names are case-sensitive";
  EXPECT_EQ(gamePlatformName(static_cast<GamePlatform>(42)), "42");
}

}  // namespace
}  // namespace jr::test
