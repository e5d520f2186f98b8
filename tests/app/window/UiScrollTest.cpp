// Text that wraps inside its rectangle and scroll areas that a player moves with the wheel, a
// drag and the keys, through the window's own event pump.
#include <SDL.h>

#include <string>

#include "app/window/PlayCommand.h"
#include "app/window/UiRenderer.h"
#include "engine/world/EngineWorld.h"
#include "tests/app/window/WindowFixtures.h"

namespace jr {
namespace {

using test::Rgb8;

// Plays scenes with one text area in a real session, feeds it pointer, wheel and key events, and
// checks the scroll offset or the pixels of the frame. Input goes through SDL's queue: a helper
// fills in an event, push queues it, and frames pumps the queue before running a frame, so its
// effect can be read as soon as the helper returns. A test calls start first, since the other
// helpers work on its session. Whether the left button is down is remembered between calls, so
// that later moves count as drags.
constexpr int kWidth = 400, kHeight = 300;
// The area: 300 × 150 in the middle of the screen, from the top-left 50..350 across and
// 75..225 down.
constexpr int kLeft = 50, kRight = 350, kTop = 75, kBottom = 225;

std::string numberedLines(int count) {
  std::string text;
  // The doubled backslash leaves a backslash and an n in the text, which the JSON parser turns
  // into a line break; a raw line break is not allowed in a JSON string. The last line gets no
  // separator.
  for (int i = 1; i <= count; ++i) text += "Line " + std::to_string(i) + (i < count ? "\\n" : "");
  return text;
}

// Both arguments are pasted into the JSON as they are: text must already be escaped, and scroll is
// either empty or a whole member with its trailing comma.
std::string sceneWithArea(const std::string& text, const std::string& scroll) {
  return R"({"objects": [{"name": "Canvas", "children": [
    {"name": "Panel", "image": {"color": [0.1, 0.1, 0.15, 1]},
     "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "children": [
       {"name": "Area", "rect": {"sizeDelta": [300, 150]}, )" +
         scroll + R"(
        "text": {"text": ")" +
         text + R"(", "fontSize": 18, "color": [1, 1, 1, 1]}}]}]}]})";
}

class UiScrollTest : public test::SessionTest {
 protected:
  PlaySession& start(const std::string& text, const std::string& scroll = R"("scroll": {},)") {
    PlaySession& s = startScene(sceneWithArea(text, scroll), kWidth, kHeight);
    frames(2);
    return s;
  }
  // Events are pumped before each frame, so the frame already sees what was queued.
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      session->pumpEvents();
      session->frame(1.0f / 60);
    }
  }
  /// Pushes an event through SDL's queue, as the player's devices do, and runs a frame.
  void push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
    frames(1);
  }
  void moveTo(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    // The motion event itself says whether the left button is held, as a drag from a real mouse
    // would.
    e.motion.state = held_ ? SDL_BUTTON_LMASK : 0;
    push(e);
  }
  void button(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    // Kept for the moves that follow, until the button is released.
    held_ = down;
    push(e);
  }
  // Positive notches scroll up and negative ones down. The event carries the pointer's place
  // itself, apart from any earlier moveTo.
  void wheel(int notches, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.preciseY = static_cast<float>(notches);
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    push(e);
  }
  // Press and release each get a frame of their own through push, so the key is down for one
  // frame.
  void key(SDL_Keycode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.state = SDL_PRESSED;
    push(e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    push(e);
  }
  // Looks the area up afresh on each call; the scene must have been given a scroll member.
  float offset() { return session->world().findByPath("/Canvas/Panel/Area").scroll()->offset; }
  ImageFile shot() { return session->readFrame(); }

  // White text passes, while the panel behind it, at about 90 of 765, stays well below.
  static bool lit(Rgb8 p) { return p.r + p.g + p.b > 360; }
  /// Rows (from the top) where the area's text shows, left of its scroll bar.
  static int litRows(const ImageFile& image, int top, int bottom) {
    int rows = 0;
    // Each pass looks at a strip one row high; the bottom row is excluded, and so are the 12
    // columns at the right that hold the bar.
    for (int y = top; y < bottom; ++y)
      if (test::countPixels(image, kLeft, y, kRight - 12, y + 1, lit) > 0) ++rows;
    return rows;
  }
  /// The scroll bar's thumb: the rows of the bar drawn brighter than its track.
  static std::pair<int, int> thumbRows(const ImageFile& image) {
    // Both stay -1 when no thumb is drawn, which the tests use to tell. Otherwise both rows belong
    // to the thumb.
    int first = -1, last = -1;
    for (int y = kTop; y < kBottom; ++y)
      if (test::pixelAt(image, kRight - 4, y).r > 110) {
        if (first < 0) first = y;
        last = y;
      }
    return {first, last};
  }

  bool held_ = false;
};

