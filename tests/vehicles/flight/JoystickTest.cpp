/*
 * Builds small scenes with one or two sticks, feeds them pointer events by hand and checks where
 * the knob ends up and what deflection is published. A drag is measured from a centre that the
 * stick takes up in a frame, so the tests run a frame before the first drag and again after moving
 * the marker or resizing the screen. The result lands in the stick's own posx and posy and in the
 * static Joystick::posit, which is shared between sticks.
 */
#include "vehicles/flight/Joystick.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

constexpr float kRange1080 = 1080 / 6.18f;  // the knob's travel on a 1080-pixel-high screen

// A stick whose centre marker sits at (200, 200) pixels on a 1920 x 1080 screen; the knob has
// no UiRect, so it moves by its pose.
std::unique_ptr<EngineWorld> stickWorld(int axes = Joystick::Both, Screen screen = {1920, 1080}) {
  // Marker and stick start on the same point, so the knob's later offset from (200, 200) is the
  // drag itself.
  Json scene = {
      {"objects",
       {{{"name", "Centre"}, {"position", {200, 200, 0}}},
        {{"name", "Stick"},
         {"position", {200, 200, 0}},
         {"scripts",
          {{{"class", "Joystick"}, {"fields", {{"ipos", "/Centre"}, {"axesToUse", axes}}}}}}}}}};
  WorldOptions options = quietOptions();
  options.screen = screen;
  return worldWithScene(scene.dump(), options);
}

PointerEvent at(float x, float y) {
  PointerEvent event;
  event.position = {x, y};
  return event;
}

