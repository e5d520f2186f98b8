// Window events reaching the game: keys, the mouse on the GUI, on retained elements and on
// colliders, resizing and closing.
#include "app/window/PlayCommand.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/world/EngineWorld.h"
#include "tests/app/window/WindowFixtures.h"
#include "tests/support/TestSupport.h"

namespace jr {
namespace {

using test::ClickProbe;
using test::GuiButtonProbe;

// Drives a PlaySession with hand-built SDL events and checks what the game makes of them. Events
// go straight to handleEvent, past SDL's queue, and frames() then advances the game in fixed
// steps; only the resize test pumps real window events. Results are read from the world's input
// state or from probe scripts that count what reached them. Mouse events count y down from the
// window's top while the game counts it up from the bottom, so tests on the 240-pixel-high screen
// convert with 240 - y.
class PlaySessionTest : public test::SessionTest {
 protected:
  // Only the keycode and the pressed state are filled in; the scancode, window id and timestamp
  // stay zero.
  static SDL_Event key(SDL_Keycode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
  }
  /// A mouse button event at window pixels from the top-left.
  static SDL_Event mouse(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  // No frame runs between the press and the release, so the session must cope with both arriving
  // in one step. A test that needs the button held sends the two events itself.
  void clickAt(int x, int y) {
    session->handleEvent(mouse(true, x, y));
    session->handleEvent(mouse(false, x, y));
  }
  void frames(int count) {
    // The step is a constant, so 30 frames are half a second of game time however fast the machine
    // is.
    for (int i = 0; i < count; ++i) session->frame(1.0f / 60);
  }
  ClickProbe& probe(const char* name) {
    SceneObject object = session->world().find(name);
    EXPECT_TRUE(object) << name;
    return *object.script<ClickProbe>();
  }
};

TEST_F(PlaySessionTest, KeysBecomeAxesButtonsAndKeyNames) {
  PlaySession& s = startScene(R"({"objects": []})");
  s.handleEvent(key(SDLK_RIGHT, true));
  s.handleEvent(key(SDLK_w, true));
  s.handleEvent(key(SDLK_SPACE, true));
  s.handleEvent(key(SDLK_ESCAPE, true));
  // All four presses are handled before this single frame, which must therefore show every one of
  // them as held.
  frames(1);
  const Input& input = s.world().input();
  EXPECT_GT(input.axis("Horizontal"), 0);
  EXPECT_LT(input.axis("Horizontal"), 0.1f) << "the axis ramps up";
  EXPECT_GT(input.axis("Vertical"), 0);
  EXPECT_TRUE(input.button("Jump"));
  EXPECT_TRUE(input.key("escape"));
  // Together with the frame above this makes 31 steps, about 0.52 seconds, by which time the ramp
  // must have reached exactly 1.
  frames(30);
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 1);

