// Wheel, drag and keys on scroll areas.
#include "app/window/UiScrolling.h"

#include <algorithm>

#include "core/Core.h"

namespace jr {

// Works in screen pixels and stores the offset divided by the area's scale. An offset left beyond
// the range is pulled in first, so a move back takes effect at once. With scale 2, range 300 and
// offset 100, a move of 50 gives 250, stored as 125.
void UiScrolling::scrollBy(const UiNode& area, float pixels) {
  UiScroll scroll = area.object.scroll();
  if (!scroll || area.scale <= 0) return;
  // From the offset as it stands: several moves may come between two layouts.
  const float now = std::clamp(std::min(scroll->offset * area.scale, area.scrollRange) + pixels,
                               0.0f, area.scrollRange);
  scroll->offset = now / area.scale;
}

bool UiScrolling::wheel(const UiLayout& layout, Vec2 point, float notches) {
  // A negative x means that no pointer position is known yet.
  if (pointer_.x < 0) pointer_ = point;
  const int at = layout.scrollAreaAt(pointer_);
  if (at < 0) return false;
  const UiNode& area = layout.nodes()[at];
  // The sign flips because a turn up must lower the offset.
  scrollBy(area, -notches * area.object.scroll()->step * area.scale);
  return true;
}

void UiScrolling::press(const UiLayout& layout, Vec2 point) {
  pointer_ = dragFrom_ = point;
  const int at = layout.scrollAreaAt(point);
  dragged_ = focused_ = at < 0 ? SceneObject{} : layout.nodes()[at].object;
}

void UiScrolling::move(const UiLayout& layout, Vec2 point) {
  pointer_ = point;
  if (!dragged_) return;
  const int at = layout.find(dragged_);
  if (at >= 0) scrollBy(layout.nodes()[at], point.y - dragFrom_.y);  // the content follows
  // Advances even when the area is not in this layout, so a later move does not jump by the missed
  // distance.
  dragFrom_ = point;
}

void UiScrolling::release() { dragged_ = {}; }

bool UiScrolling::key(const UiLayout& layout, ScrollKey key) {
  int at = layout.scrollAreaAt(pointer_);
  // The area pressed last counts only when none lies under the pointer.
  if (at < 0 && focused_) at = layout.find(focused_);
  if (at < 0 || layout.nodes()[at].scrollArea < 0) return false;
  const UiNode& area = layout.nodes()[at];
  const float line = area.object.scroll()->step * area.scale;
  const float page = std::max(line, std::abs(area.rect.height) - line);
  switch (key) {
    case ScrollKey::LineUp:
      scrollBy(area, -line);
      break;
    case ScrollKey::LineDown:
      scrollBy(area, line);
      break;
    case ScrollKey::PageUp:
      scrollBy(area, -page);
      break;
    case ScrollKey::PageDown:
      scrollBy(area, page);
      break;
    case ScrollKey::Home:
      // The full range is enough from any offset, as scrollBy clamps at the ends.
      scrollBy(area, -area.scrollRange);
      break;
    case ScrollKey::End:
      scrollBy(area, area.scrollRange);
      break;
  }
  return true;
}

}  // namespace jr