::testing::AssertionResult Near(Vec2 actual, Vec2 expected, float tolerance = 1e-5f) {
  if (std::fabs(actual.x - expected.x) <= tolerance &&
      std::fabs(actual.y - expected.y) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not ("
                                       << expected.x << ", " << expected.y << ")";
}

// The field reads 100 until a frame runs, then follows height / 6.18: 1080 gives 174.757 and 618
// gives 100. The resize shows that the radius is worked out again later, not just at the start.
TEST(JoystickTest, RadiusFollowsTheScreenHeightFromTheFirstFrame) {
  auto world = stickWorld();
  auto* stick = world->find("Stick").script<Joystick>();
  EXPECT_FLOAT_EQ(stick->MovementRange, 100);
  world->runFrame();
  EXPECT_NEAR(stick->MovementRange, 174.757f, 1e-3f);
  EXPECT_FLOAT_EQ(stick->sizex, 1920);
  EXPECT_FLOAT_EQ(stick->sizey, 1080);
  world->screen().height = 618;
  world->runFrame();
  EXPECT_NEAR(stick->MovementRange, 100, 1e-4f);
}

// The offset from the centre is cut to whole pixels towards zero, clamped to the radius and
// divided by it, with the sign of x flipped. A pointer 10.7 pixels left counts as -10, where
// rounding down would give -11. Cutting comes before clamping, since a clamped knob may rest on a
// fraction such as 374.757.
TEST(JoystickTest, DragDeflectsTheStickInWholePixelsWithinItsRadius) {
  struct Case {
    const char* what;
    int axes;
    Vec2 pointer;
    Vec2 posit;
    Vec2 knob;
  };
  // The clamp works on length, not per axis: an offset of (200, 200) is 282.8 long and is pulled
  // back to 174.757 × 0.7071 = 123.57 on each axis.
  const float diagonal = kRange1080 * std::sqrt(0.5f);
  const Case cases[] = {
      {"far to the right: full and negative",
       Joystick::Both,
       {500, 200},
       {-1, 0},
       {200 + kRange1080, 200}},
      {"up: positive", Joystick::Both, {200, 300}, {0, 100 / kRange1080}, {200, 300}},
      {"10.7 pixels right count as 10",
       Joystick::Both,
       {210.7f, 200},
       {-10 / kRange1080, 0},
       {210, 200}},
      {"10.7 pixels left count as 10",
       Joystick::Both,
       {189.3f, 200},
       {10 / kRange1080, 0},
       {190, 200}},
      {"far up and right: length 1",
       Joystick::Both,
       {400, 400},
       {-std::sqrt(0.5f), std::sqrt(0.5f)},
       {200 + diagonal, 200 + diagonal}},
      {"vertical only ignores sideways movement",
       Joystick::OnlyVertical,
       {300, 250},
       {0, 50 / kRange1080},
       {200, 250}},
      {"horizontal only ignores vertical movement",
       Joystick::OnlyHorizontal,
       {300, 250},
       {-100 / kRange1080, 0},
       {300, 200}},
      {"vertical only, far sideways: nothing",
       Joystick::OnlyVertical,
       {900, 200},
       {0, 0},
       {200, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto world = stickWorld(c.axes);
    world->runFrame();
    SceneObject stick = world->find("Stick");
    world->pointerDrag(stick, at(c.pointer.x, c.pointer.y));
    EXPECT_TRUE(Near(Joystick::posit, c.posit));
    auto* script = stick.script<Joystick>();
    EXPECT_TRUE(Near({script->posx, script->posy}, c.posit));
    const Vec3 knob = stick.pose().position();
    EXPECT_TRUE(Near({knob.x, knob.y}, c.knob, 1e-3f));
    EXPECT_LE(
        std::sqrt(Joystick::posit.x * Joystick::posit.x + Joystick::posit.y * Joystick::posit.y),
        1 + 1e-6f);
  }
}

// The drag offset of (60, -60) is 84.9 pixels long and stays unclamped, so both parts equal -60 /
// 174.757 = -0.343. A press alone must leave that value untouched, however far away the finger
// lands.
TEST(JoystickTest, ReleaseAndCentreBringTheKnobBackAndPressingChangesNothing) {
  auto world = stickWorld();
  world->runFrame();
  SceneObject stick = world->find("Stick");
  auto* script = stick.script<Joystick>();

  world->pointerDrag(stick, at(260, 140));
  const Vec2 deflected = Joystick::posit;
  ASSERT_TRUE(Near(deflected, {-60 / kRange1080, -60 / kRange1080}));
  world->pointerDown(stick, at(900, 900));
  EXPECT_EQ(Joystick::posit, deflected);

  // The deflection stays while nothing happens, also when the screen changes size.
  world->screen().height = 540;
  // Half the height halves the radius to 87.38, but the stored deflection is not worked out again;
  // -60 / 87.38 would be -0.687.
  world->runFrames(3);
  EXPECT_EQ(Joystick::posit, deflected);

  world->pointerUp(stick, at(260, 140));
  EXPECT_EQ(Joystick::posit, Vec2{});
  EXPECT_EQ(script->posx, 0);
  EXPECT_EQ(stick.pose().position(), (Vec3{200, 200, 0}));

  // A second drag gives center() something to undo; without the nonzero check, the zero after it
  // would prove nothing.
  world->pointerDrag(stick, at(100, 200));
  ASSERT_NE(Joystick::posit, Vec2{});
  script->center();
  EXPECT_EQ(Joystick::posit, Vec2{});
  EXPECT_EQ(stick.pose().position(), (Vec3{200, 200, 0}));
}

// The frame between the move and the drag carries the marker's new place into the stick. From 600
// the pointer is 50 pixels away; from the old centre it would be 450 and clamp to full deflection.
TEST(JoystickTest, CentreFollowsAMovedMarkerFromTheNextFrame) {
  auto world = stickWorld();
  world->runFrame();
  world->find("Centre").pose().setPosition({600, 300, 0});
  world->runFrame();
  SceneObject stick = world->find("Stick");
  world->pointerDrag(stick, at(650, 300));
  EXPECT_TRUE(Near(Joystick::posit, {-50 / kRange1080, 0}));
  EXPECT_EQ(stick.pose().position(), (Vec3{650, 300, 0}));
}

// Each stick keeps its own posx, but both write the same posit. Left's -30 / range stays in its
// field after Right has replaced the shared value, and releasing Left zeroes posit even though
// Right was not released.
TEST(JoystickTest, SticksShareOneDeflectionAndTheLastToPublishWins) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "Centre", "position": [200, 200, 0]},
    {"name": "Left", "scripts": [{"class": "Joystick", "fields": {"ipos": "/Centre"}}]},
    {"name": "Right", "scripts": [{"class": "Joystick", "fields": {"ipos": "/Centre"}}]}]})");
  world->runFrame();
  const float range = 720 / 6.18f;
  world->pointerDrag(world->find("Left"), at(230, 200));
  world->pointerDrag(world->find("Right"), at(200, 240));
  EXPECT_TRUE(Near(Joystick::posit, {0, 40 / range}));
  EXPECT_TRUE(Near({world->find("Left").script<Joystick>()->posx, 0}, {-30 / range, 0}));
  world->pointerUp(world->find("Left"), at(0, 0));
  EXPECT_EQ(Joystick::posit, Vec2{});
}

