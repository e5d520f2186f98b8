// Where the retained user interface sits on the screen: every active element with a UiRect
// placed in its parent's rectangle (the screen for the outermost), in drawing order, and the
// hit test that finds which element a pointer press belongs to.
#pragma once

#include <vector>

#include "core/SceneObject.h"
#include "core/UiElements.h"
#include "engine/draw/DrawList.h"

namespace jr {

class EngineWorld;

/// The element's rectangle on screen (pixels, origin bottom-left) inside `parent`.
ScreenRect placeInParent(const UiRectState& rect, ScreenRect parent);

struct UiNode {
  SceneObject object;
  ScreenRect rect;         // on screen, pixels, origin bottom-left
  int parent = -1;         // index of the nearest element above it, -1 for none
  bool graphic = false;    // shows an enabled image or text, so it catches the pointer
  bool clickable = false;  // has a UiButton or a script that takes pointer releases
};

class UiLayout {
 public:
  /// Lays out the listed elements for a screen of `screenSize` pixels.
  void build(const DrawList& list, Vec2 screenSize);
  /// The same for the world's active elements, or for these objects'.
  void build(const EngineWorld& world, Vec2 screenSize);
  void build(const std::vector<SceneObject>& objects, Vec2 screenSize);
  const std::vector<UiNode>& nodes() const { return nodes_; }

  /// The clickable element that a press at `point` reaches, or -1: the topmost graphic under
  /// the point catches it, and it goes to that element or the nearest clickable one above it.
  static int hitTest(const std::vector<UiNode>& nodes, Vec2 point);
  SceneObject hitTest(Vec2 point) const;

 private:
  std::vector<UiNode> nodes_;
  DrawList scratch_;  // for the world's or the objects' own list
};

}  // namespace jr
