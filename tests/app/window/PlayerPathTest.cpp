// A new player's path through the real window, with synthetic SDL events only: the start
// scene's agreement, health advice and identity form, the menu, level 1 driven to the win,
// level 2's helicopter lifted, level 3's flying car flown and the free-roaming scene. Judged by
// the texts drawn (each checked in the screenshot) and by the sound the disk audio driver took.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/window/PlayCommand.h"
#include "app/window/TextCache.h"
#include "engine/world/EngineWorld.h"
#include "flow/MissionFinish.h"
#include "mission/checkpoint.h"
#include "tests/app/window/PlayerDriver.h"
#include "tests/app/window/WindowFixtures.h"
#include "tests/support/TestSupport.h"
#include "vehicles/flight/wingsanim.h"

namespace jr {
namespace {

using test::PlayerDriver;

constexpr int kWidth = 640, kHeight = 480;
constexpr int kSecond = 60;             // frames
constexpr float kSoundFloor = 0.01f;    // RMS of a sound a player hears, full scale 1
constexpr int kLeastHeard = 44100 / 4;  // samples: a quarter of a second of sound at least

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

/// Radians from the nose to `target` about the vertical, positive to the right.
float headingError(const Pose& pose, Vec3 target) {
  const Vec3 to = flat(target - pose.position());
  return std::atan2(dot(to, flat(pose.right()).normalized()),
                    dot(to, flat(pose.forward()).normalized()));
}

/// The keys the player holds, each pressed or let go only when that changes.
class Keys {
 public:
  explicit Keys(PlayerDriver& player) : player_(player) {}
  void hold(SDL_Keycode key, bool down) {
    bool& held = held_[key];
    if (held == down) return;
    held = down;
    if (down)
      player_.keyDown(key);
    else
      player_.keyUp(key);
  }
  void releaseAll() {
    for (auto& [key, held] : held_)
      if (held) player_.keyUp(key);
    held_.clear();
  }

 private:
  PlayerDriver& player_;
  std::map<SDL_Keycode, bool> held_;
};

class PlayerPathTest : public test::DisplayTest {
 protected:
  void SetUp() override {
    scratch = test::scratchFolder("player-path");
    audio = scratch / "audio.raw";
    // The disk driver writes what the device plays to a file, in real time; set before the
    // session opens its device.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", audio.c_str(), 1);
    test::DisplayTest::SetUp();
    const char* dir = std::getenv("JETROAD_PLAYER_PATH_SHOTS");
    shots = dir && *dir ? std::filesystem::path(dir) /
                              ::testing::UnitTest::GetInstance()->current_test_info()->name()
                        : scratch / "shots";
  }
  void TearDown() override {
    player.reset();
    session.reset();
    unsetenv("SDL_DISKAUDIOFILE");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (HasFailure()) {
      std::string tail;
      const size_t from = logLines.size() > 30 ? logLines.size() - 30 : 0;
      for (size_t i = from; i < logLines.size(); ++i) tail += "\n  " + logLines[i];
      std::cerr << "the game's last log lines:" << tail << "\nscreenshots in " << shots << "\n";
    }
    if (!scratch.empty()) std::filesystem::remove_all(scratch);
  }

  /// Opens the window on `scene` (empty: the start scene), as `jetroad play` does, with a
  /// preferences file of its own.
  void startAt(const std::string& scene) {
    test::registerWindowProbes();
    PlayOptions options;
    options.assetsDir = JETROAD_ASSETS_DIR;
    options.scene = scene;
    options.screenWidth = kWidth;
    options.screenHeight = kHeight;
    options.preferencesFile = scratch / "preferences.json";
    options.frames = 1;  // fixed frames: no waiting on the display's refresh
    session = std::make_unique<PlaySession>(options);
    std::string error;
    ASSERT_TRUE(session->start(error)) << error;
    session->world().log().setSink([this](const LogLine& line) {
      logLines.push_back(std::string(logLevelName(line.level)) + ": " + line.text);
    });
    session->text().keepDrawnTexts(true);
    player = std::make_unique<PlayerDriver>(*session, shots, audio);
    player->frames(2);
  }

