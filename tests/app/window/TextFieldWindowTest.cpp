// Typing into text fields in the real window, driven by SDL events as a player drives it: a
// click gives a field the keyboard, typed and composed text, editing keys and a paste change
// it, keys typed there drive nothing else, and what is drawn shows the text and the caret.
#include <SDL.h>

#include "app/window/Inspector.h"
#include "app/window/PlayCommand.h"
#include "app/window/TextCache.h"
#include "engine/world/EngineWorld.h"
#include "tests/app/window/WindowFixtures.h"
#include "tests/support/TestSupport.h"

namespace jr {
namespace {

constexpr int kWidth = 640, kHeight = 480;

// The order of the children matters: Tab goes round the text fields as they stand here, Name,
// Number, Narrow. Elsewhere has no textField, so a press on it lands outside them all, and Tab
// passes it by.
constexpr const char* kForm = R"({"objects": [
  {"name": "Camera", "camera": {"clear": "solidColor", "background": [0.2, 0.2, 0.3, 1]}},
  {"name": "Form", "image": {"color": [0.2, 0.2, 0.3, 1]},
   "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
   "children": [
    {"name": "Name", "image": {"color": [1, 1, 1, 1]},
     "textField": {"placeholder": "请输入真实姓名", "maxCharacters": 6, "fontSize": 22},
     "rect": {"anchoredPosition": [0, 80], "sizeDelta": [400, 50]}},
    {"name": "Number", "image": {"color": [1, 1, 1, 1]},
     "textField": {"maxCharacters": 18, "accepts": "identityNumber", "fontSize": 22},
     "rect": {"anchoredPosition": [0, 0], "sizeDelta": [400, 50]}},
    {"name": "Elsewhere", "image": {"color": [0.5, 0.5, 0.5, 1]},
     "rect": {"anchoredPosition": [0, -120], "sizeDelta": [200, 60]}},
    {"name": "Narrow", "image": {"color": [1, 1, 1, 1]}, "textField": {"fontSize": 22},
     "rect": {"anchoredPosition": [-230, -120], "sizeDelta": [120, 50]}}
   ]}
]})";

// Each helper pushes its events and has the session handle them at once, so a field's state can be
// checked straight after key() or type(). What depends on passing time or on drawing, such as the
// blink and the picture, needs frames() or drawn() first.
class TextFieldWindowTest : public test::SessionTest {
 protected:
  void SetUp() override {
    test::SessionTest::SetUp();
    // A skip in the base SetUp returns only from the base; without this check the scene would
    // still be started for a skipped test.
    if (IsSkipped()) return;
    startScene(kForm, kWidth, kHeight);
    frames(2);
  }

