// The game's ad layer and service-button strip as the asset templates build them.
#include <gtest/gtest.h>

#include "ads/AutoAdSettings.h"
#include "ads/OpenBoxFormSrc.h"
#include "engine/bridge/RecordingJavaBridge.h"
#include "tests/ads/AdsWorld.h"

namespace jr::test {
namespace {

// Builds one world per test from the asset templates rather than from scene text, so the object
// paths used below are the ones the templates define.
class AdTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WorldOptions options = quietOptions();
    options.assetsDir = JETROAD_ASSETS_DIR;
    // Quarter seconds add up without rounding, so the 120 s and 180 s marks fall exactly on frames
    // 480 and 720.
    options.frameTime = 0.25f;
    world = worldWithScene(
        sceneWithSdk(R"({"template": "AdLayer"}, {"template": "ServiceButtons"})"), options);
    world->runFrame();
  }
  void runUntil(double seconds) {
    while (world->clock().time() < seconds - 1e-9) world->runFrame();
  }
  SceneObject at(std::string_view path) { return world->findByPath(path); }
  int requests(const char* method) { return world->recordingBridge().count(method); }

  std::unique_ptr<EngineWorld> world;
};

TEST_F(AdTemplatesTest, AdLayerRunsItsTimersAcrossSceneLoadsAndTheFormTakesPresses) {
  EXPECT_FALSE(at("/AdLayer/AdCanvas/EyePanel").activeSelf());
  // The replacement scene holds nothing but Other, so whatever still answers under /AdLayer
  // afterwards has outlived its own scene.
  world->addSceneSource("next", R"({"objects": [{"name": "Other"}]})");
  ASSERT_TRUE(world->scenes().replaceScene("next"));
  runUntil(120);
  ASSERT_TRUE(world->find("Other"));
  EXPECT_EQ(requests("BaoXiang"), 1);

  EXPECT_TRUE(world->deliver({"BoxUiManager", "ShowBoxHanler", "1001"}));
  SceneObject form = at("/AdLayer/AdCanvas/OpenBoxForm");
  ASSERT_TRUE(form.activeSelf());
  auto& script = *form.script<OpenBoxFormSrc>();
  // Set after the form has opened, because an opening draws both values at random. With 0.3 per
  // press against a threshold of 0.9, a single press cannot close the form before the release is
  // checked.
  script.AdCanShowFill = 0.9f;
  script.randomFill = 0.3f;
  SceneObject button = at("/AdLayer/AdCanvas/OpenBoxForm/BtnOpen");
  // Down and up are sent separately because the form treats them differently: the press fills the
  // bar and clears isUp, the release sets isUp.
  world->pointerDown(button, {});
  EXPECT_FLOAT_EQ(at("/AdLayer/AdCanvas/OpenBoxForm/BarBack/Bar").image()->fillAmount, 0.3f);
  EXPECT_FALSE(script.isUp);
  world->pointerUp(button, {});
  EXPECT_TRUE(script.isUp);

  runUntil(180);
  EXPECT_TRUE(at("/AdLayer/AdCanvas/EyePanel").activeSelf());
  EXPECT_EQ(requests("ShowInterstitialAd"), 1);
  world->click(at("/AdLayer/AdCanvas/EyePanel/Close"));
  EXPECT_FALSE(at("/AdLayer/AdCanvas/EyePanel").activeSelf());

  // The same panel also obeys a command text, so it can come back without waiting for the next
  // timer period.
  EXPECT_TRUE(world->deliver({"AutoAdSettings", "Receiver", "EyePanel true"}));
  EXPECT_TRUE(at("/AdLayer/AdCanvas/EyePanel").activeSelf());
}

TEST_F(AdTemplatesTest, ServiceButtonsShowThePlatformsSetAndOpenTheirPages) {
  auto shown = [&](const char* name) {
    return at(std::string("/ServiceButtons/") + name).activeSelf();
  };
  EXPECT_TRUE(shown("Privacy"));
  EXPECT_FALSE(shown("Service"));
  EXPECT_FALSE(shown("More"));
  EXPECT_TRUE(shown("Clean"));
  world->deliver({"AutoAdSettings", "Receiver", "SetPlatform Oppo"});
  EXPECT_TRUE(shown("More"));
  EXPECT_FALSE(shown("Clean"));
  // Drops the requests made so far, so that the single call checked below can only come from the
  // click.
  world->recordingBridge().clear();
  world->click(at("/ServiceButtons/More"));
  ASSERT_EQ(world->recordingBridge().calls().size(), 1u);
  EXPECT_EQ(world->recordingBridge().calls()[0].method, "MoreWonderful");
}

}  // namespace
}  // namespace jr::test