  EngineWorld& world() { return session->world(); }

  /// Waits up to `seconds` for each text, screenshots the screen as `name` once all are
  /// drawn and checks each in the picture.
  void expectScreen(const std::string& name, std::initializer_list<std::string_view> texts,
                    float seconds = 5) {
    for (std::string_view t : texts)
      player->runUntil([&] { return player->sees(t) != nullptr; },
                       static_cast<int>(seconds * kSecond));
    const ImageFile shot = player->screenshot(name);
    for (std::string_view t : texts) {
      SCOPED_TRACE(name);
      test::expectTextShown(player->drawn(), shot, t);
    }
  }

  /// Clicks where `text` is drawn, as a player aims at what a button says.
  void clickOn(std::string_view text) {
    const DrawnText* d = player->waitToSee(text, 5 * kSecond);
    ASSERT_TRUE(d) << "nothing says \"" << text << "\"";
    const Vec2 at = player->pointAt(d->rect);
    player->click(at);
  }

  /// The win screen: its title, the way on, and the time the level took, which is what the
  /// player's own clock says: `seconds` since the level came in.
  void expectTheWinScreen(const std::string& name, double seconds) {
    expectScreen(name, {"Mission complete", "Next level", "Time: ", "New best!"}, 3);
    const DrawnText* time = player->sees("Time: ");
    ASSERT_TRUE(time);
    const double shown = std::atof(time->text.c_str() + time->text.find(':') + 1);
    EXPECT_NEAR(shown, seconds, 0.5) << "the win screen's \"" << time->text << "\"";
  }

  /// Expects the sound since sample `from` not to be silence, and `vehicle` (`what`) to be
  /// playing some of it.
  void expectHeard(std::size_t from, const std::string& what, const SceneObject& vehicle) {
    std::size_t heard = 0;
    const float loudness = test::loudnessOfSound(player->heardSince(from), heard);
    EXPECT_GE(heard, static_cast<std::size_t>(kLeastHeard)) << what << ": the device played sound";
    EXPECT_GT(loudness, kSoundFloor) << what << " is heard";
    std::string ours, others;
    for (const SceneObject& o : world().allObjects()) {
      const SoundEmitter sound = o.activeInHierarchy() ? o.sound() : SoundEmitter{};
      if (!sound || !sound->playing || sound->clip.empty() || sound->volume() <= 0) continue;
      bool under = false;
      for (SceneObject p = o; p && !under; p = p.parent()) under = p == vehicle;
      (under ? ours : others) += " " + o.path() + " (" + sound->clip.name + ")";
    }
    EXPECT_FALSE(ours.empty()) << what << " plays a sound of its own; others playing:" << others;
  }

  // --- The steps -----------------------------------------------------------------------------