  void push(SDL_Event e) {
    // SDL copies the event into its queue, so callers can change and push the same struct again.
    SDL_PushEvent(&e);
    session->pumpEvents();
  }
  /// Presses and lets go in the object's rectangle, `dx` pixels from its left edge (its
  /// middle when negative).
  void click(const char* path, float dx = -1) {
    // The rectangle is looked up on each click, so the press follows wherever the layout puts the
    // object now.
    const ScreenRect r = where(path);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = static_cast<int>(r.x + (dx < 0 ? r.width / 2 : dx));
    // Rectangles count y up from the bottom of the window, SDL's mouse counts down from the top.
    // Name spans 295 to 345 up, so its middle at 320 becomes mouse row 480 - 320 = 160.
    e.button.y = static_cast<int>(kHeight - (r.y + r.height / 2));
    push(e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    push(e);
    // Runs a frame after both events, so that anything the click sets off in a frame has happened
    // before the caller types.
    frames(1);
  }
  // Sends the key alone, with no SDL_TEXTINPUT, so Ctrl+V here cannot also type a "v". The release
  // follows at once and leaves nothing held; tests that need a held key push their own
  // SDL_KEYDOWN.
  void key(SDL_Keycode code, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    push(e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    push(e);
  }
  void type(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // SDL's text event has room for 31 bytes and the closing zero, and a longer string is cut
    // there. Longer input has to be split over several calls.
    SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
    push(e);
  }
  // Stands in for an input method's unfinished text. Each call replaces the composition before it,
  // and an empty string ends it; `cursor` is the caret's place within the composition.
  void compose(const char* utf8, int cursor) {
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    SDL_strlcpy(e.edit.text, utf8, sizeof(e.edit.text));
    e.edit.start = cursor;
    e.edit.length = 0;
    push(e);
  }
  void frames(int count) {
    // The step is fixed, so 36 frames are 0.6 s of session time however long they really take.
    for (int i = 0; i < count; ++i) session->frame(1.0f / 60);
  }
  ScreenRect where(const char* path) {
    // The size must be the one SetUp starts the scene with, or clicks and pixel counts would look
    // in the wrong place.
    return test::placedOnScreen(session->world().findByPath(path), {kWidth, kHeight});
  }
  // Gives the live state, not a copy. The path must name an object with a textField, since the
  // result is dereferenced unchecked.
  UiTextFieldState& field(const char* path) {
    return *session->world().findByPath(path).textField().state();
  }
  /// Dark pixels (the field's black text and caret) inside the object's rectangle.
  int inkIn(const ImageFile& image, const char* path, float fromX = 0, float toX = 1e9f) {
    // The form's own background adds up to about 179 of 765 and so counts as dark too. The 2
    // pixels left off at each side keep it out of the count.
    const ScreenRect r = where(path);
    const int x0 = static_cast<int>(std::max(r.x + 2, fromX));
    const int x1 = static_cast<int>(std::min(r.x + r.width - 2, toX));
    // Turns the rectangle's upper edge into an image row, counted from the top: for Number, 215 to
    // 265 up, this is 480 - 215 - 50 + 2 = 217.
    const int top = static_cast<int>(kHeight - r.y - r.height) + 2;
    return test::countPixels(image, x0, top, x1, top + static_cast<int>(r.height) - 4,
                             [](test::Rgb8 p) { return p.r + p.g + p.b < 240; });
  }
  /// Grey pixels: the placeholder's dimmed text.
  int greyIn(const ImageFile& image, const char* path) {
    const ScreenRect r = where(path);
    const int top = static_cast<int>(kHeight - r.y - r.height);
    return test::countPixels(image, static_cast<int>(r.x), top, static_cast<int>(r.x + r.width),
                             top + static_cast<int>(r.height), [](test::Rgb8 p) {
                               const int sum = p.r + p.g + p.b;
                               // Leaves out black letters and the form's background below, and the
                               // field's white (765) above. Softened edges of black letters would
                               // count as grey, so compare two counts rather than expect 0 once
                               // text is typed.
                               return sum > 240 && sum < 690;
                             });
  }
  /// Whether the last frame drew `text` inside the field.
  bool drewText(const std::string& text, const char* path = "/Form/Name") {
    // Needs keepDrawnTexts(true) before the frame, since the list stays empty otherwise. The text
    // must match as a whole, and only the horizontal extent is compared with the field.
    const ScreenRect r = where(path);
    for (const DrawnText& d : session->text().drawnLastFrame())
      if (d.text == text && d.rect.x >= r.x && d.rect.x + d.rect.width <= r.x + r.width)
        return true;
    return false;
  }
  /// A frame drawn where the caret is lit: right after an edit.
  ImageFile drawn() {
    // readFrame gives the last picture drawn, so edits pushed since then need this frame to show
    // in it.
    frames(1);
    return session->readFrame();
  }
};

TEST_F(TextFieldWindowTest, AClickGivesTheFieldTheKeyboardAndEscapeOrAClickElsewhereTakesIt) {
  EXPECT_FALSE(SDL_IsTextInputActive()) << "no text input while no field has the keyboard";
  // A pushed event arrives even while SDL's text input is off, so this checks that the session
  // itself drops text when no field is focused.
  type("张");
  EXPECT_EQ(field("/Form/Name").text, "") << "text before any field has the keyboard";
  click("/Form/Name");
  EXPECT_TRUE(field("/Form/Name").focused);
  EXPECT_TRUE(SDL_IsTextInputActive());
  key(SDLK_ESCAPE);
  EXPECT_FALSE(field("/Form/Name").focused);
  EXPECT_FALSE(SDL_IsTextInputActive());
  click("/Form/Number");
  EXPECT_TRUE(field("/Form/Number").focused);
  click("/Form/Elsewhere");
  EXPECT_FALSE(field("/Form/Number").focused);
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(TextFieldWindowTest, ChineseTypedAndComposedIsDrawnWithTheCompositionUnderlined) {
  session->text().keepDrawnTexts(true);
  // Taken before any click, as the later grey count is measured against this picture with only the
  // placeholder in it.
  ImageFile empty = drawn();
  EXPECT_TRUE(drewText("请输入真实姓名")) << "the placeholder is listed among the texts drawn";
  EXPECT_GT(greyIn(empty, "/Form/Name"), 30) << "the placeholder shows, dimmed";
  click("/Form/Name");
  type("张");
  compose("xiao", 4);
  EXPECT_EQ(field("/Form/Name").text, "张") << "a composition is not yet text";
  ImageFile composing = drawn();
  EXPECT_TRUE(drewText("张xiao")) << "the composition is drawn at the caret";
  // The underline runs under the composition, a band just below the line's middle.
  const ScreenRect r = where("/Form/Name");
  // The field's middle is image row 160, so this is row 173 and the scan covers 170 to 176,
  // allowing for where exactly the font puts its underline. The field reaches down to row 185, so
  // the dark form behind it stays out.
  const int lineBottom = static_cast<int>(kHeight - (r.y + r.height / 2)) + 13;
  int underlined = 0;
  for (int y = lineBottom - 3; y <= lineBottom + 3; ++y) {
    int run = 0;
    // Starts past the 8 pixels of padding and the 22 of 张: 120 + 8 + 22 = 150. Only what follows
    // the committed character is counted.
    for (int x = static_cast<int>(r.x) + 8 + 22; x < r.x + 120; ++x)
      run += test::pixelAt(composing, x, y).r < 80 ? 1 : 0;
    // Keeps the fullest single row, so scattered dark pixels over several rows cannot add up to a
    // line.
    underlined = std::max(underlined, run);
  }
  EXPECT_GT(underlined, 25) << "an underline under \"xiao\", after the committed 张";
  test::keepScreenshot(composing, "text_field_composing");

  // Ends the composition before the final text arrives, so "xiao" does not stay beside 小明.
  compose("", 0);
  type("小明");
  EXPECT_EQ(field("/Form/Name").text, "张小明");
  EXPECT_TRUE(field("/Form/Name").composition.empty());
  ImageFile typed = drawn();
  EXPECT_EQ(greyIn(typed, "/Form/Name") < greyIn(empty, "/Form/Name"), true)
      << "the placeholder gives way to the text";
  const int threeCharacters = inkIn(typed, "/Form/Name");
  EXPECT_GT(threeCharacters, 150);
  // The caret stands right after the last character: a dark column there.
  const float caretX = r.x + 8 + 3 * 22;
  // Three characters of 22 pixels end at 120 + 8 + 66 = 194, so the strip looked at runs from 192
  // to 200.
  EXPECT_GT(inkIn(typed, "/Form/Name", caretX - 2, caretX + 6), 15) << "the caret after 明";

  // One Backspace takes the whole character, three bytes in UTF-8.
  key(SDLK_BACKSPACE);
  EXPECT_EQ(field("/Form/Name").text, "张小");
  EXPECT_LT(inkIn(drawn(), "/Form/Name"), threeCharacters) << "明 is no longer drawn";
  // From the end of 张小, Left puts the caret between the two, so Delete takes 小, the one after it.
  // Home and End then place 李 before 张 and 四 after it.
  key(SDLK_LEFT);
  key(SDLK_DELETE);
  EXPECT_EQ(field("/Form/Name").text, "张");
  key(SDLK_HOME);
  type("李");
  key(SDLK_END);
  type("四");
  EXPECT_EQ(field("/Form/Name").text, "李张四");
}

TEST_F(TextFieldWindowTest, TheNumberTakesDigitsAndXOnlyUpToEighteenAndAPasteLosesItsLineBreaks) {
  click("/Form/Number");
  // The a and b are dropped one by one and the rest of the event is kept, which leaves 10 of the
  // 18 places filled.
  type("1101a05b1990");
  EXPECT_EQ(field("/Form/Number").text, "1101051990") << "letters other than X are left out";
  // Without its line break the paste is 0307101X99, 10 characters for 8 free places: 0307101X goes
  // in and the last 99 is left off, rather than the whole paste being refused.
  SDL_SetClipboardText("0307\r\n101X99");
  key(SDLK_v, KMOD_LCTRL);
  EXPECT_EQ(field("/Form/Number").text, "11010519900307101X") << "18 characters, no more";
  type("1");
  EXPECT_EQ(field("/Form/Number").text, "11010519900307101X");
  // Makes room for one character again. A small x is accepted as well and keeps its case.
  key(SDLK_BACKSPACE);
  type("x");
  EXPECT_EQ(field("/Form/Number").text, "11010519900307101x");
  EXPECT_GT(inkIn(drawn(), "/Form/Number"), 100) << "the number is drawn";
}

TEST_F(TextFieldWindowTest, TheCaretBlinksAndStaysLitWhileThePlayerTypes) {
  // Between two frames of the same text only the caret can change.
  auto ink = [&] { return inkIn(session->readFrame(), "/Form/Number"); };
  click("/Form/Number");
  type("1101");
  frames(1);
  // The lit caret's count is the measure for the rest: the text stays 1101 until the next edit, so
  // a lower count means the caret is dark.
  const int lit = ink();
  frames(36);  // 0.6 s after the edit: the dark half of the blink
  const int dark = ink();
  EXPECT_GT(lit - dark, 20) << "the caret goes dark";
  frames(30);  // 1.1 s: lit again
  EXPECT_EQ(ink(), lit);
  frames(24);  // 1.5 s: dark
  // At 1.5 s the caret would be dark, and lit again 36 frames later. Only if typing restarts the
  // blink is the count high now and lower then.
  type("0");
  frames(1);
  const int typed = ink();
  frames(36);
  EXPECT_GT(typed - ink(), 20) << "lit at once when the player types, dark half a second on";
}

TEST_F(TextFieldWindowTest, APressPutsTheCaretBetweenTheCharactersNearest) {
  click("/Form/Name");
  type("张小明");
  click("/Form/Elsewhere");
  // 2 pixels in is still within the 8 of padding, so the caret goes before the first character.
  // The click on Elsewhere has taken the keyboard away, so this press also has to focus the field.
  click("/Form/Name", 2);  // left of the first character
  type("李");
  EXPECT_EQ(field("/Form/Name").text, "李张小明");
  // 3 pixels into the third character is nearer its left edge than its right, so the caret goes
  // between 张 and 小. The field is already focused this time.
  click("/Form/Name", 8 + 2 * 22 + 3);  // just after the second character, 22 pixels each
  type("四");
  EXPECT_EQ(field("/Form/Name").text, "李张四小明");
  // The middle is 200 pixels in, while five characters end at 8 + 5 * 22 = 118. 五 is the sixth and
  // just fits the limit.
  click("/Form/Name");  // far right of the text
  type("五");
  EXPECT_EQ(field("/Form/Name").text, "李张四小明五");
}

TEST_F(TextFieldWindowTest, ALineLongerThanItsFieldSlidesToKeepTheCaretInsideIt) {
  session->text().keepDrawnTexts(true);
  click("/Form/Narrow");
  // Split in two because the i's and W's together are more than one text event holds.
  type("iiiiiiiiiiiiiiiiiiiiiiiiiiiiii");
  type("WWWWWW");
  const ImageFile atEnd = drawn();
  test::keepScreenshot(atEnd, "text_field_slid");
  // The list holds the whole line even where the field cuts it, while its rectangle covers only
  // the visible part, which is why this can match.
  EXPECT_TRUE(drewText("iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiWWWWWW", "/Form/Narrow"))
      << "drawn within the field, not across the form";
  // Moves the caret to the start, so the line has to slide back to its first letters.
  key(SDLK_HOME);
  const ImageFile atHome = drawn();
  // Unslid, the field's right part would show the same i's either way.
  const ScreenRect r = where("/Form/Narrow");
  const int top = static_cast<int>(kHeight - r.y - r.height);
  int differ = 0;
  for (int y = top; y < top + r.height; ++y)
    for (int x = static_cast<int>(r.x + r.width / 2); x < r.x + r.width; ++x) {
      const test::Rgb8 a = test::pixelAt(atEnd, x, y), b = test::pixelAt(atHome, x, y);
      // The three channel differences are added up, and only a sum above 90 counts, so slight
      // changes of shade are ignored.
      differ += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 90 ? 1 : 0;
    }
  EXPECT_GT(differ, 60) << "the W's and the caret at the end, the i's from Home";
}

TEST_F(TextFieldWindowTest, TheNameStopsAtItsLimitInCharacters) {
  click("/Form/Name");
  type("欧阳");
  // The event is taken in part: four of the five fit. A limit counted in bytes would already have
  // been reached with 欧阳, 6 bytes long.
  type("娜娜娜娜娜");  // 15 bytes; 7 characters in all, one over the field's 6
  EXPECT_EQ(field("/Form/Name").text, "欧阳娜娜娜娜");
}

TEST_F(TextFieldWindowTest, TabMovesToTheNextFieldAndKeysTypedThereDriveNothing) {
  click("/Form/Name");
  key(SDLK_TAB);
  EXPECT_FALSE(field("/Form/Name").focused);
  EXPECT_TRUE(field("/Form/Number").focused);
  // Held down while typing: neither the game's keys nor its axes see them.
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  // Only presses are pushed, never releases, so each key still counts as held during the frames
  // below.
  for (SDL_Keycode k : {SDLK_l, SDLK_w, SDLK_UP, SDLK_SPACE}) {
    e.key.keysym.sym = k;
    push(e);
  }
  // Gives an axis that builds up over several frames the time to move away from 0.
  frames(10);
  const Input& input = session->world().input();
  EXPECT_FALSE(input.key("l"));
  EXPECT_FALSE(input.key("up"));
  EXPECT_FALSE(input.button("Jump"));
  EXPECT_EQ(input.axis("Vertical"), 0);
  key(SDLK_F1);
  EXPECT_FALSE(session->inspector().visible()) << "F1 typed into a field opens no inspector";
  key(SDLK_TAB);
  EXPECT_TRUE(field("/Form/Narrow").focused);
  key(SDLK_TAB);
  EXPECT_TRUE(field("/Form/Name").focused) << "round to the first";
}

TEST_F(TextFieldWindowTest, AKeyHeldForTheGameIsLetGoWhenAFieldTakesTheKeyboard) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = SDLK_UP;
  push(e);
  frames(5);
  // Shows that the press did reach the game, without which the checks after the click would prove
  // nothing.
  EXPECT_TRUE(session->world().input().key("up"));
  // No release of Up is ever pushed, so only the field taking the keyboard can let the key go.
  click("/Form/Name");
  frames(30);
  EXPECT_FALSE(session->world().input().key("up"));
  EXPECT_EQ(session->world().input().axis("Vertical"), 0);
}

TEST_F(TextFieldWindowTest, AHiddenFieldLosesTheKeyboard) {
  click("/Form/Name");
  ASSERT_TRUE(SDL_IsTextInputActive());
  // Hides the parent, not the field itself: the field must give up the keyboard when anything
  // above it is switched off.
  session->world().findByPath("/Form").setActive(false);
  // Lets the session notice the change before text arrives.
  frames(1);
  type("张");
  EXPECT_EQ(field("/Form/Name").text, "");
  EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
}  // namespace jr
