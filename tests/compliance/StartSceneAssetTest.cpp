// The game's own start scene from its assets: build index 0, the agreement and the identity
// gate on first start, and the way into the menu at build index 1 on a later start.
#include <gtest/gtest.h>

#include "core/JsonText.h"
#include "sdk/AntiaddictionComponent.h"
#include "sdk/GameEntry.h"
#include "tests/support/TestSupport.h"

namespace jr {
namespace {

class StartSceneAssetTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = test::scratchFolder("start-scene"); }
  void TearDown() override {
    world.reset();
    std::filesystem::remove_all(dir);
  }

  void startGame(std::optional<int> agreed, std::optional<int> verified) {
    WorldOptions options = test::quietOptions();
    options.assetsDir = JETROAD_ASSETS_DIR;
    options.preferencesFile = dir / "preferences.json";
    world = std::make_unique<EngineWorld>(options);
    world->log().setSink({});
    world->mutableSettings().set("analytics.endpoint", "http://127.0.0.1:9");
    if (agreed) world->preferences().setInt("1001", *agreed);
    if (verified) world->preferences().setInt("IsVerified5", *verified);
    ASSERT_TRUE(world->startScene("start")) << world->lastLoadError();
    world->runFrame();
  }

  std::filesystem::path dir;
  std::unique_ptr<EngineWorld> world;
};

TEST_F(StartSceneAssetTest, BuildListStartsWithTheStartSceneAndThenTheMenu) {
  nlohmann::json build;
  std::string error;
  ASSERT_TRUE(parseJsonFile(std::filesystem::path(JETROAD_ASSETS_DIR) / "build.json", build, error))
      << error;
  ASSERT_GE(build["scenes"].size(), 2u);
  EXPECT_EQ(build["scenes"][0], "start");
  EXPECT_EQ(build["scenes"][1], "menu");
}

TEST_F(StartSceneAssetTest, FirstStartShowsTheAgreementAndItsTextsAndThenTheForm) {
  startGame(std::nullopt, std::nullopt);
  EXPECT_TRUE(world->findByPath("/Canvas/Agreement").activeSelf());
  EXPECT_FALSE(world->findByPath("/Canvas/Health").activeSelf());
  EXPECT_NE(world->findByPath("/Canvas/Agreement/PrivacyBox/PrivacyText")
                .text()
                ->text.find("更新日期：2022/7/24"),
            std::string::npos);
  EXPECT_FALSE(world->findByPath("/Canvas/Footer/CompanyText").text()->text.empty());
  ASSERT_NE(GameEntry::Antiaddiction, nullptr);
  EXPECT_TRUE(world->findByPath("/SDK Root/CanvasSplash").activeSelf());
  SceneObject identityCanvas = world->findByPath("/SDK Root/CanvasVerified");
  ASSERT_TRUE(identityCanvas);
  EXPECT_FALSE(identityCanvas.activeSelf()) << "no personal data is asked before the agreement";
  EXPECT_TRUE(world->findByPath("/SDK Root/CanvasVerified/Panel_Verified").activeSelf());

  world->click(world->findByPath("/Canvas/Agreement/Agree"));
  EXPECT_TRUE(identityCanvas.activeSelf()) << "the form follows the agreement";
  world->runSeconds(4);
  EXPECT_EQ(world->scenes().activeSceneName(), "start") << "the form still holds the player";
  EXPECT_FALSE(world->findByPath("/Canvas/Health").activeSelf());
}

TEST_F(StartSceneAssetTest, LaterStartOfAVerifiedAdultReachesTheMenuWithTheSdkKept) {
  startGame(1, 2);
  EXPECT_FALSE(world->findByPath("/Canvas/Agreement").activeSelf());
  EXPECT_TRUE(world->findByPath("/Canvas/Health").activeSelf());
  world->runSeconds(3.2f);
  EXPECT_EQ(world->scenes().activeSceneName(), "menu");
  EXPECT_TRUE(world->findByPath("/Canvas/MainScreen/PLAY"));
  EXPECT_TRUE(world->findByPath("/SDK Root")) << "the SDK object survives the scene load";
  EXPECT_NE(GameEntry::Ad, nullptr);
  EXPECT_FALSE(world->findByPath("/SDK Root/Panel_Loading").activeSelf());
  EXPECT_FALSE(world->findByPath("/SDK Root/CanvasLog").activeSelf());
  for (const LogLine& line : world->log().lines())
    EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(StartSceneAssetTest, MenuPrivacyPageOpensOverHiddenButtonsAndClosesAgain) {
  startGame(1, 2);
  world->runSeconds(3.2f);
  ASSERT_EQ(world->scenes().activeSceneName(), "menu");
  SceneObject page = world->findByPath("/Canvas/PrivacyPage");
  ASSERT_TRUE(page);
  EXPECT_FALSE(page.activeSelf());

  world->click(world->findByPath("/Canvas/MainScreen/Privacy"));
  world->runFrame();
  EXPECT_TRUE(page.activeSelf());
  EXPECT_FALSE(world->findByPath("/Canvas/MainScreen/PLAY").activeSelf());
  EXPECT_FALSE(world->findByPath("/Canvas/MainScreen/Privacy").activeSelf());
  EXPECT_NE(
      world->findByPath("/Canvas/PrivacyPage/PolicyText").text()->text.find("五、如何联系我们"),
      std::string::npos);

  world->click(world->findByPath("/Canvas/PrivacyPage/Close"));
  world->runFrame();  // the privacy button follows the play button on the next frame
  EXPECT_FALSE(page.activeSelf());
  EXPECT_TRUE(world->findByPath("/Canvas/MainScreen/PLAY").activeSelf());
  EXPECT_TRUE(world->findByPath("/Canvas/MainScreen/Privacy").activeSelf());
}

}  // namespace
}  // namespace jr