TEST_F(UiScrollTest, TheWheelOverTheAreaScrollsItByItsStepWithinItsRange) {
  start(numberedLines(40));
  const UiScrollState& scroll = *session->world().findByPath("/Canvas/Panel/Area").scroll().state();
  wheel(-1, 200, 150);
  EXPECT_FLOAT_EQ(offset(), scroll.step) << "one notch down";
  wheel(-2, 200, 150);
  EXPECT_FLOAT_EQ(offset(), 3 * scroll.step);
  // Five notches up from three steps down would end two steps above the top, so the offset stops
  // at 0.
  wheel(5, 200, 150);
  EXPECT_FLOAT_EQ(offset(), 0) << "not above the top";
  wheel(-1000, 200, 150);
  const float bottom = offset();
  EXPECT_GT(bottom, 500) << "forty lines are far taller than the area";
  EXPECT_LT(bottom, 40 * 30) << "but not past the last line";
  moveTo(20, 20);
  // Upwards there is room to scroll, so an unchanged offset means the wheel was ignored and not
  // merely stopped at the end.
  wheel(3, 20, 20);
  EXPECT_FLOAT_EQ(offset(), bottom) << "the wheel away from the area leaves it";
}

TEST_F(UiScrollTest, ADragThatBeginsOnTheAreaMovesItsTextWithThePointer) {
  start(numberedLines(40));
  button(true, 200, 200);
  moveTo(200, 150);
  moveTo(200, 100);
  EXPECT_FLOAT_EQ(offset(), 100) << "dragged 100 pixels up, the text follows";
  // The offset follows the pointer's distance from the press, in both directions: 200 - 140 = 60.
  moveTo(200, 140);
  EXPECT_FLOAT_EQ(offset(), 60);
  button(false, 200, 140);
  moveTo(200, 40);
  EXPECT_FLOAT_EQ(offset(), 60) << "released: moving on does not scroll";
  // (20, 20) is outside the area, which begins at (50, 75).
  button(true, 20, 20);
  moveTo(20, 10);
  button(false, 20, 10);
  EXPECT_FLOAT_EQ(offset(), 60) << "a drag that begins off the area does not scroll it";
}

TEST_F(UiScrollTest, KeysScrollTheAreaUnderThePointerOrTheOnePressedLast) {
  start(numberedLines(40));
  const float step = session->world().findByPath("/Canvas/Panel/Area").scroll()->step;
  moveTo(200, 150);
  key(SDLK_DOWN);
  EXPECT_FLOAT_EQ(offset(), step);
  key(SDLK_UP);
  // The first press returns to the top and the second has nowhere to go, so the offset stays 0.
  key(SDLK_UP);
  EXPECT_FLOAT_EQ(offset(), 0);
  key(SDLK_PAGEDOWN);
  EXPECT_FLOAT_EQ(offset(), 150 - step) << "a page is the area less one line";
  key(SDLK_END);
  const float end = offset();
  EXPECT_GT(end, 500);
  key(SDLK_PAGEDOWN);
  EXPECT_FLOAT_EQ(offset(), end);
  key(SDLK_HOME);
  EXPECT_FLOAT_EQ(offset(), 0);

  button(true, 200, 150);  // pressed: it has the keys when the pointer leaves
  button(false, 200, 150);
  moveTo(10, 10);
  key(SDLK_PAGEDOWN);
  EXPECT_FLOAT_EQ(offset(), 150 - step);

  button(true, 10, 10);  // a press elsewhere takes them away: the arrows drive again
  button(false, 10, 10);
  // Pushed by hand because key would release it again: the arrow has to stay down while the frames
  // run for the axis to show it.
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.keysym.sym = SDLK_DOWN;
  down.key.state = SDL_PRESSED;
  push(down);
  frames(5);
  EXPECT_FLOAT_EQ(offset(), 150 - step);
  EXPECT_LT(session->world().input().axis("Vertical"), 0);
}

