// Retained UI layout and hit test.
#include "app/window/UiLayout.h"

#include "core/Core.h"
#include "engine/world/EngineWorld.h"
#include "engine/world/ObjectRecord.h"

namespace jr {

// Flattens the tree of interface elements into a list of screen rectangles and answers pointer
// hits from it. build() starts at the parentless objects, and visit() descends depth first,
// placing each element in the nearest rectangle above it. A parent therefore comes before its
// children in the list, and later nodes count as lying on top. hitTest() relies on that order, and
// on the parent indices, which hold only for the list they were built with.
ScreenRect placeInParent(const UiRectState& rect, ScreenRect parent) {
  const Vec2 parentSize{parent.width, parent.height};
  // The anchors span a box in the parent; the pivot sits at the anchored position within it.
  const Vec2 anchorLow{parent.x + rect.anchorMin.x * parent.width,
                       parent.y + rect.anchorMin.y * parent.height};
  const Vec2 anchorHigh{parent.x + rect.anchorMax.x * parent.width,
                        parent.y + rect.anchorMax.y * parent.height};
  // In an 800 by 600 parent at the origin, anchors both at 0.5 collapse the box to (400, 300)
  // whatever the pivot; anchors 0 and 1 with pivot 0.5 give the same point.
  const Vec2 pivotPoint{anchorLow.x + rect.pivot.x * (anchorHigh.x - anchorLow.x),
                        anchorLow.y + rect.pivot.y * (anchorHigh.y - anchorLow.y)};
  ScreenRect local = rect.rect(parentSize);
  return {pivotPoint.x + rect.anchoredPosition.x + local.x,
          pivotPoint.y + rect.anchoredPosition.y + local.y, local.width, local.height};
}

bool takesClicks(SceneObject object) {
  const ObjectRecord* record = liveRecord(object.ref());
  if (!record) return false;
  if (record->button) return true;
  // The record's own list: SceneObject::scripts() would build a new one every frame.
  for (const auto& slot : record->scripts)
    if (slot->script && slot->script->scriptClass().onPointerReleased) return true;
  return false;
}

void UiLayout::build(const EngineWorld& world, Vec2 screenSize) {
  build(world.allObjects(), screenSize);
}

void UiLayout::build(const std::vector<SceneObject>& objects, Vec2 screenSize) {
  nodes_.clear();
  const ScreenRect screen{0, 0, screenSize.x, screenSize.y};
  // Children are reached through their parents; starting from them as well would list them twice.
  for (SceneObject object : objects)
    if (!object.parent()) visit(object, -1, screen);
}

void UiLayout::visit(SceneObject object, int parent, ScreenRect parentRect) {
  // Returning here leaves out the whole subtree, not just this object.
  if (!object.activeInHierarchy()) return;
  if (UiRect rect = object.rect()) {
    UiNode node;
    node.object = object;
    node.rect = placeInParent(*rect.state(), parentRect);
    node.parent = parent;
    UiImage image = object.image();
    UiText text = object.text();
    node.graphic = (image && image->enabled) || (text && text->enabled);
    node.clickable = takesClicks(object);
    // The index is taken before the push, so it is the new node's own. An object without a UiRect
    // skips this block, and its children inherit the parent and rectangle from further up.
    parent = static_cast<int>(nodes_.size());
    parentRect = node.rect;
    nodes_.push_back(node);
  }
  for (int i = 0; i < object.childCount(); ++i) visit(object.child(i), parent, parentRect);
}

int UiLayout::hitTest(const std::vector<UiNode>& nodes, Vec2 point) {
  for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
    if (!nodes[i].graphic || !nodes[i].rect.contains(point)) continue;
    // Parent indices are smaller than the child's, so the climb ends. If nothing on the way is
    // clickable the press is lost: graphics underneath are not tried.
    for (int at = i; at >= 0; at = nodes[at].parent)
      if (nodes[at].clickable) return at;
    return -1;
  }
  return -1;
}

SceneObject UiLayout::hitTest(Vec2 point) const {
  int at = hitTest(nodes_, point);
  return at < 0 ? SceneObject{} : nodes_[at].object;
}

}  // namespace jr
