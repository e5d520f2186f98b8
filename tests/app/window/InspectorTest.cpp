// The F1 inspector over a running game: opening and closing it with the key, a script field
// changed through it changing what the script does, bad values refused as the scene reader
// refuses them, the mouse kept from the game over the panel, and the panel's pixels.
#include "app/window/Inspector.h"

#include "app/window/PlayCommand.h"
#include "engine/loop/FrameSteps.h"
#include "engine/world/EngineWorld.h"
#include "tests/app/window/WindowFixtures.h"

namespace jr {
namespace {

/// Moves its object along x at `speed` metres a second.
class Drifter : public SceneScript {
 public:
  // The default of 0 keeps the object still until a test edits the field.
  float speed = 0;  // metres per second
  SceneObject buddy;
  void onFrame() {
    Pose pose = object().pose();
    // The step is scaled by the frame's time, so the distance depends on elapsed time and not on
    // the number of frames. At speed 3 a frame of 1/60 s adds 0.05, and 60 frames add 3 metres.
    pose.setPosition(pose.position() + Vec3{speed * world().clock().frameTime(), 0, 0});
  }
  // Members are entered in the table under their own names, which the tests then pass to
  // editField. A name left out of it, such as "pace", has to be refused.
  static void describe(ClassTable<Drifter>& t) {
    t.field(JR_MEMBER(speed));
    t.field(JR_MEMBER(buddy));
  }
};

constexpr int kWidth = 640, kHeight = 480;

// The green background is too bright in its green part to count as panelDark. Wheel is a child of
// Runner so that a relative path can be tried. Pad is stretched over the whole screen with a fully
// transparent image, so it takes clicks anywhere without changing the picture.
const char* const kScene = R"({"objects": [
  {"name": "Eye", "position": [0, 0, -10],
   "camera": {"clear": "solidColor", "background": [0, 0.8, 0, 1]}},
  {"name": "Runner", "scripts": [{"class": "Drifter"}],
   "children": [{"name": "Wheel"}]},
  {"name": "Pad", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
   "image": {"color": [0, 0, 0, 0]}, "scripts": [{"class": "ClickProbe"}]}]})";

class InspectorTest : public test::SessionTest {
 protected:
  void SetUp() override {
    test::SessionTest::SetUp();
    if (IsSkipped()) return;
    // SetUp runs for each test but the registry is global, so the static initialiser limits
    // registration to once per process. It comes before startScene because the scene refers to
    // these script classes by name.
    static const bool registered = [] {
      test::registerWindowProbes();
      ScriptRegistry::global().add<Drifter>("Drifter");
      return true;
    }();
    (void)registered;
    startScene(kScene, kWidth, kHeight);
  }
  // Both key events are queued and then pumped together, with no frame in between. The inspector
  // opens or closes during the pump, which is why a test can check visible() straight afterwards.
  void pressF1() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F1;
    e.key.state = SDL_PRESSED;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    session->pumpEvents();
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) session->frame(1.0f / 60);
  }
  void clickAt(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    // The events go directly to the session instead of through SDL's queue, so they are handled at
    // once. Coordinates are SDL's, with y from the top.
    session->handleEvent(e);
    e.type = SDL_MOUSEBUTTONUP;
    session->handleEvent(e);
  }
  static bool panelDark(test::Rgb8 p) { return p.g < 100 && p.r + p.g + p.b < 200; }
  Inspector& inspector() { return session->inspector(); }
  SceneObject runner() { return session->world().find("Runner"); }
};

TEST_F(InspectorTest, F1OpensAndClosesItAndNeverReachesTheGame) {
  frames(1);
  EXPECT_FALSE(inspector().visible());
  pressF1();
  EXPECT_TRUE(inspector().visible());
  frames(1);
  // The check comes after a frame has run with the inspector open, so the game has had its chance
  // to see the key.
  EXPECT_FALSE(session->world().input().key("f1"));
  EXPECT_GT(inspector().panel().width, 0);
  pressF1();
  EXPECT_FALSE(inspector().visible());
}

TEST_F(InspectorTest, AFieldChangedThroughItChangesWhatTheScriptDoes) {
  pressF1();
  frames(10);
  EXPECT_FLOAT_EQ(runner().pose().position().x, 0) << "at rest with speed 0";
  // Values are passed as text and parsed for the field's type. On failure the inspector's own
  // message is printed.
  ASSERT_TRUE(inspector().editField(runner(), "Drifter", "speed", "3")) << inspector().lastError();
  frames(60);
  // The tolerance of 0.1 equals two frames of movement at 0.05 each.
  EXPECT_NEAR(runner().pose().position().x, 3, 0.1f) << "a second at 3 m/s";
  // References are typed as paths, as in scene files.
  ASSERT_TRUE(inspector().editField(runner(), "Drifter", "buddy", "Wheel"));
  // A plain name is looked up below the edited object, while "/Eye" further down starts from the
  // top of the scene.
  EXPECT_EQ(runner().script<Drifter>()->buddy, runner().findChild("Wheel"));
  ASSERT_TRUE(inspector().editField(runner(), "Drifter", "buddy", "/Eye"));
  EXPECT_EQ(runner().script<Drifter>()->buddy, session->world().find("Eye"));
}

