// Placing retained elements on the screen and finding the one a press reaches.
#include "app/window/UiLayout.h"

#include <gtest/gtest.h>

#include "engine/world/EngineWorld.h"
#include "tests/support/TestSupport.h"
#include "tests/app/window/WindowFixtures.h"

namespace jr {
namespace {

// Follows a retained element from its settings to a press: placeInParent turns anchors, pivot and
// offset into a rectangle, UiLayout::build lists the world's active elements with the index of
// their parent, and hitTest picks the one a press reaches. Rectangles count from the bottom-left
// corner with y upward. The lists are in drawing order, so a later node lies on top of an earlier
// one.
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
  // For the top-right case, the anchor (1280, 720) plus the offset -10 gives (1270, 710), and a
  // pivot of (1, 1) takes off the full size, leaving (1070, 610). For the stretched case, the
  // anchors span 1280 and the size adds -40, so the width is 1240; half of that left of the middle
  // at 640 is 20.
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
  // The anchors sit at the parent's bottom-left corner, so its position is added, 100 + 10 and 200
  // + 5, and its size plays no part.
  EXPECT_EQ(placeInParent(child, {100, 200, 300, 100}), (ScreenRect{110, 205, 20, 20}));
}

// The parent is an index into the same list, or -1 for a node without one.
UiNode node(ScreenRect rect, int parent, bool graphic, bool clickable) {
  UiNode n;
  n.rect = rect;
  n.parent = parent;
  n.graphic = graphic;
  n.clickable = clickable;
  return n;
}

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
  // At (25, 25) the label is on top but takes no clicks, so its parent, node 1, gets the press. At
  // (250, 20) node 4 is on top and neither it nor the panel above it in the tree takes clicks, so
  // the press ends there although node 3 lies beneath.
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
  test::registerWindowProbes();
  // Canvas and Group have no rect, Hidden is inactive and Loose is an image without a rect, so
  // three of the seven objects should become nodes.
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
  // The checks below index the list, so a wrong count has to stop the test here.
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_EQ(nodes[0].object.name(), "Panel");
  EXPECT_EQ(nodes[0].rect, (ScreenRect{0, 0, 640, 480}));
  EXPECT_EQ(nodes[1].object.name(), "Go");
  EXPECT_EQ(nodes[1].parent, 0);  // through the rect-less group
  EXPECT_EQ(nodes[1].rect, (ScreenRect{10, 10, 80, 40}));
  // Go carries a ClickProbe, while Panel has only its image.
  EXPECT_TRUE(nodes[1].clickable);
  EXPECT_FALSE(nodes[0].clickable);
  EXPECT_EQ(nodes[2].object.name(), "Caption");
  // Anchored and pivoted at the top-right corner, it starts at 640 - 100 and 480 - 20.
  EXPECT_EQ(nodes[2].rect, (ScreenRect{540, 460, 100, 20}));
  // The point lies in both Panel and Go, and Go is drawn later. At (300, 300) there is only Panel,
  // which takes no clicks, so the result is an empty object.
  EXPECT_EQ(layout.hitTest({20, 20}).name(), "Go");
  EXPECT_FALSE(layout.hitTest({300, 300}));
}

}  // namespace
}  // namespace jr
