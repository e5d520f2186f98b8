// Retained UI layout and hit test.
#include "app/window/UiLayout.h"

#include "core/Core.h"

namespace jr {

ScreenRect placeInParent(const UiRectState& rect, ScreenRect parent) {
  const Vec2 parentSize{parent.width, parent.height};
  // The anchors span a box in the parent; the pivot sits at the anchored position within it.
  const Vec2 anchorLow{parent.x + rect.anchorMin.x * parent.width,
                       parent.y + rect.anchorMin.y * parent.height};
  const Vec2 anchorHigh{parent.x + rect.anchorMax.x * parent.width,
                        parent.y + rect.anchorMax.y * parent.height};
  const Vec2 pivotPoint{anchorLow.x + rect.pivot.x * (anchorHigh.x - anchorLow.x),
                        anchorLow.y + rect.pivot.y * (anchorHigh.y - anchorLow.y)};
  ScreenRect local = rect.rect(parentSize);
  return {pivotPoint.x + rect.anchoredPosition.x + local.x,
          pivotPoint.y + rect.anchoredPosition.y + local.y, local.width, local.height};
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
  nodes_.clear();
  const ScreenRect screen{0, 0, screenSize.x, screenSize.y};
  // Parents come before their children, so each element's parent is placed already.
  for (const DrawElement& element : list.elements) {
    UiNode node;
    node.object = element.object;
    node.parent = element.parent;
    node.rect =
        placeInParent(*element.rect, element.parent < 0 ? screen : nodes_[element.parent].rect);
    node.graphic = element.image || element.text || element.textField;
    node.clickable = element.clickable;
    nodes_.push_back(node);
  }
}

int UiLayout::hitTest(const std::vector<UiNode>& nodes, Vec2 point) {
  for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
    if (!nodes[i].graphic || !nodes[i].rect.contains(point)) continue;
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
