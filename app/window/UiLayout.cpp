// Retained UI layout and hit test.
#include "app/window/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "core/Core.h"

namespace jr {

namespace {

/// The rectangle with its width and height made positive.
ScreenRect normalised(ScreenRect r) {
  // The origin moves to the other edge: x 10 with width -4 becomes x 6 with width 4.
  if (r.width < 0) r = {r.x + r.width, r.y, -r.width, r.height};
  if (r.height < 0) r = {r.x, r.y + r.height, r.width, -r.height};
  return r;
}

bool shows(const UiNode& node, Vec2 point) {
  return node.rect.contains(point) && (!node.clipped || node.clip.contains(point));
}

}  // namespace

ScreenRect placeInParent(const UiRectState& rect, ScreenRect parent, float scale) {
  // The anchors span a box in the parent; the pivot sits at the anchored position within it.
  const Vec2 anchorLow{parent.x + rect.anchorMin.x * parent.width,
                       parent.y + rect.anchorMin.y * parent.height};
  const Vec2 anchorHigh{parent.x + rect.anchorMax.x * parent.width,
                        parent.y + rect.anchorMax.y * parent.height};
  // With both anchors at the middle of an 800 by 600 parent, the box shrinks to the point (400,
  // 300). A 100 by 40 element with a centred pivot and no offset then lands at (350, 280).
  const Vec2 pivotPoint{anchorLow.x + rect.pivot.x * (anchorHigh.x - anchorLow.x),
                        anchorLow.y + rect.pivot.y * (anchorHigh.y - anchorLow.y)};
  // Only sizeDelta is in canvas pixels and needs the scale; the anchor box comes from the parent,
  // already in screen pixels. Between spread anchors sizeDelta is added to the span, so -20 makes
  // the element 20 canvas pixels narrower than its box.
  const Vec2 size{anchorHigh.x - anchorLow.x + rect.sizeDelta.x * scale,
                  anchorHigh.y - anchorLow.y + rect.sizeDelta.y * scale};
  return {pivotPoint.x + rect.anchoredPosition.x * scale - rect.pivot.x * size.x,
          pivotPoint.y + rect.anchoredPosition.y * scale - rect.pivot.y * size.y, size.x, size.y};
}

ScreenRect intersection(ScreenRect a, ScreenRect b) {
  a = normalised(a);
  b = normalised(b);
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width);
  const float y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that do not meet give a negative span, which is held at zero.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

int UiLayout::fontPixels(const UiTextState& text, float scale) {
  // Rounds to the nearest pixel, so size 14 at scale 1.25 (17.5) gives 18, and never falls below
  // 1.
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)));
}

int UiLayout::wrapWidth(const UiNode& node) {
  float width = std::fabs(node.rect.width);
  if (node.scrollArea >= 0) width -= scrollBarWidth(node.scale);
  // At least 1, because a wrap width of 0 would mean no wrapping at all.
  return std::max(1, static_cast<int>(width));
}

void UiLayout::build(const EngineWorld& world, Vec2 screenSize) {
  scratch_.fill(world);
  build(scratch_, screenSize);
}

void UiLayout::build(const std::vector<SceneObject>& objects, Vec2 screenSize) {
  scratch_.fill(objects);
  build(scratch_, screenSize);
}

