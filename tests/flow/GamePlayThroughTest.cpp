// The whole game from its own assets, headless: the start screen and the identity gate against
// local services, the menu, level 1 driven through its gates to the win, and on to level 2.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/net/CurlWebClient.h"
#include "flow/MissionFinish.h"
#include "flow/tik.h"
#include "mission/CheckpointGate.h"
#include "sdk/AntiaddictionComponent.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/SelfSignedTls.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

using namespace std::chrono_literals;

/// The identity service answering every check with an adult's match, and the publisher's
/// server taking the stored identity.
class IdentityServices {
 public:
  // Both servers present the same self-signed certificate, the one the fixture hands to the web
  // client as its CA bundle, so the client accepts either. The handlers are registered before
  // start(), so no request can arrive while there is nothing to answer it.
  IdentityServices() : identity(selfSignedTls(), 4), publisher(selfSignedTls(), 4) {
    identity.server().Get(
        "/lianzhuo/idcard", [this](const httplib::Request&, httplib::Response& res) {
          // The server runs this handler on a thread of its own while the test reads the count
          // from the main one, so the increment needs the lock.
          std::lock_guard lock(mutex);
          ++checks;
          res.set_content(R"({"data":{"sex":"女","address":"北京市","birthday":"1992-03-04"},)"
                          R"("resp":{"code":0,"desc":"匹配"}})",
                          "application/json");
        });
    publisher.server().Post("/polymerization-tools/antiindulge/set-auth-status",
                            [](const httplib::Request&, httplib::Response& res) {
                              res.set_content(R"({"result":"ok"})", "application/json");
                            });
    identity.start();
    publisher.start();
  }
  // Takes the handler's lock and returns a copy, so the caller never reads the counter while a
  // request is changing it.
  int checkCount() {
    std::lock_guard lock(mutex);
    return checks;
  }

  LocalHttpServer identity, publisher;

 private:
  std::mutex mutex;
  int checks = 0;
};

class GamePlayThroughTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping returns from SetUp before the folder, services and world exist. TearDown still runs
    // then, which is why it has to cope with null pointers and an empty path.
    if (selfSignedTls().certificate.empty()) GTEST_SKIP() << "no openssl tool";
    dir = scratchFolder("game-playthrough");
    services = std::make_unique<IdentityServices>();
    // A fatal failure in SetUp keeps the test body from running, so a server that got no port is
    // reported here and not as a form that never answers.
    ASSERT_GT(services->identity.port(), 0);
    ASSERT_GT(services->publisher.port(), 0);

    WorldOptions options = quietOptions();
    options.assetsDir = JETROAD_ASSETS_DIR;
    // Progress and the identity answers are saved in this test's scratch folder, which TearDown
    // deletes.
    options.preferencesFile = dir / "preferences.json";
    world = std::make_unique<EngineWorld>(options);
    world->log().setSink({});
    CurlWebOptions web;
    web.caBundlePath = selfSignedTls().certificate;
    web.connectTimeoutMs = 3000;
    // The client and the settings below must be in place before the scene starts, so that the
    // start screen's first requests already go to the local services.
    world->setWebClient(std::make_unique<CurlWebClient>(web));
    Settings& settings = world->mutableSettings();
    // Nothing listens on this port, so analytics hits are refused on this machine and reach no
    // real service.
    settings.set("analytics.endpoint", "http://127.0.0.1:" + std::to_string(closedLocalPort()));
    settings.set(std::string(AntiaddictionComponent::kIdentityHostSetting),
                 services->identity.origin());
    settings.set(std::string(AntiaddictionComponent::kPublisherHostSetting),
                 services->publisher.origin());
    settings.set(std::string(AntiaddictionComponent::kIdentitySchemeSetting), "CODE");
    settings.set(std::string(AntiaddictionComponent::kIdentityCodeSetting), "local-test-code");
    // Pinning the day makes the age independent of the machine's clock: the player entered below,
    // born in 1992, is 34 on it and so an adult.
    AntiaddictionComponent::TodayOverride = 20261223;
  }
  void TearDown() override {
    // The world goes first because it owns the web client that talks to the services and uses the
    // preferences file in the folder; the services and then the folder follow.
    world.reset();
    services.reset();
    // The path is still empty when SetUp skipped, and then there is nothing to delete.
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }

  /// Runs frames, with the services given real time to answer, until `done` holds; at most
  /// `frames` frames.
  bool runUntil(const std::function<bool()>& done, int frames = 600) {
    // The condition is tested before each frame, so one that already holds runs no frame. It can
    // be called many times and must not change anything itself.
    for (int i = 0; i < frames && !done(); ++i) {
      world->runFrame();
      // Frames advance the game's clock far faster than real time. This sleep lets the server
      // threads work: 600 frames give them at least 0.6 s.
      std::this_thread::sleep_for(1ms);
    }
    // Asked once more, so a condition met in the very last frame still counts.
    return done();
  }
  int objectsNamed(std::string_view name) {
    int count = 0;
    // The comparison yields 0 or 1, so the sum is the number of exact name matches.
    for (SceneObject object : world->allObjects()) count += object.name() == name;
    return count;
  }
  // Looks the part up again on each call, so no handle is kept across a scene change. The result
  // is false when the form is not there.
  SceneObject form(std::string_view child) {
    return world->findByPath("/SDK Root/CanvasVerified/Panel_Verified/" + std::string(child));
  }
  /// Starts the level through the menu's button and waits until it is in and the loading
  /// screen has gone.
  void startFromMenu(int level) {
    const std::string name = std::to_string(level);
    // PLAY has to come first, since it opens the LevelScreen that holds the level buttons.
    world->click(world->findByPath("/Canvas/MainScreen/PLAY"));
    world->click(world->findByPath("/Canvas/LevelScreen/level " + name));
    // Both conditions matter: the level's marker may exist while the loading screen is still up. A
    // failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(runUntil(
        [&] { return world->find("Level " + name) && !world->findWithTag("Loading"); }, 30))
        << "level " << name << " comes in through the loading scene";
  }
  /// Puts the vehicle a little before the gate, facing through it, and lets it roll through.
  bool driveThrough(SceneObject vehicle, SceneObject gate, const std::function<bool()>& passed) {
    Pose at = gate.pose();
    const Vec3 forward = at.forward();
    // Six units back along the gate's own forward axis and half a unit lower. At the 12 units per
    // second set below, the vehicle reaches the gate in about half a second.
    vehicle.pose().setPositionAndRotation(at.position() - forward * 6.0f + Vec3{0, -0.5f, 0},
                                          at.rotation());
    // Speed and spin left from the previous gate would carry over to the new place, so both are
    // overwritten and each approach starts alike.
    if (PhysicsBody body = vehicle.body()) {
      body.setVelocity(forward * 12.0f);
      body.setAngularVelocity({});
    }
    return runUntil(passed, 90);
  }

  std::filesystem::path dir;
  std::unique_ptr<IdentityServices> services;
  std::unique_ptr<EngineWorld> world;
};

