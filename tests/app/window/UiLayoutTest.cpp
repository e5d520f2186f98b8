// Placing retained elements on the screen and finding the one a press reaches.
#include "app/window/UiLayout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/world/EngineWorld.h"
#include "tests/app/window/WindowFixtures.h"
#include "tests/support/TestSupport.h"

namespace jr {
namespace {

// y counts up from the bottom. The size is the span between the anchors plus sizeDelta, and the
// pivot says which point of the element sits at the anchor plus its offset.
TEST(UiLayoutTest, PlacesAnElementByAnchorsPivotAndOffset) {
  const ScreenRect screen{0, 0, 1280, 720};
  struct Case {
    const char* what;
    UiRectState rect;
    ScreenRect expected;
  };
  auto rect = [](Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    UiRectState r;
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.pivot = pivot;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return r;
  };
  // Along the bottom, the anchors span 1280 pixels and sizeDelta takes off 40, leaving 1240;
  // centred on 640 that starts at x = 20. In the top-right corner the pivot is the element's own
  // top-right, so x = 1280 - 10 - 200 = 1070 and y = 720 - 10 - 100 = 610.
  const Case cases[] = {
      {"centred in the bottom-left corner",
       rect({0, 0}, {0, 0}, {0.5f, 0.5f}, {110, 110}, {140, 140}),
       {40, 40, 140, 140}},
      {"in the middle of the screen",
       rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 50}),
       {590, 335, 100, 50}},
      {"hanging from the top-right corner",
       rect({1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}),
       {1070, 610, 200, 100}},
      {"stretched along the bottom",
       rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-40, 60}),
       {20, 20, 1240, 60}},
      {"filling the screen", rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}), {0, 0, 1280, 720}},
  };
  for (const Case& c : cases) EXPECT_EQ(placeInParent(c.rect, screen), c.expected) << c.what;
}

TEST(UiLayoutTest, AChildIsPlacedInItsParentsRectangle) {
  UiRectState child;
  child.anchorMin = child.anchorMax = {0, 0};
  child.pivot = {0, 0};
  child.anchoredPosition = {10, 5};
  child.sizeDelta = {20, 20};
  // The parent's own corner is added in: 100 + 10 = 110 and 200 + 5 = 205.
  EXPECT_EQ(placeInParent(child, {100, 200, 300, 100}), (ScreenRect{110, 205, 20, 20}));
}

// `parent` is an index into the same list, -1 for none. The list is in drawing order, so a later
// node covers an earlier one.
UiNode node(ScreenRect rect, int parent, bool graphic, bool clickable) {
  UiNode n;
  n.rect = rect;
  n.parent = parent;
  n.graphic = graphic;
  n.clickable = clickable;
  return n;
}

// The last graphic in the list under the point takes the press, and the search then goes up its
// parents to the first clickable node. If there is none the answer is -1; the press never falls
// through to what lies beneath.
TEST(UiLayoutTest, APressGoesToTheTopmostGraphicOrTheButtonAboveIt) {
  const std::vector<UiNode> nodes = {
      node({0, 0, 400, 400}, -1, true, false),   // 0: a panel
      node({10, 10, 100, 50}, 0, true, true),    // 1: a button on it
      node({20, 20, 30, 20}, 1, true, false),    // 2: the button's label
      node({200, 10, 100, 50}, 0, true, true),   // 3: another button
      node({220, 10, 100, 50}, 0, true, false),  // 4: an image over part of it
      node({10, 300, 50, 50}, 0, false, true),   // 5: a button with nothing to show
  };
  struct Case {
    Vec2 point;
    int expected;
    const char* what;
  };
  // At (25, 25) the label, node 2, is on top and hands over to its parent, button 1. At (250, 20)
  // image 4 covers button 3, but its parent is the panel, so the result is -1. At (20, 310) node 5
  // is no graphic, so the press lands on the panel.
  const Case cases[] = {
      {{15, 15}, 1, "the button itself"},
      {{25, 25}, 1, "its label passes the press to it"},
      {{205, 20}, 3, "the uncovered part of the other button"},
      {{250, 20}, -1, "an image over a button keeps the press"},
      {{20, 310}, -1, "an element that shows nothing catches nothing"},
      {{300, 300}, -1, "the panel takes no clicks"},
      {{500, 500}, -1, "off every element"},
  };
  for (const Case& c : cases) EXPECT_EQ(UiLayout::hitTest(nodes, c.point), c.expected) << c.what;
}

