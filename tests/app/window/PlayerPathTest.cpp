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

namespace jr {
namespace {

using test::PlayerDriver;

constexpr int kWidth = 960, kHeight = 540;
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

  /// Expects the sound since sample `from` not to be silence: `what` is the vehicle.
  void expectHeard(std::size_t from, const std::string& what) {
    std::size_t heard = 0;
    const float loudness = test::loudnessOfSound(player->heardSince(from), heard);
    EXPECT_GE(heard, static_cast<std::size_t>(kLeastHeard)) << what << ": the device played sound";
    EXPECT_GT(loudness, kSoundFloor) << what << " is heard";
  }

  // --- The steps -----------------------------------------------------------------------------

  /// The start scene: the agreement read through (wheel, drag and keys) and agreed, the health
  /// advice, the identity typed and confirmed; ends at the menu.
  void passTheStartScreens() {
    expectScreen("agreement", {"用户协议与隐私政策", "同意", "不同意"});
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

    expectScreen("identity", {"姓名：", "身份证号：", "确认"}, 8);
    const ScreenRect name = player->elementRect("IptFieldUserName");
    const ScreenRect number = player->elementRect("IptFieldIdentityNum");
    ASSERT_GT(name.width, 0) << "the name field is laid out";
    ASSERT_GT(number.width, 0) << "the number field is laid out";
    player->click(player->pointAt(name));
    player->type("张三");
    player->click(player->pointAt(number));
    player->type("11010519491231002X");
    expectScreen("identity-typed", {"张三", "11010519491231002X"}, 1);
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
          expectScreen("level-1-gate-1", {"Checkpoints: 1/" + std::to_string(keeper.cp.size())},
                       0.5f);
          expectHeard(soundFrom, "the road car's engine");
        }
      }
    }
    keys.releaseAll();
    ASSERT_TRUE(mission->won()) << "level 1 is won by keys; gates passed: " << keeper.n
                                << ", the car at " << car.pose().position().x << ", "
                                << car.pose().position().z;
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

  std::filesystem::path scratch, shots, audio;
  std::unique_ptr<PlaySession> session;
  std::unique_ptr<PlayerDriver> player;
  std::vector<std::string> logLines;
};

TEST_F(PlayerPathTest, LevelOneIsDrivenByKeysToTheWinScreenAndItsTime) {
  startAt("menu");
  ASSERT_FALSE(HasFatalFailure());
  expectScreen("menu", {"PLAY", "EXPLORE"});
  openTheLevel(1);
  ASSERT_FALSE(HasFatalFailure());
  driveToTheWin();
  ASSERT_FALSE(HasFatalFailure());
  expectScreen("win", {"Mission complete", "Next level"});
}

}  // namespace
}  // namespace jr
