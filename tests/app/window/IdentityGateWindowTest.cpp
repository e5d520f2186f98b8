// The game's start scene in the real window as a first-time player meets it: the agreement
// clicked, the health notice waited out, a name and an identity number typed into the form
// through SDL's text events and confirmed. The publisher simulator answers the identity
// check, so an adult reaches the menu and a minor gets the play-time tips first.
#include <SDL.h>

#include "app/window/PlayCommand.h"
#include "engine/world/EngineWorld.h"
#include "tests/app/window/WindowFixtures.h"
#include "tests/support/TestSupport.h"

namespace jr {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
// The path ends in a slash so that a field's name can be appended to it directly.
constexpr const char* kForm = "/SDK Root/CanvasVerified/Panel_Verified/";

class IdentityGateWindowTest : public test::DisplayTest {
 protected:
  void SetUp() override {
    test::DisplayTest::SetUp();
    if (IsSkipped()) return;
    test::registerWindowProbes();
    dir = test::scratchFolder("identity-gate-window");
    PlayOptions options =
        test::sceneOnScreen(JETROAD_ASSETS_DIR, "", {kWidth, kHeight}, dir / "preferences.json");
    session = test::runSession(options, 2);
    ASSERT_TRUE(session);
    // The tests rely on the simulator answering the identity check, so a changed setting stops
    // them here instead of in a later timeout.
    ASSERT_EQ(world().settings().get("publisher.simulate"), "true")
        << "the shipped settings simulate the publisher on the desktop";
  }
  void TearDown() override {
    // The session goes first because its preferences file lies in the folder removed next.
    session.reset();
    std::filesystem::remove_all(dir);
  }

  EngineWorld& world() { return session->world(); }
  SceneObject at(const std::string& path) { return world().findByPath(path); }
  // The event is taken by value, so a caller can alter its own copy and push it again. Pumping at
  // once handles it before the next step, without running a frame.
  void push(SDL_Event e) {
    SDL_PushEvent(&e);
    session->pumpEvents();
  }
  void click(const std::string& path) {
    SceneObject object = at(path);
    ASSERT_TRUE(object && object.activeInHierarchy()) << path;
    const ScreenRect r = test::placedOnScreen(object, {kWidth, kHeight});
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = static_cast<int>(r.x + r.width / 2);
    // Placed rectangles measure y from the bottom and SDL measures it from the top. A button with
    // r.y = 100 and height 40 has its middle at 120, which becomes 720 - 120 = 600 for the mouse.
    e.button.y = static_cast<int>(kHeight - (r.y + r.height / 2));
    push(e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    push(e);
    // Press and release are both handled before this single frame runs, so the game gets the whole
    // click within one frame.
    frames(1);
  }
  void type(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The text is cut to the event's fixed array and stays terminated. The strings typed here fit:
    // the numbers are 18 bytes each and the name is 12 bytes in UTF-8.
    SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
    push(e);
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) session->frame(1.0f / 60);
  }
  /// Runs frames until `done` holds, for at most `seconds` of game.
  bool runUntil(const std::function<bool()>& done, float seconds) {
    // The condition is tested before each frame, so nothing runs if it already holds. With 5
    // seconds the limit is 300 frames, and the last call to `done` also counts a change made by
    // the final frame.
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) frames(1);
    return done();
  }
  std::string typed(const char* field) { return at(std::string(kForm) + field).textField()->text; }

