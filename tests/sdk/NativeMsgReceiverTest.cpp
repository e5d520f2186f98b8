/*
 * Checks how reward ids are registered with a receiver, delivered to their handlers and removed
 * again. Fixture tests work on a one-object scene built afresh for each test: they add handlers
 * with AddEvent, trigger them through MsgProcess or a world message, and compare what was
 * recorded. Refused ids are judged by return values, and failed deliveries also by log lines. The
 * last two tests ask which receivers count as live, first across two worlds and then after a world
 * is destroyed.
 */
#include "sdk/NativeMsgReceiver.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

class NativeMsgReceiverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world = worldWithScene(R"({"objects": [
      {"name": "SDK Root", "scripts": [{"class": "NativeMsgReceiver"}]}]})");
  }
  // Looks the receiver up on each call and dereferences without a check, so the scene must hold
  // "/SDK Root" with its script.
  NativeMsgReceiver& receiver() {
    return *world->findByPath("/SDK Root").script<NativeMsgReceiver>();
  }
  // The vector is captured by reference and must outlive any delivery; the tag is copied. A tag
  // "first" and id "gold" record "first:gold".
  NativeMsgReceiver::Handler recordInto(std::vector<std::string>& out, std::string tag) {
    return [&out, tag](const std::string& id) { out.push_back(tag + ":" + id); };
  }

  // Members are destroyed in reverse order, so `delivered` goes before the world, and handlers
  // still registered must not run during teardown.
  std::unique_ptr<EngineWorld> world;
  std::vector<std::string> delivered;
};

TEST_F(NativeMsgReceiverTest, SecondRegistrationOfAnIdIsRefusedAndTheFirstHandlerStays) {
  EXPECT_TRUE(receiver().AddEvent("gold", recordInto(delivered, "first")));
  EXPECT_FALSE(receiver().AddEvent("gold", recordInto(delivered, "second")));
  EXPECT_TRUE(receiver().MsgProcess("gold"));
  EXPECT_EQ(delivered, std::vector<std::string>{"first:gold"});
}

TEST_F(NativeMsgReceiverTest, EmptyIdsAreNeverRegistered) {
  EXPECT_FALSE(receiver().AddEvent("", recordInto(delivered, "h")));
  EXPECT_FALSE(receiver().HasEvent(""));
  EXPECT_FALSE(receiver().RemoveEvent(""));
}

TEST_F(NativeMsgReceiverTest, DeliveryKeepsTheRegistrationUntilRemoved) {
  receiver().AddEvent("gold", recordInto(delivered, "h"));
  EXPECT_TRUE(receiver().MsgProcess("gold"));
  EXPECT_TRUE(receiver().MsgProcess("gold"));
  EXPECT_EQ(delivered.size(), 2u);
  EXPECT_TRUE(receiver().RemoveEvent("gold"));
  // The result tells whether something was removed, so a second removal gives false.
  EXPECT_FALSE(receiver().RemoveEvent("gold"));
  EXPECT_FALSE(receiver().HasEvent("gold"));
  EXPECT_FALSE(receiver().MsgProcess("gold"));
  EXPECT_EQ(delivered.size(), 2u);
}

TEST_F(NativeMsgReceiverTest, UnknownAndEmptyIdsWarnAndReturnFalse) {
  receiver().AddEvent("gold", recordInto(delivered, "h"));
  EXPECT_FALSE(receiver().MsgProcess("Gold")) << "ids compare exactly";
  EXPECT_EQ(world->log().count("发放奖励Gold失败."), 1);
  EXPECT_FALSE(receiver().MsgProcess(""));
  // An empty id is logged under a placeholder, so the warning stays readable.
  EXPECT_EQ(world->log().count("发放奖励【null or empty】失败."), 1);
  EXPECT_TRUE(delivered.empty());
}

TEST_F(NativeMsgReceiverTest, AndroidSideDeliversRewardsByObjectMessage) {
  receiver().AddEvent("gold", recordInto(delivered, "h"));
  // Operations are matched by name, so these spellings are part of the contract with the sender.
  // All four lead to the same handler.
  for (const char* operation :
       {"MsgProcess", "OnRewardedVideoAdSuccess", "OnBannerAdSuccess", "OnFullScreeAdSuccess"}) {
    SCOPED_TRACE(operation);
    EXPECT_TRUE(world->deliver({"SDK Root", operation, "gold"}));
  }
  EXPECT_EQ(delivered, std::vector<std::string>(4, "h:gold"));
}

TEST_F(NativeMsgReceiverTest, HandlerMayRemoveItsOwnRegistration) {
  // The handler drops its own entry while it is running, so MsgProcess must not depend on that
  // entry once the call has begun.
  receiver().AddEvent("once", [this](const std::string& id) {
    delivered.push_back(id);
    receiver().RemoveEvent(id);
  });
  EXPECT_TRUE(receiver().MsgProcess("once"));
  EXPECT_FALSE(receiver().HasEvent("once"));
  EXPECT_EQ(delivered, std::vector<std::string>{"once"});
}

TEST_F(NativeMsgReceiverTest, OnlyLiveReceiversOfTheWorldAreFound) {
  EXPECT_EQ(NativeMsgReceiver::findFirst(*world), &receiver());
  auto other = worldWithScene(R"({"objects": []})");
  // The first world's receiver is still alive here, so the search has to be limited to the world
  // it is given.
  EXPECT_EQ(NativeMsgReceiver::findFirst(*other), nullptr);
}

TEST(NativeMsgReceiverLifetimeTest, ReceiversOfAWorldThatIsGoneAreNoLongerLive) {
  const NativeMsgReceiver* gone = nullptr;
  {
    auto world = worldWithScene(R"({"objects": [
      {"name": "SDK Root", "scripts": [{"class": "NativeMsgReceiver"}]}]})");
    gone = world->findByPath("/SDK Root").script<NativeMsgReceiver>();
    // Without this check, the false expected below could also come from a receiver that was never
    // live.
    ASSERT_TRUE(NativeMsgReceiver::isLive(gone));
  }
  // The pointer dangles by now, so isLive may compare it with the live receivers but must not read
  // through it.
  EXPECT_FALSE(NativeMsgReceiver::isLive(gone));
}

}  // namespace
}  // namespace jr::test