TEST_F(InspectorTest, ValuesTheSceneReaderWouldRefuseAreRefusedAndChangeNothing) {
  // A valid edit comes first so that the field holds 2, which is neither its default nor a value
  // tried below. A refused edit that still wrote something would show.
  ASSERT_TRUE(inspector().editField(runner(), "Drifter", "speed", "2"));
  struct Case {
    const char *className, *field, *text, *errorMentions;
  };
  // In order: a word for a number, a list for a number, a path to no object, a field the class
  // does not have, and a class the object does not carry. The last column is the part of the input
  // that the error message must name.
  const Case cases[] = {
      {"Drifter", "speed", "fast", "speed"},
      {"Drifter", "speed", "[1, 2]", "speed"},
      {"Drifter", "buddy", "NoSuchChild", "NoSuchChild"},
      {"Drifter", "pace", "1", "pace"},
      {"Hovercraft", "speed", "1", "Hovercraft"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(inspector().editField(runner(), c.className, c.field, c.text));
    EXPECT_NE(inspector().lastError().find(c.errorMentions), std::string::npos)
        << inspector().lastError();
    // Both fields are checked after every case, so a failure is reported under the edit that
    // caused it.
    EXPECT_FLOAT_EQ(runner().script<Drifter>()->speed, 2);
    EXPECT_FALSE(runner().script<Drifter>()->buddy);
  }
}

TEST_F(InspectorTest, TheMouseOverTheOpenPanelIsTheInspectorsNotTheGames) {
  // The count of releases adds up over the test: 1 after the first click, still 1 after the click
  // on the panel, and 2 after the one beside it.
  const test::ClickProbe& pad = *session->world().find("Pad").script<test::ClickProbe>();
  frames(1);  // laid out
  clickAt(40, 60);
  frames(1);
  EXPECT_EQ(pad.releases, 1) << "closed: the game gets the click";
  pressF1();
  frames(1);
  const ScreenRect panel = inspector().panel();
  // The width must exceed 100 so that the point 40 to the right of the panel's edge is inside it.
  ASSERT_GT(panel.width, 100);
  // The panel's rectangle already counts y from the top like the mouse, so it needs no flip,
  // unlike rectangles from placedOnScreen.
  clickAt(static_cast<int>(panel.x + 40), static_cast<int>(panel.y + 60));
  frames(1);
  EXPECT_EQ(pad.releases, 1) << "over the panel";
  clickAt(kWidth - 10, kHeight - 10);
  frames(1);
  EXPECT_EQ(pad.releases, 2) << "beside the panel";
}

TEST_F(InspectorTest, ThePanelIsDrawnOverTheSceneWithTheFrameGraph) {
  frames(2);
  const ImageFile closed = session->readFrame();
  // This is the baseline: with the inspector closed the region holds no dark pixels, so those
  // counted later come from the panel.
  EXPECT_EQ(test::countPixels(closed, 20, 40, 300, 200, panelDark), 0);
  pressF1();
  inspector().select(runner());
  // The graph is built from past frames, so several are run before the picture is taken.
  frames(30);
  const ImageFile open = session->readFrame();
  test::keepScreenshot(open, "inspector");
  const ScreenRect panel = inspector().panel();
  // The panel may reach past the window, so its right and lower edges are clamped. Otherwise the
  // area would include pixels that the image does not have.
  const int x1 = static_cast<int>(std::min<float>(panel.x + panel.width, kWidth));
  const int y1 = static_cast<int>(std::min<float>(panel.y + panel.height, kHeight));
  const int area = (x1 - static_cast<int>(panel.x)) * (y1 - static_cast<int>(panel.y));
  const int dark = test::countPixels(open, static_cast<int>(panel.x), static_cast<int>(panel.y), x1,
                                     y1, panelDark);
  // Half is enough because text and the graph cover part of the background.
  EXPECT_GT(dark, area / 2) << "the panel's dark background";
  // Beside it the scene's background stays.
  EXPECT_TRUE(test::closeTo(test::pixelAt(open, kWidth - 5, kHeight - 5), {0, 0.8f, 0, 1}, 8));
  // The graph's columns in the steps' colours: the scripts' yellow at least.
  const int yellow =
      test::countPixels(open, static_cast<int>(panel.x), static_cast<int>(panel.y), x1, y1,
                        [](test::Rgb8 p) { return p.r > 200 && p.g > 160 && p.b < 110; });
  // Green stays below 150 here and above 160 for the yellow, so no pixel is counted twice. The sum
  // is checked because either colour alone is proof that the graph was drawn.
  const int drawing = test::countPixels(
      open, static_cast<int>(panel.x), static_cast<int>(panel.y), x1, y1,
      [](test::Rgb8 p) { return p.r > 200 && p.g > 90 && p.g < 150 && p.b < 90; });
  EXPECT_GT(yellow + drawing, 0);
  EXPECT_GT(session->world().frameSteps().count(), 0);
}

}  // namespace
}  // namespace jr