TEST_F(UiScrollTest, TheTextIsCutToTheAreaAndTheCueShowsWhereItIs) {
  start(numberedLines(40));
  ImageFile top = shot();
  EXPECT_EQ(test::countPixels(top, 0, 0, kWidth, kTop, lit), 0) << "nothing above the area";
  EXPECT_EQ(test::countPixels(top, 0, kBottom, kWidth, kHeight, lit), 0) << "nor below it";
  EXPECT_GT(litRows(top, kTop, kBottom), 60) << "its lines fill it";
  const auto [thumbTop, thumbBottom] = thumbRows(top);
  ASSERT_GE(thumbTop, 0) << "a thumb is drawn";
  // The thumb's place and length mirror the view: near the top at offset 0, and far shorter than
  // the 150 rows of the area.
  EXPECT_LT(thumbTop, kTop + 3) << "at the top";
  EXPECT_LT(thumbBottom - thumbTop, 80) << "short: most of the text is out of view";
  // The arrow at the foot: more below.
  EXPECT_GT(test::countPixels(top, 180, kBottom - 16, 210, kBottom, lit), 5);

  // The pointer has to be over the area for the End key to reach it.
  moveTo(200, 150);
  key(SDLK_END);
  frames(1);
  ImageFile end = shot();
  const auto [endTop, endBottom] = thumbRows(end);
  EXPECT_GT(endBottom, kBottom - 4) << "the thumb at the bottom";
  EXPECT_GT(endTop, thumbTop + 50);
  EXPECT_EQ(test::countPixels(end, 0, kBottom, kWidth, kHeight, lit), 0);
  EXPECT_EQ(test::countPixels(end, 0, 0, kWidth, kTop, lit), 0);
  EXPECT_NE(test::countPixels(end, kLeft, kTop, kRight - 12, kBottom, lit),
            test::countPixels(top, kLeft, kTop, kRight - 12, kBottom, lit))
      << "other lines show";
}

TEST_F(UiScrollTest, TextThatFitsShowsNoCueAndDoesNotScroll) {
  // The area still has its scroll member here; what is missing is text taller than its 150 pixels.
  start("Short\\nenough");
  const ImageFile image = shot();
  EXPECT_LT(thumbRows(image).first, 0) << "no thumb";
  wheel(-3, 200, 150);
  EXPECT_FLOAT_EQ(offset(), 0);
}

TEST_F(UiScrollTest, LongTextWrapsInsideItsRectangle) {
  struct Case {
    const char* what;
    const char* text;
  };
  const Case cases[] = {
      {"Latin, by words",
       "The agreement text wraps inside its panel word by word and never runs past its edge."},
      {"Chinese, by characters",
       "您好，根据《国家新闻出版署关于防止未成年人沉迷网络游戏的通知》要求，游戏用户需要登记"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without a scroll member the area is plain text in a rectangle, so wrapping is tested by
    // itself.
    start(c.text, "");
    const ImageFile image = shot();
    // The strips beside the area are checked over the full height, so a line that runs out at any
    // row is caught.
    EXPECT_EQ(test::countPixels(image, 0, 0, kLeft, kHeight, lit), 0) << "nothing left of it";
    EXPECT_EQ(test::countPixels(image, kRight, 0, kWidth, kHeight, lit), 0)
        << "nothing right of it";
    EXPECT_GT(litRows(image, kTop, kBottom), 40) << "on several lines";
    // Ends this case's session before the next one starts its own.
    session.reset();
  }
}

}  // namespace
}  // namespace jr