  SDL_Event focusLost{};
  focusLost.type = SDL_WINDOWEVENT;
  focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // No key-up events are sent. Losing focus must let go of the held keys by itself, because a key
  // released over another window would never be reported here and would stay stuck.
  s.handleEvent(focusLost);
  frames(30);
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0);
  EXPECT_FALSE(input.button("Jump"));
}

TEST_F(PlaySessionTest, TheMouseIsFingerZeroWithItsOriginBottomLeft) {
  PlaySession& s =
      startScene(R"({"objects": [{"name": "Hands", "scripts": [{"class": "TouchProbe"}]}]})");
  const test::TouchProbe& seen = *s.world().find("Hands").script<test::TouchProbe>();
  s.handleEvent(mouse(true, 30, 40));
  frames(1);
  ASSERT_EQ(seen.touches, 1);
  EXPECT_EQ(seen.first.fingerId, 0);
  EXPECT_EQ(seen.first.phase, TouchPhase::Began);
  // 40 pixels down from the top of a 240-pixel screen is 200 up from the bottom.
  EXPECT_EQ(seen.first.position, Vec2(30, 240 - 40));
  SDL_Event drag{};
  drag.type = SDL_MOUSEMOTION;
  drag.motion.x = 50;
  drag.motion.y = 40;
  // The pointer goes from (30, 40) to (50, 40), hence a delta of (20, 0). The motion event names
  // no button, so it is the earlier press that makes this a moving touch.
  s.handleEvent(drag);
  frames(1);
  EXPECT_EQ(seen.first.phase, TouchPhase::Moved);
  EXPECT_EQ(seen.first.deltaPosition, Vec2(20, 0));
  s.handleEvent(mouse(false, 50, 40));
  frames(1);
  EXPECT_EQ(seen.first.phase, TouchPhase::Ended);
  // The ended touch is reported for one frame and is gone in the next.
  frames(1);
  EXPECT_EQ(seen.touches, 0);
}

TEST_F(PlaySessionTest, AClickOnAnImmediateGuiButtonPressesIt) {
  PlaySession& s =
      startScene(R"({"objects": [{"name": "Hud", "scripts": [{"class": "GuiButtonProbe"}]}]})");
  frames(1);
  clickAt(30, 110);  // inside the probe's button at (20, 100, 120, 40), GUI pixels
  frames(1);
  clickAt(300, 10);  // outside it
  frames(1);
  // The button covers x 20 to 140 and y 100 to 140, so only the click at (30, 110) counts.
  EXPECT_EQ(s.world().find("Hud").script<GuiButtonProbe>()->presses, 1);
}

// Pedal hangs from the bottom-left corner and has no button part, so it shows plain pointer calls.
// Menu's anchor and pivot are both the top-right corner with no offset, so on a 320 by 240 screen
// it covers x 220 to 320 and the top 50 rows.
constexpr const char* kButtons = R"({"objects": [
  {"name": "Canvas", "children": [
    {"name": "Pedal", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                               "anchoredPosition": [10, 10], "sizeDelta": [100, 50]},
     "image": {}, "scripts": [{"class": "ClickProbe"}]},
    {"name": "Menu", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                              "sizeDelta": [100, 50]},
     "image": {}, "scripts": [{"class": "ClickProbe"}],
     "button": {"onClick": [{"script": "ClickProbe", "operation": "poke"}]}}]}
]})";

TEST_F(PlaySessionTest, APressAndReleaseOnARetainedElementClicksIt) {
  startScene(kButtons);
  // A frame runs before the first click so that the elements have been laid out. None runs after
  // the clicks: the probes are read at once, so handleEvent itself must call the scripts.
  frames(1);
  clickAt(50, 240 - 30);  // Pedal: 10..110 across, 10..60 up from the bottom
  clickAt(270, 20);       // Menu: the top-right corner
  EXPECT_EQ(probe("Pedal").downs, 1);
  EXPECT_EQ(probe("Pedal").releases, 1);
  EXPECT_EQ(probe("Menu").releases, 1);
  EXPECT_EQ(probe("Menu").pokes, 1) << "the UiButton's listener runs";
}

TEST_F(PlaySessionTest, ReleasingAwayFromTheElementIsNoClick) {
  startScene(kButtons);
  frames(1);
  session->handleEvent(mouse(true, 50, 240 - 30));
  // The element that took the press is still told that the button went up, although the pointer
  // has left it, but this does not count as a release on it.
  session->handleEvent(mouse(false, 200, 120));
  EXPECT_EQ(probe("Pedal").downs, 1);
  EXPECT_EQ(probe("Pedal").ups, 1);
  EXPECT_EQ(probe("Pedal").releases, 0);
  clickAt(200, 120);  // on nothing
  EXPECT_EQ(probe("Pedal").downs, 1);
  EXPECT_EQ(probe("Menu").downs, 0);
}

TEST_F(PlaySessionTest, AClickOnAColliderThatTakesClicksReachesItsScript) {
  startScene(R"({"objects": [
    {"name": "Eye", "position": [0, 0, -10], "camera": {}},
    {"name": "Level3", "position": [0, 0, 0], "image": {},
     "colliders": [{"shape": "box", "size": [2, 1, 0.1]}], "scripts": [{"class": "ClickProbe"}]},
    {"name": "Wall", "position": [3, 0, 0], "colliders": [{"shape": "box", "size": [2, 1, 0.1]}]}
  ]})");
  frames(2);
  clickAt(160, 120);  // the middle of the screen, where Level3 stands
  EXPECT_EQ(probe("Level3").releases, 1);
  // Wall has a collider but no script. The counts must stay at the 1 left by the first click.
  clickAt(160 + 62, 120);  // on the wall beside it: nothing takes the click
  clickAt(10, 10);         // on the sky
  EXPECT_EQ(probe("Level3").releases, 1);
  EXPECT_EQ(probe("Level3").downs, 1);
}

