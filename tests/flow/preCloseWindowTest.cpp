/*
 * Opens and closes the exit window with the back key and its buttons, and checks the clock, the
 * HUD and the flags shared by the manager, the window and preclosefix. Opening slows the clock and
 * closing puts it back, while the HUD follows the static flag a frame later. The order of updates
 * matters: one press must either open or close the window, never both. The later tests carry the
 * window across a level load, where a new manager may take over.
 */
#include "flow/preCloseWindow.h"

#include <gtest/gtest.h>

#include "flow/preclosefix.h"
#include "tests/flow/FlowWorld.h"

namespace jr::test {
namespace {

// A manager, and a HUD hidden while the exit window is open.
constexpr std::string_view kHudScene = R"({"objects": [
  {"name": "GameManager", "scripts": [{"class": "tik",
    "fields": {"preCloseScreen": "PreCloseWindow"}}]},
  {"name": "HudFix", "scripts": [{"class": "preclosefix", "fields": {"ui": "/Hud"}}]},
  {"name": "Hud"}
]})";

// A second HUD that arrives while the window is open.
constexpr std::string_view kLateHudTemplate = R"({
  "name": "LateHud",
  "scripts": [{"class": "preclosefix", "fields": {"ui": "Panel"}}],
  "children": [{"name": "Panel"}]
})";

class preCloseWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { world = flowWorld(kHudScene); }
  SceneObject hud() { return world->findByPath("/Hud"); }
  // Windows are made from a template and found by their clone name, so a second one opened by
  // mistake would be counted too.
  int windowCount() { return static_cast<int>(world->findAll("PreCloseWindow(Clone)").size()); }

  std::unique_ptr<EngineWorld> world;
};

TEST_F(preCloseWindowTest, BackKeyTwiceOpensThenClosesTheWindowAndTheClockRunsAtOne) {
  pressBack(*world);
  ASSERT_EQ(windowCount(), 1);
  EXPECT_TRUE(preclosefix::preclose);
  EXPECT_NE(preCloseWindow::Instance, nullptr);
  EXPECT_EQ(world->clock().timeScale(), tik::kPausedTimeScale);
  // A further frame gives the new window its chance to react to the key, and gives the HUD time to
  // hide.
  world->runFrame();
  EXPECT_EQ(windowCount(), 1) << "the press that opened the window does not close it";
  EXPECT_FALSE(hud().activeSelf());

  pressBack(*world);
  EXPECT_FALSE(preclosefix::preclose);
  EXPECT_FALSE(tik::Instance->isPreClose);
  EXPECT_EQ(world->clock().timeScale(), 1.0f);
  EXPECT_EQ(windowCount(), 0) << "one press closes the window and opens none";
  EXPECT_EQ(preCloseWindow::Instance, nullptr);
  // Runs once more to show that the manager does not open a new window from the same press.
  world->runFrame();
  EXPECT_EQ(windowCount(), 0);
  EXPECT_TRUE(hud().activeSelf());
}

TEST_F(preCloseWindowTest, CloseButtonDoesWhatASecondBackKeyDoes) {
  pressBack(*world);
  world->runFrame();
  // The button is reached through the window object, since the window is created during the test
  // and is not part of the scene.
  SceneObject close = preCloseWindowObject(*world).findChild("Close");
  ASSERT_TRUE(close);
  world->click(close);
  world->runFrame();

  EXPECT_FALSE(preclosefix::preclose);
  EXPECT_FALSE(tik::Instance->isPreClose);
  EXPECT_EQ(world->clock().timeScale(), 1.0f);
  EXPECT_EQ(windowCount(), 0);
  world->runFrame();
  EXPECT_TRUE(hud().activeSelf());
}

TEST_F(preCloseWindowTest, WindowOpenedOnAStoppedClockLeavesItStoppedWhenClosed) {
  // Closing must restore the speed that was there before and not simply set 1; here that is 0, as
  // on a clock stopped by something else.
  world->clock().setTimeScale(0);
  pressBack(*world);
  ASSERT_EQ(windowCount(), 1);
  EXPECT_EQ(world->clock().timeScale(), 0.0f);
  pressBack(*world);
  EXPECT_EQ(windowCount(), 0);
  EXPECT_EQ(world->clock().timeScale(), 0.0f);
}

TEST_F(preCloseWindowTest, BackKeyAfterClosingOpensAFreshWindow) {
  pressBack(*world);
  pressBack(*world);
  ASSERT_EQ(windowCount(), 0);
  // The first two presses open and close, so this third one shows that no flag was left set that
  // would block a new window.
  pressBack(*world);
  EXPECT_EQ(windowCount(), 1);
  EXPECT_EQ(world->clock().timeScale(), tik::kPausedTimeScale);
}

TEST_F(preCloseWindowTest, PreclosefixCreatedWhileOpenShowsEveryHudAgain) {
  world->addTemplateSource("LateHud", std::string(kLateHudTemplate));
  pressBack(*world);
  world->runFrame();
  ASSERT_FALSE(hud().activeSelf());

  SceneObject late = world->instantiate(world->findTemplate("LateHud"));
  // Creating a preclosefix clears the shared flag at once, before any frame. The older HUD reads
  // the same flag, so it comes back on the next update although the window is still there.
  EXPECT_FALSE(preclosefix::preclose);
  world->runFrame();
  EXPECT_TRUE(hud().activeSelf());
  EXPECT_TRUE(late.findChild("Panel").activeSelf());
  EXPECT_EQ(windowCount(), 1) << "the window itself stays open";
}

TEST_F(preCloseWindowTest, WindowStaysOpenAcrossALevelLoad) {
  pressBack(*world);
  // Requested through the manager while the window is open; the window has to outlive the scene it
  // was opened in.
  tik::Instance->loadLevel("2");
  world->runFrame();
  ASSERT_TRUE(runUntilLevelIsIn(*world, "2"));
  world->runFrame();
  EXPECT_EQ(windowCount(), 1);
  EXPECT_TRUE(preclosefix::preclose);

  // The window must still listen to the key after the change of scene.
  pressBack(*world);
  EXPECT_EQ(windowCount(), 0);
}

TEST(preCloseWindowOrderTest, PressThatClosesTheWindowOpensNoneForAManagerThatCameLater) {
  // The level's own manager is created after the window, so it sees the press after the
  // window has already closed itself.
  auto world = flowWorld(kManagerScene, {.levelsHaveManager = true});
  pressBack(*world);
  tik::Instance->loadLevel("8");
  world->runFrame();
  ASSERT_TRUE(runUntilLevelIsIn(*world, "8"));
  world->runFrames(2);
  // Makes sure that the level's manager has taken over; with the first one still in charge, the
  // test would not cover this order.
  ASSERT_EQ(tik::Instance->object().name(), "LevelManager");
  ASSERT_TRUE(preCloseWindowObject(*world));

  pressBack(*world);
  EXPECT_FALSE(preCloseWindowObject(*world));
  EXPECT_FALSE(tik::Instance->isPreClose);
  EXPECT_EQ(world->clock().timeScale(), 1.0f);
  // One more frame, in case the later manager opens a window only on its next update.
  world->runFrame();
  EXPECT_FALSE(preCloseWindowObject(*world));
}

TEST_F(preCloseWindowTest, QuitButtonLeavesTheApplicationFromTheOpenWindow) {
  pressBack(*world);
  world->runFrame();
  // Clicked while the clock is slowed, so quitting must not wait for the window to close.
  world->click(preCloseWindowObject(*world).findChild("Quit"));
  EXPECT_TRUE(world->app().quitRequested());
}

}  // namespace
}  // namespace jr::test