  /// The start scene: the agreement read through (wheel, drag and keys) and agreed, the health
  /// advice, the identity typed and confirmed; ends at the menu.
  void passTheStartScreens() {
    expectScreen("agreement", {"用户协议与隐私政策", "同意", "不同意"}, 10);
    const ScreenRect textArea = player->elementRect("PrivacyText");
    ASSERT_GT(textArea.width, 0) << "the privacy text is laid out";
    const Vec2 middle = player->pointAt(textArea);
    const ImageFile before = player->screenshot("agreement-top");
    player->wheel(middle, -3);
    player->frames(10);
    const ImageFile wheeled = player->screenshot("agreement-wheeled");
    EXPECT_TRUE(differsInside(before, wheeled, textArea)) << "the wheel scrolls the agreement";
    player->drag(middle, middle - Vec2{0, textArea.height / 3}, 10);
    player->frames(10);
    const ImageFile dragged = player->screenshot("agreement-dragged");
    EXPECT_TRUE(differsInside(wheeled, dragged, textArea)) << "a drag scrolls the agreement";
    player->tapKey(SDLK_PAGEDOWN);
    player->tapKey(SDLK_END);
    player->frames(10);
    const ImageFile keyed = player->screenshot("agreement-keys");
    EXPECT_TRUE(differsInside(dragged, keyed, textArea)) << "keys scroll the agreement";
    clickOn("同意");
    expectScreen("health", {"健康游戏忠告"});
    // The advice stands for its three seconds over the form; a player waits for it to go.
    ASSERT_TRUE(
        player->runUntil([&] { return player->sees("健康游戏忠告") == nullptr; }, 6 * kSecond))
        << "the health advice goes";

    expectScreen("identity", {"姓名：", "身份证号：", "确认"}, 8);
    const ScreenRect name = player->elementRect("IptFieldUserName");
    const ScreenRect number = player->elementRect("IptFieldIdentityNum");
    ASSERT_GT(name.width, 0) << "the name field is laid out";
    ASSERT_GT(number.width, 0) << "the number field is laid out";
    player->click(player->pointAt(name));
    player->type("测试玩家");
    player->click(player->pointAt(number));
    player->type("110105199003071239");
    expectScreen("identity-typed", {"测试玩家", "110105199003071239"}, 1);
    clickOn("确认");
    expectScreen("menu", {"PLAY", "EXPLORE"}, 15);
  }

  /// From the menu's main screen: PLAY, then the level's tile.
  void openTheLevel(int level) {
    clickOn("PLAY");
    const std::string tile = "LEVEL " + std::to_string(level);
    expectScreen("level-select", {tile});
    clickOn(tile);
    ASSERT_TRUE(player->runUntil([&] { return static_cast<bool>(world().findByPath("/Finish")); },
                                 10 * kSecond))
        << "level " << level << " loads";
    levelStartFrame = player->framesRun();  // the level's clock runs from here, covered or not
    // A player this quick reaches a level before the start scene's splash has had its six
    // seconds; it covers the level until then.
    ASSERT_TRUE(player->runUntil([&] { return player->sees("JETROAD") == nullptr; }, 7 * kSecond))
        << "the splash goes";
  }

  /// Drives the road car of the loaded level through its gates to the finish with the arrow
  /// keys, looking at the car and the next gate ten times a second, as a player watches the
  /// road. Ends when the win screen is up.
  void driveToTheWin() {
    SceneObject finish = world().findByPath("/Finish");
    ASSERT_TRUE(finish);
    MissionFinish* mission = finish.script<MissionFinish>();
    ASSERT_TRUE(mission && mission->keeper);
    checkpoint& keeper = *mission->keeper.get();
    SceneObject car = world().find("Truck");
    ASSERT_TRUE(car && car.body());
    expectScreen("level-1", {"Checkpoints: 0/" + std::to_string(keeper.cp.size())});
    const std::size_t soundFrom = player->samplesHeard();
    Keys keys(*player);
    float stuckFor = 0, backFor = 0;
    int passed = 0;
    for (int tenth = 0; tenth < 900 && !mission->won(); ++tenth) {
      const int n = keeper.n;
      const Vec3 target = n < static_cast<int>(keeper.cp.size()) ? keeper.cp[n].pose().position()
                                                                 : finish.pose().position();
      const Pose pose = car.pose();
      const float error = headingError(pose, target);
      const float speed = dot(car.body().velocity(), pose.forward());
      const float want = std::fabs(error) > 0.5f ? 7.0f : 16.0f;
      if (backFor > 0) {
        backFor -= 0.1f;
        keys.hold(SDLK_UP, false);
        keys.hold(SDLK_DOWN, true);
        keys.hold(error > 0 ? SDLK_RIGHT : SDLK_LEFT, false);
        keys.hold(error > 0 ? SDLK_LEFT : SDLK_RIGHT, true);
      } else {
        keys.hold(SDLK_RIGHT, error > 0.08f);
        keys.hold(SDLK_LEFT, error < -0.08f);
        keys.hold(SDLK_UP, speed < want);
        keys.hold(SDLK_DOWN, speed > want + 3);
        stuckFor = speed < 0.5f ? stuckFor + 0.1f : 0;
        if (stuckFor > 2) {
          stuckFor = 0;
          backFor = 1.5f;
        }
      }
      player->frames(6);
      if (keeper.n > passed) {
        passed = keeper.n;
        if (passed == 1) {
          expectScreen("level-1-gate-1",
                       {"Checkpoints: 1/" + std::to_string(keeper.cp.size()), " km/h"}, 0.5f);
          const DrawnText* speedo = player->sees(" km/h");
          ASSERT_TRUE(speedo);
          EXPECT_NEAR(std::atof(speedo->text.c_str()), car.body().velocity().length() * 3.6, 5)
              << "the HUD's speed \"" << speedo->text << "\"";
          expectHeard(soundFrom, "the road car's engine", car);
        }
      }
    }
    keys.releaseAll();
    ASSERT_TRUE(mission->won()) << "level 1 is won by keys; gates passed: " << keeper.n
                                << ", the car at " << car.pose().position().x << ", "
                                << car.pose().position().z;
  }