TEST(UiLayoutTest, BuildsFromTheWorldsActiveElementsInDrawingOrder) {
  // The scene names the ClickProbe class, so it has to be registered before the scene is loaded.
  test::registerWindowProbes();
  auto world = test::worldWithScene(R"({"objects": [
    {"name": "Canvas", "children": [
      {"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       "image": {"color": [0, 0, 0, 0.5]}, "children": [
         {"name": "Group", "children": [
           {"name": "Go", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                   "anchoredPosition": [10, 10], "sizeDelta": [80, 40]},
            "image": {}, "scripts": [{"class": "ClickProbe"}]}]},
         {"name": "Hidden", "active": false, "rect": {}, "image": {}},
         {"name": "Caption", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                      "sizeDelta": [100, 20]}, "text": {"text": "hi"}}]}]},
    {"name": "Loose", "image": {}}
  ]})");
  UiLayout layout;
  layout.build(*world, {640, 480});
  const auto& nodes = layout.nodes();
  // Canvas, Group and Loose have no rect and Hidden is inactive, so none of them gets a node.
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_EQ(nodes[0].object.name(), "Panel");
  EXPECT_EQ(nodes[0].rect, (ScreenRect{0, 0, 640, 480}));
  EXPECT_EQ(nodes[1].object.name(), "Go");
  EXPECT_EQ(nodes[1].parent, 0);  // through the rect-less group
  EXPECT_EQ(nodes[1].rect, (ScreenRect{10, 10, 80, 40}));
  EXPECT_TRUE(nodes[1].clickable);
  EXPECT_FALSE(nodes[0].clickable);
  EXPECT_EQ(nodes[2].object.name(), "Caption");
  // Hangs from the panel's top-right corner: 640 - 100 = 540 and 480 - 20 = 460.
  EXPECT_EQ(nodes[2].rect, (ScreenRect{540, 460, 100, 20}));
  EXPECT_EQ(layout.hitTest({20, 20}).name(), "Go");
  // The point lies on the panel, which takes no clicks, so the object returned is an empty one
  // that tests as false.
  EXPECT_FALSE(layout.hitTest({300, 300}));
}

TEST(UiLayoutTest, ACanvasScalesByItsModeFromItsReferenceSize) {
  struct Case {
    CanvasScaleMode mode;
    float match;
    Vec2 screen;
    float scale;
  };
  // The reference is 1280 by 720. Match 0 takes the width's ratio, 1 the height's, and values
  // between blend them by powers: at 640 by 480 a match of 0.5 gives the root of 0.5 * 0.667,
  // about 0.577. Expand takes the smaller ratio, so 2560 by 1080 gives 1.5 and not 2; Shrink takes
  // the larger.
  const Case cases[] = {
      {CanvasScaleMode::MatchWidthOrHeight, 0, {1280, 720}, 1},
      {CanvasScaleMode::MatchWidthOrHeight, 0, {1920, 1080}, 1.5f},
      {CanvasScaleMode::MatchWidthOrHeight, 0, {640, 480}, 0.5f},
      {CanvasScaleMode::MatchWidthOrHeight, 1, {640, 480}, 480.0f / 720},
      {CanvasScaleMode::MatchWidthOrHeight, 0.5f, {640, 480}, std::sqrt(0.5f * 480 / 720)},
      {CanvasScaleMode::Expand, 0, {640, 480}, 0.5f},
      {CanvasScaleMode::Expand, 0, {2560, 1080}, 1.5f},
      {CanvasScaleMode::Shrink, 0, {640, 480}, 480.0f / 720},
  };
  for (const Case& c : cases) {
    UiCanvasState canvas;
    canvas.mode = c.mode;
    canvas.match = c.match;
    EXPECT_NEAR(canvas.scaleFor(c.screen), c.scale, 1e-5)
        << static_cast<int>(c.mode) << " " << c.match << " " << c.screen.x << "x" << c.screen.y;
  }
}

