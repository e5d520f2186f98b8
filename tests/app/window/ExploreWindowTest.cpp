// The open map in the real window, reached from the menu and played with synthetic SDL events:
// only the driven vehicle's controls are drawn, no mission text is, and the Tab key and the
// SWITCH button go from vehicle to vehicle. Judged by the texts each frame drew.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/window/PlayCommand.h"
#include "app/window/TextCache.h"
#include "engine/world/EngineWorld.h"
#include "tests/app/window/PlayerDriver.h"
#include "tests/app/window/WindowFixtures.h"
#include "tests/support/TestSupport.h"

namespace jr {
namespace {

constexpr int kSecond = 60;  // frames

// The labels of the helicopter's and the flying car's on-screen controls, with the keys that
// do the same in brackets (the road car's are pictures without words).
const std::vector<std::string> kHelicopterLabels = {"UP",       "DOWN",     "FWD [W]",
                                                    "BACK [S]", "LEFT [A]", "RIGHT [D]"};
const std::vector<std::string> kFlyingCarLabels = {"GAS [W]", "BRAKE [S]", "FLY [F]", "BOOST [B]",
                                                   "RESET [R]"};

class ExploreWindowTest : public test::DisplayTest {
 protected:
  void SetUp() override {
    test::DisplayTest::SetUp();
    scratch_ = test::scratchFolder("explore-window");
    test::registerWindowProbes();
    PlayOptions options;
    options.assetsDir = JETROAD_ASSETS_DIR;
    options.scene = "menu";
    options.screenWidth = 960;
    options.screenHeight = 540;
    options.preferencesFile = scratch_ / "preferences.json";
    options.frames = 1;  // fixed frames: no waiting on the display's refresh
    session_ = std::make_unique<PlaySession>(options);
    std::string error;
    ASSERT_TRUE(session_->start(error)) << error;
    session_->text().keepDrawnTexts(true);
    player_ =
        std::make_unique<test::PlayerDriver>(*session_, scratch_ / "shots", scratch_ / "audio.raw");
    player_->frames(2);
  }
  void TearDown() override {
    player_.reset();
    session_.reset();
    if (!scratch_.empty()) std::filesystem::remove_all(scratch_);
  }

  /// Texts drawn in the latest frame that are exactly one of `labels`.
  std::vector<std::string> drawnOf(const std::vector<std::string>& labels) {
    std::vector<std::string> found;
    for (const DrawnText& d : player_->drawn())
      if (std::find(labels.begin(), labels.end(), d.text) != labels.end()) found.push_back(d.text);
    return found;
  }
  bool drawsPart(std::string_view part) {
    for (const DrawnText& d : player_->drawn())
      if (d.text.find(part) != std::string::npos) return true;
    return false;
  }
  void clickOn(std::string_view text) {
    const DrawnText* d = player_->waitToSee(text, 5 * kSecond);
    ASSERT_TRUE(d) << "nothing says \"" << text << "\"";
    player_->click(player_->pointAt(d->rect));
  }
  /// Waits for `name` on the switch and then checks the controls drawn.
  void expectDriving(const char* name, const std::vector<std::string>& shown,
                     const std::vector<std::string>& hidden) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(player_->waitToSee(name, kSecond)) << "the switch names the vehicle";
    player_->frames(2);
    EXPECT_EQ(drawnOf(shown).size(), shown.size()) << "its controls are drawn";
    EXPECT_TRUE(drawnOf(hidden).empty()) << "no other vehicle's controls are";
    EXPECT_FALSE(drawsPart("Checkpoints"));
    EXPECT_FALSE(drawsPart("complete"));
  }

  std::filesystem::path scratch_;
  std::unique_ptr<PlaySession> session_;
  std::unique_ptr<test::PlayerDriver> player_;
};

TEST_F(ExploreWindowTest, FromTheMenuTheKeyAndTheButtonGoRoundTheVehicles) {
  clickOn("EXPLORE");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(player_->waitToSee("SWITCH (Tab)", 10 * kSecond)) << "explore loads";
  std::vector<std::string> flying = kHelicopterLabels;
  flying.insert(flying.end(), kFlyingCarLabels.begin(), kFlyingCarLabels.end());
  expectDriving("Road car", {}, flying);
  player_->frames(3 * kSecond);  // a while on the road: no finish comes
  expectDriving("Road car", {}, flying);

  player_->tapKey(SDLK_TAB);
  expectDriving("Helicopter", kHelicopterLabels, kFlyingCarLabels);
  clickOn("SWITCH (Tab)");
  expectDriving("Flying car", kFlyingCarLabels, kHelicopterLabels);
  player_->tapKey(SDLK_TAB);
  expectDriving("Road car", {}, flying);
}

}  // namespace
}  // namespace jr