  /// Level 2's helicopter, on the ground at the start: held Up lifts it, and its rotor is
  /// heard.
  void liftTheHelicopter() {
    SceneObject heli = world().find("Truck");
    ASSERT_TRUE(heli && heli.body()) << "the helicopter";
    expectScreen("level-2", {"Hold UP", "UP", "FWD"}, 2);
    const float ground = heli.pose().position().y;
    const std::size_t soundFrom = player->samplesHeard();
    player->keyDown(SDLK_UP);
    const bool lifted =
        player->runUntil([&] { return heli.pose().position().y > ground + 3; }, 8 * kSecond);
    EXPECT_TRUE(lifted) << "the Up key lifts the helicopter: after 8 s it is at "
                        << heli.pose().position().y << " m, from " << ground << " m";
    player->screenshot("level-2-lifted");
    player->keyUp(SDLK_UP);
    player->frames(kSecond / 2);
    expectHeard(soundFrom, "the helicopter's rotor", heli);
  }

  /// Flies level 2's helicopter through its gates to the finish by keys: Up and Down hold it
  /// at the gates' height, W flies it forward, Left and Right turn it toward the next gate.
  /// Ends when the win screen is up.
  void flyToTheWin() {
    SceneObject finish = world().findByPath("/Finish");
    ASSERT_TRUE(finish);
    MissionFinish* mission = finish.script<MissionFinish>();
    ASSERT_TRUE(mission && mission->keeper);
    checkpoint& keeper = *mission->keeper.get();
    SceneObject heli = world().find("Truck");
    ASSERT_TRUE(heli && heli.body());
    Keys keys(*player);
    int passed = 0;
    for (int tenth = 0; tenth < 900 && !mission->won(); ++tenth) {
      const int n = keeper.n;
      const Vec3 target = n < static_cast<int>(keeper.cp.size()) ? keeper.cp[n].pose().position()
                                                                 : finish.pose().position();
      const Pose pose = heli.pose();
      const float climb = target.y - pose.position().y - heli.body().velocity().y * 0.8f;
      keys.hold(SDLK_UP, climb > 0.5f);
      keys.hold(SDLK_DOWN, climb < -0.5f);
      const float error = headingError(pose, target);
      keys.hold(SDLK_RIGHT, error > 0.06f);
      keys.hold(SDLK_LEFT, error < -0.06f);
      keys.hold(SDLK_w, pose.position().y > 4 && std::fabs(error) < 0.5f);
      player->frames(6);
      if (keeper.n > passed && (passed = keeper.n) == 1)
        expectScreen("level-2-gate-1", {"Checkpoints: 1/", " km/h"}, 0.5f);
    }
    keys.releaseAll();
    ASSERT_TRUE(mission->won()) << "level 2 is flown to the win; gates passed: " << keeper.n
                                << ", the helicopter at " << heli.pose().position().x << ", "
                                << heli.pose().position().y << ", " << heli.pose().position().z;
  }

