// Scrolling the retained interface's scroll areas: the mouse wheel over one, a drag that
// begins on one, and the arrow, page, Home and End keys for the one under the pointer or the
// one pressed last.
#pragma once

#include "app/window/UiLayout.h"

namespace jr {

enum class ScrollKey { LineUp, LineDown, PageUp, PageDown, Home, End };

class UiScrolling {
 public:
  /// Points are screen pixels, origin bottom-left, on the layout drawn last.
  /// `notches` up (positive) shows what lies above. The wheel turns under the pointer where
  /// it was last seen moving, else at `point`.
  bool wheel(const UiLayout& layout, Vec2 point, float notches);
  /// A press on an area starts a drag and gives it the keys; a press elsewhere takes them.
  void press(const UiLayout& layout, Vec2 point);
  void move(const UiLayout& layout, Vec2 point);
  void release();
  /// True when the key scrolled an area, so that it is not also a driving key.
  bool key(const UiLayout& layout, ScrollKey key);

  SceneObject focused() const { return focused_; }

 private:
  /// Moves the area's content up by `pixels` (screen), kept within its range.
  static void scrollBy(const UiNode& area, float pixels);

  SceneObject focused_, dragged_;
  Vec2 pointer_{-1, -1}, dragFrom_;
};

}  // namespace jr