void UiLayout::build(const DrawList& list, Vec2 screenSize) {
  // Three passes in a fixed order: place every element, find where each subtree ends, then scroll.
  // Scrolling needs the subtree ends and all descendants' unscrolled rectangles.
  nodes_.clear();
  ends_.clear();
  const ScreenRect screen{0, 0, screenSize.x, screenSize.y};
  // Parents come before their children, so each element's parent is placed already.
  for (const DrawElement& element : list.elements) {
    UiNode node;
    node.object = element.object;
    node.parent = element.parent;
    const UiNode* parent = element.parent < 0 ? nullptr : &nodes_[element.parent];
    const ScreenRect area = parent ? parent->rect : screen;
    const float parentScale = parent ? parent->scale : 1;
    // An element without a rectangle of its own fills its parent's, or the screen.
    node.rect = element.rect ? placeInParent(*element.rect, area, parentScale) : area;
    // A canvas's scale reaches its children and its own font size, but not its own rectangle,
    // which was placed with the parent's scale just above.
    node.scale = element.canvas ? element.canvas->scaleFor(screenSize) : parentScale;
    if (parent && parent->clipped) {
      node.clipped = true;
      node.clip = parent->clip;
    }
    node.graphic = element.image || element.text || element.textField;
    node.clickable = element.clickable;
    nodes_.push_back(node);
  }
  ends_.resize(nodes_.size());
  for (size_t i = 0; i < nodes_.size(); ++i) ends_[i] = static_cast<int>(i) + 1;
  // Going backwards, a child's end is final before it is passed to its parent. In a chain 0, 1, 2
  // the ends start as 1, 2, 3 and all become 3.
  for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i)
    if (nodes_[i].parent >= 0)
      ends_[nodes_[i].parent] = std::max(ends_[nodes_[i].parent], ends_[i]);
  // Outer areas first: moving an area moves the inner ones with their content.
  for (size_t i = 0; i < nodes_.size(); ++i)
    if (list.elements[i].scroll) scrollContent(list, static_cast<int>(i));
}

void UiLayout::scrollContent(const DrawList& list, int at) {
  UiNode& area = nodes_[at];
  // Has to be set before wrapWidth(area) is asked below, which leaves room for the bar only when
  // this index is set.
  area.scrollArea = at;
  const ScreenRect box = normalised(area.rect);
  const float top = box.y + box.height;
  float content = 0;
  if (const UiTextState* text = list.elements[at].text; text && metrics_)
    content = static_cast<float>(
        metrics_->linesHeight(text->text, fontPixels(*text, area.scale), wrapWidth(area)));
  // Content reaches from the area's top down to the lowest descendant's foot. With the top at 500
  // and a foot at 100 it is 400 high, so a box 300 high can scroll by 100.
  for (int d = at + 1; d < ends_[at]; ++d) {
    const ScreenRect r = normalised(nodes_[d].rect);
    content = std::max(content, top - r.y);
  }
  area.contentHeight = content;
  area.scrollRange = std::max(0.0f, content - box.height);
  // The stored offset is in canvas pixels and may lie outside the range; the clamp affects the
  // layout only, not the stored value.
  area.scrolled = std::clamp(list.elements[at].scroll->offset * area.scale, 0.0f, area.scrollRange);
  const ScreenRect clip = area.clipped ? intersection(area.clip, box) : box;
  for (int d = at + 1; d < ends_[at]; ++d) {
    UiNode& inner = nodes_[d];
    // Y points up, so scrolling down raises the content. The clip stays put: it belongs to the
    // areas around the content, not to the content itself.
    inner.rect.y += area.scrolled;
    inner.clip = inner.clipped ? intersection(inner.clip, clip) : clip;
    inner.clipped = true;
  }
}

int UiLayout::hitTest(const std::vector<UiNode>& nodes, Vec2 point) {
  // Later nodes are drawn on top, so the search runs from the back of the list.
  for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
    if (!nodes[i].graphic || !shows(nodes[i], point)) continue;
    for (int at = i; at >= 0; at = nodes[at].parent)
      if (nodes[at].clickable) return at;
    // The topmost graphic stops the press even when nothing above it in the tree is clickable;
    // elements drawn beneath it are not tried.
    return -1;
  }
  return -1;
}

SceneObject UiLayout::hitTest(Vec2 point) const {
  int at = hitTest(nodes_, point);
  return at < 0 ? SceneObject{} : nodes_[at].object;
}

int UiLayout::scrollAreaAt(Vec2 point) const {
  // Children follow their parents in the list, so going backwards meets an inner area before the
  // one around it.
  for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i)
    if (nodes_[i].scrollArea >= 0 && shows(nodes_[i], point)) return i;
  return -1;
}

int UiLayout::find(const SceneObject& object) const {
  for (size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].object == object) return static_cast<int>(i);
  return -1;
}

}  // namespace jr
