// The ad loop played against the desktop bridge's publisher simulator: treasure-box request,
// the "1001" answer, the form, the rewarded video and its reward, without a phone.
#include <gtest/gtest.h>

#include "ads/AdUtils.h"
#include "ads/OpenBoxFormSrc.h"
#include "engine/bridge/DesktopJavaBridge.h"
#include "tests/ads/AdsWorld.h"

namespace jr::test {
namespace {

// Replaces the recording bridge with the desktop one, which answers requests itself. Its calls are
// visible only as "JavaBridge:" log lines, so the tests search the log instead of counting calls.
class PublisherLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world = worldWithScene(sceneWithSdk(R"(
      {"name": "Settings", "scripts": [{"class": "AutoAdSettings", "fields": {
        "eyePanel": "/Settings/Eye"}}], "children": [{"name": "Eye"}]},
      {"name": "BoxUiManager", "scripts": [{"class": "BoxUiManager", "fields": {
        "OpenboxForm": "/BoxUiManager/Form"}}], "children": [
        {"name": "Form", "active": false, "scripts": [{"class": "OpenBoxFormSrc", "fields": {
          "btnOpen": "/BoxUiManager/Form/Button", "bar2": "/BoxUiManager/Form/Bar",
          "boxImg": "/BoxUiManager/Form/Box"}}],
         "children": [{"name": "Button"}, {"name": "Bar", "image": {}}, {"name": "Box"}]}]})"));
    world->setFrameTime(0.25f);
    Settings& settings = world->mutableSettings();
    settings.set("publisher.simulate", "true");
    // The bridge posts its delayed answers back into the world that owns it, so the callback holds
    // a plain pointer and no ownership.
    EngineWorld* w = world.get();
    auto bridge = std::make_unique<DesktopJavaBridge>(
        world->log(), DesktopJavaBridge::DelayedPost([w](ObjectMessage m, double delay) {
          w->queueMessage(std::move(m), delay);
        }));
    // Must precede the hand-over, as the pointer is moved into the world on the next line.
    bridge->simulatePublisher(settings);
    world->setJavaBridge(std::move(bridge));
    world->runFrame();
  }
  // Runs for a span from now, in unscaled time, rather than up to an absolute game time.
  void runFor(double seconds) {
    const double end = world->clock().unscaledTime() + seconds;
    while (world->clock().unscaledTime() < end - 1e-9) world->runFrame();
  }
  SceneObject at(std::string_view path) { return world->findByPath(path); }

  std::unique_ptr<EngineWorld> world;
};

TEST_F(PublisherLoopTest, TreasureBoxRequestOpensTheFormAndItsRewardComesBack) {
  // The frame in SetUp already took 0.25 s, so this stops at 119.75 s, one frame before the
  // request is due.
  runFor(120 - 0.5);
  EXPECT_FALSE(world->log().contains("JavaBridge: BaoXiang()"));
  runFor(0.25);
  EXPECT_TRUE(world->log().contains("JavaBridge: BaoXiang()"));
  EXPECT_FALSE(at("/BoxUiManager/Form").activeSelf());
  // The answer arrives with a delay: the form is still closed in the frame of the request and open
  // within the next 0.75 s.
  runFor(0.75);
  ASSERT_TRUE(at("/BoxUiManager/Form").activeSelf()) << "the answer 1001 opened the form";

  auto& form = *at("/BoxUiManager/Form").script<OpenBoxFormSrc>();
  // The drawn values are random, so the number of presses is too. No frame runs in between, so the
  // releases cost no fill, and the limit of 20 ends the loop in any case.
  for (int presses = 0; presses < 20 && at("/BoxUiManager/Form").activeSelf(); ++presses) {
    form.OnClickOpenBox();
    form.OnUpOpenBox();
  }
  EXPECT_FALSE(at("/BoxUiManager/Form").activeSelf());
  EXPECT_TRUE(world->log().contains("JavaBridge: ShowRewardedVideoAd(key_SetPlay1)"));
  // Leaves time for the simulated video to end and its reward message to be handled.
  runFor(2);
  EXPECT_FALSE(world->log().contains("失败")) << "the reward found its registration";
  for (const LogLine& line : world->log().lines())
    EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(PublisherLoopTest, RewardedCallbackRunsAfterTheVideo) {
  // The target is the name the settings object gives itself, not the "Settings" of the scene. The
  // eye staying up after one second shows that the callback waits for the video.
  AdUtils::ShowReward(*world, "AutoAdSettings", "Receiver", "EyePanel false");
  runFor(1);
  EXPECT_TRUE(at("/AutoAdSettings/Eye").activeSelf());
  runFor(1);
  EXPECT_FALSE(at("/AutoAdSettings/Eye").activeSelf());
}

}  // namespace
}  // namespace jr::test