  /// Level 3's flying car: the GAS pedal held with the mouse, FLY clicked (the wings open and
  /// the car takes its flying name), on down the road until it leaves the ground, then the
  /// stick dragged; its jets are heard and its fuel shown.
  void flyTheFlyingCar() {
    SceneObject car = world().find("_Car");
    ASSERT_TRUE(car && car.body()) << "the flying car, on its wheels";
    expectScreen("level-3", {"GAS", "BRAKE", "FLY", "BOOST", "Checkpoints: 0/", "Fuel"}, 2);
    const float fuelAtStart = fuelShown("level-3-fuel");
    const DrawnText* gas = player->sees("GAS");
    ASSERT_TRUE(gas);
    const Vec2 pedal = player->pointAt(gas->rect);
    const std::size_t soundFrom = player->samplesHeard();
    player->mouseDown(pedal);
    player->frames(4 * kSecond);
    player->mouseUp(pedal);
    clickOn("FLY");
    EXPECT_TRUE(player->runUntil([] { return wingsanim::opened; }, 3 * kSecond))
        << "FLY opens the wings";
    player->frames(2);  // the car takes its name from the wings a frame later
    EXPECT_EQ(car.name(), "_FlyCar") << "with its wings out the car flies";
    player->screenshot("level-3-wings-out");
    player->mouseDown(pedal);
    const bool airborne =
        player->runUntil([&] { return car.pose().position().y > 5; }, 20 * kSecond);
    player->mouseUp(pedal);
    ASSERT_TRUE(airborne) << "the flying car takes off: it is at " << car.pose().position().y
                          << " m, going " << car.body().velocity().length() << " m/s";
    const ScreenRect stick = player->elementRect("Knob");
    ASSERT_GT(stick.width, 0) << "the stick is on screen";
    const Vec2 knob = player->pointAt(stick);
    player->drag(knob, knob + Vec2{stick.width / 2, 0}, 10);
    player->frames(kSecond);
    expectScreen("level-3-airborne", {"FLY", "Fuel"}, 0.1f);
    EXPECT_GT(car.pose().position().y, 5) << "still in the air";
    EXPECT_LT(fuelShown("level-3-fuel-later"), fuelAtStart - 0.05f) << "the gauge runs down";
    expectHeard(soundFrom, "the flying car's engine and jets", car);
  }