TEST_F(PlaySessionTest, ClickingPlayInTheMenuOpensTheLevelScreen) {
  const std::filesystem::path assets = JETROAD_ASSETS_DIR;
  if (!std::filesystem::exists(assets / "scenes" / "menu.json"))
    GTEST_SKIP() << "no menu scene in " << assets;
  test::registerWindowProbes();
  PlayOptions options;
  options.assetsDir = assets;
  options.scene = "menu";
  options.screenWidth = 320;
  options.screenHeight = 240;
  options.frames = 1;
  session = std::make_unique<PlaySession>(options);
  std::string error;
  ASSERT_TRUE(session->start(error)) << error;
  session->world().log().setSink({});
  frames(2);
  EngineWorld& world = session->world();
  ASSERT_TRUE(world.findByPath("/Canvas/MainScreen").activeInHierarchy());
  // The button's place is read from the layout rather than written down, so the menu can be
  // rearranged without changing this test.
  const ScreenRect play =
      test::placedOnScreen(world.findByPath("/Canvas/MainScreen/PLAY"), {320, 240});
  // The rectangle's y is its bottom edge, counted upward. With y 100 and height 40 its centre is
  // at 120, and the window's row is 240 - 100 - 20 = 120.
  clickAt(static_cast<int>(play.x + play.width / 2),
          static_cast<int>(240 - play.y - play.height / 2));
  frames(1);
  EXPECT_TRUE(world.findByPath("/Canvas/LevelScreen").activeInHierarchy());
  EXPECT_FALSE(world.findByPath("/Canvas/MainScreen").activeInHierarchy());
}

TEST_F(PlaySessionTest, ResizingTheWindowResizesTheScreen) {
  PlaySession& s = startScene(R"({"objects": []})");
  s.window().resize(400, 300);
  // The window system may report the new size late, so events are pumped up to 50 times, 10 ms
  // apart. The loop ends as soon as the width is 400; after half a second the checks below fail
  // instead of hanging.
  for (int i = 0; i < 50 && s.screenSize().x != 400; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    s.pumpEvents();
  }
  EXPECT_EQ(s.world().screen().width, 400);
  EXPECT_EQ(s.world().screen().height, 300);
  // The picture read back takes the new size from a frame drawn after the resize.
  frames(1);
  EXPECT_EQ(s.readFrame().width, 400);
}

TEST_F(PlaySessionTest, ClosingTheWindowOrQuittingTheGameFinishesTheSession) {
  PlaySession& s = startScene(R"({"objects": []})");
  EXPECT_FALSE(s.finished());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  s.handleEvent(quit);
  EXPECT_TRUE(s.finished());

  // Called by hand to end the first session before another starts. googletest calls it again after
  // the test, so the fixture's TearDown has to bear running twice.
  TearDown();
  PlaySession& again = startScene(R"({"objects": []})");
  // The game's own quit must finish the session with no event sent and no frame run.
  again.world().app().quit();
  EXPECT_TRUE(again.finished());
}

TEST_F(PlaySessionTest, AnUnknownSceneFailsToStartWithTheLoadError) {
  test::registerWindowProbes();
  PlayOptions options;
  // Nothing is put into this folder, so the scene cannot be found and start() has to report its
  // name.
  options.assetsDir = test::scratchFolder("window-missing");
  options.scene = "nowhere";
  PlaySession s(options);
  std::string error;
  EXPECT_FALSE(s.start(error));
  EXPECT_NE(error.find("nowhere"), std::string::npos) << error;
  std::filesystem::remove_all(options.assetsDir);
}

}  // namespace
}  // namespace jr