TEST(UiLayoutTest, AWholeCanvasKeepsItsProportionsOnEveryScreenAndItsHitTestAgrees) {
  test::registerWindowProbes();
  auto world = test::worldWithScene(R"({"objects": [
    {"name": "Canvas", "canvas": {"match": 1}, "children": [
      {"name": "Panel", "rect": {"sizeDelta": [600, 400]}, "image": {}, "children": [
        {"name": "Yes", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                 "anchoredPosition": [40, 40], "sizeDelta": [200, 80]},
         "image": {}, "text": {"text": "Yes", "fontSize": 30},
         "scripts": [{"class": "ClickProbe"}]}]}]},
    {"name": "Fixed", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                               "sizeDelta": [100, 50]}, "image": {}}]})");
  struct Case {
    Vec2 screen;
    float scale;
  };
  // With match 1 the height alone decides: 480 / 720 = 2/3, although the width has halved.
  for (const Case& c :
       {Case{{1280, 720}, 1}, Case{{1920, 1080}, 1.5f}, Case{{640, 480}, 2.0f / 3}}) {
    SCOPED_TRACE(c.screen.x);
    UiLayout layout;
    layout.build(*world, c.screen);
    const auto& nodes = layout.nodes();
    // Unlike an object with neither rect nor canvas, this Canvas gets a node of its own, so the
    // indices below start with it.
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[0].object.name(), "Canvas");
    EXPECT_EQ(nodes[0].rect, (ScreenRect{0, 0, c.screen.x, c.screen.y})) << "it fills the screen";
    // At 640 by 480 the panel is 400 wide and starts at x = 120, and Yes starts 40 * 2/3, about
    // 26.7, further in.
    const ScreenRect panel = nodes[1].rect, yes = nodes[2].rect;
    EXPECT_NEAR(panel.width, 600 * c.scale, 1e-3);
    EXPECT_NEAR(panel.height, 400 * c.scale, 1e-3);
    EXPECT_NEAR(panel.x + panel.width / 2, c.screen.x / 2, 1e-3) << "still in the middle";
    EXPECT_NEAR(yes.x - panel.x, 40 * c.scale, 1e-3);
    EXPECT_NEAR(yes.width, 200 * c.scale, 1e-3);
    EXPECT_FLOAT_EQ(nodes[2].scale, c.scale);
    // The font scales with its node and is rounded to whole pixels: 30 becomes 45 at 1.5 and 20 at
    // 2/3.
    EXPECT_EQ(UiLayout::fontPixels(*world->find("Yes").text().state(), nodes[2].scale),
              static_cast<int>(std::lround(30 * c.scale)));
    EXPECT_EQ(nodes[3].rect, (ScreenRect{0, 0, 100, 50})) << "outside a canvas: screen pixels";
    // Two pixels inside the button's far corner, then two past its right edge. The second point is
    // still on the panel, which takes no clicks. Hit areas left unscaled would fail one or the
    // other.
    EXPECT_EQ(layout.hitTest({yes.x + yes.width - 2, yes.y + yes.height - 2}).name(), "Yes");
    EXPECT_FALSE(layout.hitTest({yes.x + yes.width + 2, yes.y + 2}));
  }
}

TEST(UiLayoutTest, AScrollAreaMovesItsChildrenWithinTheirRangeAndCutsThemToIt) {
  test::registerWindowProbes();
  auto world = test::worldWithScene(R"({"objects": [
    {"name": "List", "scroll": {"offset": 150},
     "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
              "anchoredPosition": [0, 100], "sizeDelta": [200, 200]},
     "children": [
       {"name": "First", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                  "sizeDelta": [200, 100]}, "image": {},
        "scripts": [{"class": "ClickProbe"}]},
       {"name": "Last", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                 "anchoredPosition": [0, -400], "sizeDelta": [200, 100]},
        "image": {}, "scripts": [{"class": "ClickProbe"}]}]},
    {"name": "Below", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                               "sizeDelta": [200, 100]}, "image": {},
     "scripts": [{"class": "ClickProbe"}]}]})");
  UiLayout layout;
  layout.build(*world, {640, 480});
  const auto& nodes = layout.nodes();
  ASSERT_EQ(nodes.size(), 4u);
  EXPECT_EQ(nodes[0].scrollArea, 0);
  // The area's top is at 300 and the foot of Last at 300 - 400 - 100 = -200, which makes 500. The
  // area shows 200 of that, so it can scroll by 300.
  EXPECT_FLOAT_EQ(nodes[0].contentHeight, 500) << "down to the last child's foot";
  EXPECT_FLOAT_EQ(nodes[0].scrollRange, 300);
  EXPECT_FLOAT_EQ(nodes[0].scrolled, 150);
  // Unscrolled, First would fill 200 to 300, the top of the area; the offset of 150 lifts its foot
  // to 350.
  EXPECT_EQ(nodes[1].rect, (ScreenRect{0, 350, 200, 100})) << "moved up by the offset";
  EXPECT_TRUE(nodes[1].clipped);
  EXPECT_EQ(nodes[1].clip, (ScreenRect{0, 100, 200, 200}));
  EXPECT_FALSE(nodes[3].clipped) << "outside the area";
  // The point is within First's rectangle, 350 to 450 up, but above the clip, which ends at 300.
  // Hit testing has to respect the clip as well as the rectangle.
  EXPECT_FALSE(layout.hitTest({100, 400})) << "First, moved up out of the area, is cut off";
  EXPECT_EQ(layout.hitTest({100, 50}).name(), "Below");
  // Gives the index of the scroll area's node, or -1 where the point is in none.
  EXPECT_EQ(layout.scrollAreaAt({100, 150}), 0);
  EXPECT_EQ(layout.scrollAreaAt({100, 50}), -1);

  world->find("List").scroll()->offset = 1000;
  // The nodes hold the placing from the last build, so a changed offset shows only after building
  // again.
  layout.build(*world, {640, 480});
  EXPECT_FLOAT_EQ(layout.nodes()[0].scrolled, 300) << "kept within its range";
  // With the scroll held at 300, Last moves from -200 up to 100 and fills the lower half of the
  // area, 100 to 200.
  EXPECT_EQ(layout.hitTest({100, 150}).name(), "Last");
}

}  // namespace
}  // namespace jr