  /// The free-roaming scene: the road car first, the helicopter after Tab, the flying car
  /// after the SWITCH button, each alone with its controls, each driven a little and heard.
  void roamAndSwitch() {
    SceneObject vehicles = world().find("Vehicles");
    ASSERT_TRUE(vehicles) << "explore keeps its vehicles under one switch";
    expectScreen("explore-car", {"Road car", "SWITCH"}, 3);
    EXPECT_EQ(player->sees("FLY"), nullptr) << "the flying car's controls are hidden";
    EXPECT_EQ(player->sees("Hold UP"), nullptr) << "the helicopter's hints are hidden";
    EXPECT_EQ(player->sees("Checkpoints"), nullptr) << "no route on the open map";
    SceneObject car = world().find("Truck");
    ASSERT_TRUE(car);
    const Vec3 carStart = car.pose().position();
    std::size_t soundFrom = player->samplesHeard();
    player->keyDown(SDLK_UP);
    player->frames(3 * kSecond);
    player->keyUp(SDLK_UP);
    EXPECT_GT((car.pose().position() - carStart).length(), 5) << "the keys drive the road car";
    expectHeard(soundFrom, "the road car in explore", car);

    player->tapKey(SDLK_TAB);
    player->frames(kSecond / 2);
    expectScreen("explore-helicopter", {"Helicopter", "UP", "SWITCH"}, 1);
    EXPECT_EQ(player->sees("GAS"), nullptr) << "only the helicopter's controls show";
    SceneObject heli = world().find("Helicopter");
    ASSERT_TRUE(heli);
    const float ground = heli.pose().position().y;
    const float carSpeed = car.body().velocity().length();
    soundFrom = player->samplesHeard();
    player->keyDown(SDLK_UP);
    EXPECT_TRUE(
        player->runUntil([&] { return heli.pose().position().y > ground + 3; }, 8 * kSecond))
        << "after Tab the Up key lifts the helicopter";
    player->keyUp(SDLK_UP);
    EXPECT_LE(car.body().velocity().length(), carSpeed + 0.1f)
        << "the keys no longer drive the road car";
    expectHeard(soundFrom, "the helicopter in explore", heli);

    clickOn("SWITCH");
    player->frames(kSecond / 2);
    expectScreen("explore-flying-car", {"Flying car", "GAS", "FLY", "SWITCH"}, 1);
    EXPECT_EQ(player->sees("UP"), nullptr) << "only the flying car's controls show";
    SceneObject flyer = world().find("FlyingCar");
    if (!flyer) flyer = world().find("_Car");
    ASSERT_TRUE(flyer);
    const Vec3 flyerStart = flyer.pose().position();
    const DrawnText* gas = player->sees("GAS");
    ASSERT_TRUE(gas);
    soundFrom = player->samplesHeard();
    player->mouseDown(player->pointAt(gas->rect));
    player->frames(3 * kSecond);
    player->mouseUp(player->pointAt(gas->rect));
    EXPECT_GT((flyer.pose().position() - flyerStart).length(), 3)
        << "the GAS pedal drives the flying car";
    expectHeard(soundFrom, "the flying car in explore", flyer);
  }

  /// The share of the fuel gauge drawn full in a screenshot, read as a player reads it:
  /// across the gauge's row, how far its colour reaches.
  float fuelShown(const std::string& name) {
    const ScreenRect gauge = player->elementRect("FuelGauge");
    EXPECT_GT(gauge.width, 0) << "the fuel gauge is laid out";
    if (gauge.width <= 0) return 0;
    const ImageFile shot = player->screenshot(name);
    const int row = static_cast<int>(shot.height - gauge.y - gauge.height / 2);
    const int x0 = static_cast<int>(gauge.x), x1 = static_cast<int>(gauge.x + gauge.width);
    int lit = 0;
    for (int x = x0; x < x1; ++x) {
      const test::Rgb8 p = test::pixelAt(shot, std::clamp(x, 0, shot.width - 1), row);
      if (test::sameHue(p, Rgba{1, 0.8f, 0.1f, 1}, 0.15f)) ++lit;
    }
    return static_cast<float>(lit) / static_cast<float>(std::max(1, x1 - x0));
  }

  static bool differsInside(const ImageFile& a, const ImageFile& b, const ScreenRect& r) {
    const int top = static_cast<int>(a.height - r.y - r.height);
    int changed = 0;
    for (int y = std::max(top, 0); y < std::min(static_cast<int>(top + r.height), a.height); ++y)
      for (int x = std::max(static_cast<int>(r.x), 0);
           x < std::min(static_cast<int>(r.x + r.width), a.width); ++x) {
        const test::Rgb8 p = test::pixelAt(a, x, y), q = test::pixelAt(b, x, y);
        if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) ++changed;
      }
    return changed > 50;
  }

  /// Seconds of play since the level came in, as the player's own watch would say.
  /// A person reads the result before the next click; meanwhile the axes of the keys let go
  /// at the finish ease back to rest, as they do under real fingers.
  void readTheWinScreen() { player->frames(kSecond / 2); }