// A height of zero makes the radius zero, and 0 / 0 would be NaN, which compares unequal to
// everything and so fails these checks. The release is tried too because it also publishes a
// deflection.
TEST(JoystickTest, AScreenWithoutHeightGivesACentredStickRatherThanNaN) {
  auto world = stickWorld(Joystick::Both, {1920, 0});
  world->runFrame();
  SceneObject stick = world->find("Stick");
  world->pointerDrag(stick, at(400, 300));
  EXPECT_EQ(Joystick::posit, Vec2{});
  EXPECT_EQ(stick.pose().position(), (Vec3{200, 200, 0}));
  world->pointerUp(stick, at(400, 300));
  EXPECT_EQ(Joystick::posit, Vec2{});
}

// A ring anchored to the bottom-right corner of the screen, 200 pixels in from each edge, with
// the knob in its middle: both laid out by their UiRects, as the window draws them.
constexpr const char* kLaidOutStick = R"({"objects": [
  {"name": "Ring", "image": {},
   "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-200, 200],
            "sizeDelta": [300, 300]},
   "children": [
     {"name": "Knob", "image": {}, "button": {}, "rect": {"sizeDelta": [80, 80]},
      "scripts": [{"class": "Joystick", "fields": {"ipos": "/Ring"}}]}]}]})";

TEST(JoystickTest, LaidOutKnobMovesItsRectangleWithTheFingerAroundTheLaidOutCentre) {
  WorldOptions options = quietOptions();
  options.screen = {1920, 1080};
  auto world = worldWithScene(kLaidOutStick, options);
  world->runFrame();
  SceneObject knob = world->findByPath("/Ring/Knob");
  auto* stick = knob.script<Joystick>();
  // The ring's anchor is the corner (1920, 0); adding (-200, 200) gives the centre in screen
  // pixels.
  EXPECT_EQ(stick->startPos, (Vec3{1720, 200, 0}));

  world->pointerDrag(knob, at(1770, 230));
  EXPECT_TRUE(Near(Joystick::posit, {-50 / kRange1080, 30 / kRange1080}));
  EXPECT_TRUE(Near(knob.rect()->anchoredPosition, {50, 30}, 1e-3f));
  world->pointerDrag(knob, at(1720, 1000));  // clamped to the radius
  EXPECT_TRUE(Near(knob.rect()->anchoredPosition, {0, kRange1080}, 1e-3f));
  world->pointerUp(knob, at(1720, 1000));
  EXPECT_TRUE(Near(knob.rect()->anchoredPosition, {0, 0}, 1e-3f));

  // A narrower screen moves the ring's corner, and the stick's centre with it.
  world->screen().width = 1280;
  // 1280 - 200 = 1080. The radius depends on the height, so the divisor below stays the same.
  world->runFrame();
  EXPECT_EQ(stick->startPos, (Vec3{1080, 200, 0}));
  world->pointerDrag(knob, at(1100, 200));
  EXPECT_TRUE(Near(Joystick::posit, {-20 / kRange1080, 0}));
  EXPECT_TRUE(Near(knob.rect()->anchoredPosition, {20, 0}, 1e-3f));
}

TEST(JoystickTest, DisablingRemovesOnlyTheVirtualAxesOfTheDirectionsInUse) {
  struct Case {
    int axes;
    bool horizontalLeft;
    bool verticalLeft;
  };
  const Case cases[] = {{Joystick::Both, false, false},
                        {Joystick::OnlyHorizontal, false, true},
                        {Joystick::OnlyVertical, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.axes);
    auto world = stickWorld(c.axes);
    world->runFrame();
    InputAxisRegistry& axes = world->virtualInput();
    // The stick creates its axes without registering them.
    EXPECT_FALSE(axes.hasAxis("Horizontal"));
    EXPECT_FALSE(axes.hasAxis("Vertical"));
    // The test registers them itself so that their removal can be seen; Throttle belongs to
    // neither direction of the stick and must survive.
    for (const char* name : {"Horizontal", "Vertical", "Throttle"}) axes.registerAxis(name);
    world->find("Stick").script<Joystick>()->setEnabled(false);
    EXPECT_EQ(axes.hasAxis("Horizontal"), c.horizontalLeft);
    EXPECT_EQ(axes.hasAxis("Vertical"), c.verticalLeft);
    EXPECT_TRUE(axes.hasAxis("Throttle"));
  }
}

// The first world ends with the stick deflected and fly set, and no release tidies up. The second
// runs no frame before the checks, so the values must be clear once the world is built, not after
// a script's first update.
TEST(JoystickTest, SharedFlagsStartClearInEveryNewGame) {
  {
    auto world = stickWorld();
    world->runFrame();
    world->pointerDrag(world->find("Stick"), at(500, 500));
    Joystick::fly = true;
  }
  auto world = stickWorld();
  EXPECT_EQ(Joystick::posit, Vec2{});
  EXPECT_FALSE(Joystick::fly);
}

}  // namespace
}  // namespace jr::test