// Each stage starts from the state the one before it left, so steps the rest depends on use ASSERT
// and side checks use EXPECT.
TEST_F(GamePlayThroughTest, StartThroughTheIdentityGateToTheMenuThenLevelOneWonAndLevelTwo) {
  ASSERT_TRUE(world->startScene("start")) << world->lastLoadError();
  world->runFrame();
  world->click(world->findByPath("/Canvas/Agreement/Agree"));
  ASSERT_TRUE(form("BtnConfirm")) << "the identity form follows the agreement";
  // Long enough for the start screen's own timer to run out, so still being in "start" shows that
  // the form is what holds the player back.
  world->runSeconds(4);
  EXPECT_EQ(world->scenes().activeSceneName(), "start") << "the form holds the player";

  form("IptFieldUserName").textField()->text = "李小红";
  form("IptFieldIdentityNum").textField()->text = "110101199203041228";
  world->click(form("BtnConfirm"));
  // The answer comes over a real connection at no fixed frame, hence the wait on a condition.
  ASSERT_TRUE(runUntil([&] { return world->scenes().activeSceneName() == "menu"; }))
      << "a verified adult is let through to the menu";
  world->runSeconds(4);  // the start screen's own timer has run out by now as well
  // Counted after the extra seconds, so a second request caused by the timer would show up here.
  EXPECT_EQ(services->checkCount(), 1);
  EXPECT_EQ(world->preferences().getInt("IsVerified5"), 2);
  EXPECT_EQ(world->preferences().getInt("1001"), 1);
  EXPECT_EQ(objectsNamed("MainScreen"), 1) << "the menu is loaded once";
  EXPECT_TRUE(world->findByPath("/SDK Root")) << "the SDK goes along to the menu";
  // What the menu offers besides its own buttons comes along from the start scene.
  for (const char* path :
       {"/AdLayer/AdCanvas/EyePanel", "/AdLayer/AdCanvas/OpenBoxForm",
        "/Canvas/ServiceButtons/Privacy", "/Canvas/ServiceButtons/More", "/Canvas/MainScreen/Quit",
        "/Canvas/MainScreen/Rate", "/Canvas/MainScreen/MoreGames", "/Canvas/MainScreen/EXPLORE",
        "/Canvas/PrivacyPage"})
    EXPECT_TRUE(world->findByPath(path)) << path;

  startFromMenu(1);
  SceneObject truck = world->find("Truck");
  ASSERT_TRUE(truck);
  checkpoint* keeper = world->find("Hud").script<checkpoint>();
  ASSERT_NE(keeper, nullptr);
  world->runSeconds(1);  // the car settles on its wheels
  // The keeper's n is the number of gates passed, so gate 0 must bring it to 1, gate 1 to 2 and so
  // on. Gates show one at a time, so a missed one makes the rest pointless and the ASSERT stops
  // there.
  for (size_t i = 0; i < keeper->cp.size(); ++i) {
    SCOPED_TRACE("gate " + std::to_string(i));
    ASSERT_TRUE(driveThrough(truck, keeper->cp[i], [&] { return keeper->n == int(i) + 1; }));
  }
  // With five gates, for example, the text must read "Checkpoints: 5/5".
  EXPECT_EQ(world->find("Counter").text()->text,
            "Checkpoints: " + std::to_string(keeper->cp.size()) + "/" +
                std::to_string(keeper->cp.size()));
  auto* finish = world->findByPath("/Finish").script<MissionFinish>();
  ASSERT_NE(finish, nullptr);
  ASSERT_TRUE(driveThrough(truck, world->findByPath("/Finish"), [&] { return finish->won(); }));

  SceneObject win = world->find("Win(Clone)");
  ASSERT_TRUE(win) << "the win screen shows";
  // Winning level 1 raises the progress from 1 to 2, both in the static field and in the saved
  // preferences.
  EXPECT_EQ(tik::los, 2);
  EXPECT_EQ(world->preferences().getInt("los"), 2) << "the progress is saved";

  world->click(win.findChild("Next"));
  ASSERT_TRUE(
      runUntil([&] { return world->find("Level 2") && !world->findWithTag("Loading"); }, 30))
      << "the next level follows the win";
  // The old level's marker and the win window must both be gone, which shows that the next level
  // replaced the scene and was not added to it.
  EXPECT_FALSE(world->find("Level 1"));
  EXPECT_FALSE(world->find("Win(Clone)"));
  EXPECT_EQ(world->clock().timeScale(), 1.0f) << "the clock the win stopped runs again";
  ASSERT_NE(tik::Instance, nullptr);
  EXPECT_EQ(tik::Instance->curLevel, "2");
  // Sweeps the log of the whole run, so an error at any earlier stage fails the test here with its
  // text. Lower levels are let through.
  for (const LogLine& line : world->log().lines())
    EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace jr::test