  double levelSeconds() const {
    return (player->framesRun() - levelStartFrame) * static_cast<double>(PlayerDriver::kFrameTime);
  }

  std::filesystem::path scratch, shots, audio;
  long levelStartFrame = 0;
  std::unique_ptr<PlaySession> session;
  std::unique_ptr<PlayerDriver> player;
  std::vector<std::string> logLines;
};

// Off until the agreement page's scrolling is on its way.
TEST_F(PlayerPathTest, FromTheStartSceneThroughTheAgreementHealthAndIdentityToTheMenu) {
  startAt("");
  ASSERT_FALSE(HasFatalFailure());
  passTheStartScreens();
}

TEST_F(PlayerPathTest, LevelOneIsDrivenByKeysToTheWinScreenAndItsTime) {
  startAt("menu");
  ASSERT_FALSE(HasFatalFailure());
  expectScreen("menu", {"PLAY", "EXPLORE"});
  openTheLevel(1);
  ASSERT_FALSE(HasFatalFailure());
  driveToTheWin();
  ASSERT_FALSE(HasFatalFailure());
  expectTheWinScreen("win", levelSeconds());
}

TEST_F(PlayerPathTest, FromTheStartSceneThroughEveryLevelKindToTheOpenMap) {
  startAt("");
  ASSERT_FALSE(HasFatalFailure());
  passTheStartScreens();
  ASSERT_FALSE(HasFatalFailure());
  openTheLevel(1);
  ASSERT_FALSE(HasFatalFailure());
  driveToTheWin();
  ASSERT_FALSE(HasFatalFailure());
  expectTheWinScreen("win-1", levelSeconds());
  readTheWinScreen();
  clickOn("Next level");
  // The helicopter's start marker says level 2 is in.
  ASSERT_TRUE(
      player->runUntil([&] { return static_cast<bool>(world().find("cube2")); }, 10 * kSecond))
      << "Next level opens level 2";
  levelStartFrame = player->framesRun();
  liftTheHelicopter();
  ASSERT_FALSE(HasFatalFailure());
  flyToTheWin();
  ASSERT_FALSE(HasFatalFailure());
  expectTheWinScreen("win-2", levelSeconds());
  readTheWinScreen();
  clickOn("Next level");
  ASSERT_TRUE(
      player->runUntil([&] { return static_cast<bool>(world().find("_Car")); }, 10 * kSecond))
      << "Next level opens level 3";
  levelStartFrame = player->framesRun();
  flyTheFlyingCar();
  ASSERT_FALSE(HasFatalFailure());
  clickOn("MENU");
  expectScreen("paused", {"Paused", "Menu"}, 1);
  clickOn("Menu");
  expectScreen("menu-again", {"PLAY", "EXPLORE"}, 10);
  clickOn("EXPLORE");
  ASSERT_TRUE(
      player->runUntil([&] { return static_cast<bool>(world().find("Vehicles")); }, 10 * kSecond))
      << "EXPLORE opens the open map";
  roamAndSwitch();
}

TEST_F(PlayerPathTest, LevelTwosHelicopterLiftsOnTheUpKeyAndIsHeard) {
  startAt("2");
  ASSERT_FALSE(HasFatalFailure());
  liftTheHelicopter();
}

TEST_F(PlayerPathTest, LevelThreesFlyingCarOpensItsWingsTakesOffAndIsHeard) {
  startAt("3");
  ASSERT_FALSE(HasFatalFailure());
  flyTheFlyingCar();
}

// Off until the helicopter's keys are on their way.
TEST_F(PlayerPathTest, ExploreDrivesOneVehicleAtATimeSwitchedByKeyAndButton) {
  startAt("explore");
  ASSERT_FALSE(HasFatalFailure());
  roamAndSwitch();
}

}  // namespace
}  // namespace jr