  /// From the first start to the form filled in and confirmed.
  void fillInTheForm(const char* name, const char* number) {
    click("/Canvas/Agreement/Agree");
    // The form shows once the health notice and the splash have gone.
    ASSERT_TRUE(runUntil(
        [&] {
          return !at("/Canvas/Health").activeSelf() && !at("/SDK Root/CanvasSplash").activeSelf();
        },
        10));
    // Each field is clicked before its text is sent, since the text event carries no target. The
    // two comparisons below show that each string went into its own field.
    click(std::string(kForm) + "IptFieldUserName");
    type(name);
    click(std::string(kForm) + "IptFieldIdentityNum");
    type(number);
    EXPECT_EQ(typed("IptFieldUserName"), name);
    EXPECT_EQ(typed("IptFieldIdentityNum"), number);
    // Typing only pumps events. This frame draws the number just typed, so that it can be in the
    // picture read next.
    frames(1);
    ImageFile form = session->readFrame();
    test::keepScreenshot(form, "identity_form");
    for (const char* field : {"IptFieldUserName", "IptFieldIdentityNum"}) {
      const ScreenRect r = test::placedOnScreen(at(std::string(kForm) + field), {kWidth, kHeight});
      // Image rows count from the top, so the field's upper edge is flipped. With r.y = 400 and
      // height 60 it is 720 - 400 - 60 = 260, and rows 260 to 320 are searched for dark pixels.
      const int top = static_cast<int>(kHeight - r.y - r.height);
      EXPECT_GT(test::countPixels(form, static_cast<int>(r.x), top, static_cast<int>(r.x + r.width),
                                  top + static_cast<int>(r.height),
                                  [](test::Rgb8 p) { return p.r + p.g + p.b < 200; }),
                100)
          << field << ": what was typed is drawn in the field";
    }
    // The click only submits the form, and each test then waits for its own outcome. A failed
    // ASSERT in this helper leaves the helper alone, and the calling test still goes on to its
    // wait.
    click(std::string(kForm) + "BtnConfirm");
  }

  std::filesystem::path dir;
  std::unique_ptr<PlaySession> session;
};

TEST_F(IdentityGateWindowTest, AnAdultTypedIntoTheFormReachesTheMenu) {
  fillInTheForm("测试玩家", "110105199003071239");
  EXPECT_TRUE(runUntil([&] { return world().scenes().activeSceneName() == "menu"; }, 5))
      << "still on " << world().scenes().activeSceneName()
      << "; error shown: " << at(std::string(kForm) + "TextError").activeInHierarchy();
  // The stored result is 2 for the adult here and 1 for the minor in the next test.
  EXPECT_EQ(world().preferences().getInt("IsVerified5", 0), 2);
  // Personal data must stay out of the log, so every line kept by the world is searched for both
  // typed strings.
  for (const LogLine& line : world().log().lines()) {
    EXPECT_EQ(line.text.find("110105199003071239"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("测试玩家"), std::string::npos) << line.text;
  }
}

TEST_F(IdentityGateWindowTest, AMinorGetsThePlayTimeTipsAndThenTheMenu) {
  fillInTheForm("测试玩家", "110105202006150025");
  ASSERT_TRUE(runUntil([&] { return at("/SDK Root/CanvasVerified/Panel_Tips").activeSelf(); }, 5));
  EXPECT_EQ(at("/SDK Root/CanvasVerified/Panel_Tips/TextTipsLeftTime").text()->text,
            "剩余时间：90分钟");
  // The result is already stored while the tips are still up, before the player closes them.
  EXPECT_EQ(world().preferences().getInt("IsVerified5", 0), 1);
  click("/SDK Root/CanvasVerified/Panel_Tips/BtnClose");
  EXPECT_TRUE(runUntil([&] { return world().scenes().activeSceneName() == "menu"; }, 5));
}

TEST_F(IdentityGateWindowTest, AMalformedNumberIsRefusedAndTheFormStays) {
  // This number differs from the adult's only in its last digit, 8 instead of 9, so its length and
  // its other digits cannot be the reason for the refusal.
  fillInTheForm("测试玩家", "110105199003071238");
  EXPECT_TRUE(runUntil([&] { return at(std::string(kForm) + "TextError").activeSelf(); }, 3));
  EXPECT_EQ(at(std::string(kForm) + "TextError").text()->text, "请输入正确的身份信息");
  // The button has to be usable again after the refusal, or the player could not correct the
  // number and retry.
  EXPECT_TRUE(at(std::string(kForm) + "BtnConfirm").button()->interactable);
  // Another second is run so that a late change of scene after the error would be noticed.
  frames(60);
  EXPECT_EQ(world().scenes().activeSceneName(), "start");
}

}  // namespace
}  // namespace jr
