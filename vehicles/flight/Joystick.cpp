// Joystick: the flying car's on-screen thumb stick.
#include "vehicles/flight/Joystick.h"

#include <cmath>

namespace jr {

namespace {

constexpr float kRangePerScreenHeight = 1 / 6.18f;

/// The element's rectangle on screen: anchors in the rectangle of the nearest parent element,
/// or of the screen for an outermost one.
ScreenRect laidOutRect(SceneObject element, ScreenRect screen) {
  // Ancestors without a rectangle are skipped, and the recursion ends at the screen for an
  // outermost element.
  SceneObject parent = element.parent();
  while (parent && !parent.rect()) parent = parent.parent();
  const ScreenRect outer = parent ? laidOutRect(parent, screen) : screen;
  // The element must have a rectangle, as its state is read unchecked; screenPosition() and the
  // recursion test for one first.
  const UiRectState& rect = *element.rect().state();
  // Anchors are fractions of the outer rectangle: with outer.x 100 and width 400, an anchorMin.x
  // of 0.25 lands at 200.
  const Vec2 low{outer.x + rect.anchorMin.x * outer.width,
                 outer.y + rect.anchorMin.y * outer.height};
  const Vec2 high{outer.x + rect.anchorMax.x * outer.width,
                  outer.y + rect.anchorMax.y * outer.height};
  // anchoredPosition counts from this point between the anchors: low.x 200, high.x 400 and a pivot
  // of 0.5 give 300.
  const Vec2 pivotAt{low.x + rect.pivot.x * (high.x - low.x),
                     low.y + rect.pivot.y * (high.y - low.y)};
  const ScreenRect local = rect.rect({outer.width, outer.height});
  return {pivotAt.x + rect.anchoredPosition.x + local.x,
          pivotAt.y + rect.anchoredPosition.y + local.y, local.width, local.height};
}

/// Where an object sits on screen, pixels: its rectangle's pivot for an element, else its
/// world position.
Vec3 screenPosition(SceneObject object, const Screen& screen) {
  if (UiRect rect = object.rect()) {
    const ScreenRect placed = laidOutRect(
        object, {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)});
    return {placed.x + rect->pivot.x * placed.width, placed.y + rect->pivot.y * placed.height, 0};
  }
  return object.pose().position();
}

}  // namespace

void Joystick::center() {
  placeKnob(startPos);
  UpdateVirtualAxes(startPos);
}

// Right comes out negative and up positive: with a range of 100, a knob 50 right of and 30 above
// the centre publishes (-0.5, 0.3).
void Joystick::UpdateVirtualAxes(Vec3 value) {
  Vec3 delta = startPos - value;
  delta.y = -delta.y;
  // No screen (a zero height) gives no range: the stick then reads as centred, never as NaN.
  delta = MovementRange > 0 ? delta / MovementRange : Vec3{};
  // The stick keeps its own copy because StickKeys overwrites posit with the stronger of this copy
  // and the keys.
  posx = delta.x;
  posy = delta.y;
  posit = {delta.x, delta.y};
}

void Joystick::onCreate() {
  if (ipos) startPos = screenPosition(ipos.object(), world().screen());
}

void Joystick::beforeFirstFrame() {
  // Both flags are derived here, so values set in the scene do not last.
  useX = axesToUse == Both || axesToUse == OnlyHorizontal;
  useY = axesToUse == Both || axesToUse == OnlyVertical;
  if (useX) horizontalVirtualAxis = horizontalAxisName;
  if (useY) verticalVirtualAxis = verticalAxisName;
}

void Joystick::onFrame() {
  const Screen& screen = world().screen();
  if (ipos) startPos = screenPosition(ipos.object(), screen);
  sizex = static_cast<float>(screen.width);
  sizey = static_cast<float>(screen.height);
  // Recomputed each frame so that a resized screen is followed; a height of 1080 gives about 174.8
  // pixels.
  MovementRange = sizey * kRangePerScreenHeight;
}

void Joystick::onDisabled() {
  InputAxisRegistry& axes = world().virtualInput();
  if (!horizontalVirtualAxis.empty()) axes.removeAxis(horizontalVirtualAxis);
  if (!verticalVirtualAxis.empty()) axes.removeAxis(verticalVirtualAxis);
}

void Joystick::onPointerDrag(const PointerEvent& event) {
  Vec3 offset;
  // Whole pixels, cut towards zero.
  if (useX) offset.x = std::trunc(event.position.x - startPos.x);
  // A direction that is not allowed keeps an offset of 0, so the knob stays level with the centre
  // there.
  if (useY) offset.y = std::trunc(event.position.y - startPos.y);
  const float range = MovementRange > 0 ? MovementRange : 0;
  // Limits the length rather than each axis, so a diagonal cannot exceed full deflection: (120,
  // 160) with a range of 100 becomes (60, 80).
  if (offset.length() > range) offset = offset.normalized() * range;
  const Vec3 knob = startPos + offset;
  placeKnob(knob);
  UpdateVirtualAxes(knob);
}

void Joystick::onPointerUp(const PointerEvent&) { center(); }

// An element is shifted by the gap between its present and wanted place, which works because
// laidOutRect() adds anchoredPosition unscaled, in pixels.
void Joystick::placeKnob(Vec3 position) {
  SceneObject knob = object();
  if (UiRect rect = knob.rect()) {
    const Vec3 at = screenPosition(knob, world().screen());
    rect->anchoredPosition += Vec2{position.x - at.x, position.y - at.y};
  } else {
    knob.pose().setPosition(position);
  }
}

void Joystick::describe(ClassTable<Joystick>& t) {
  t.field(JR_MEMBER(isjoy))
      .staticField(JR_MEMBER(posit), Vec2{})
      .field(JR_MEMBER(posx))
      .field(JR_MEMBER(posy))
      .field(JR_MEMBER(sizex))
      .field(JR_MEMBER(sizey))
      .field(JR_MEMBER(x2))
      .field(JR_MEMBER(MovementRange))
      .field(JR_MEMBER(Car))
      .staticField(JR_MEMBER(fly), false)
      .field(JR_MEMBER(alreadyone))
      .field(JR_MEMBER(ipos))
      .field(JR_MEMBER(axesToUse))
      .field(JR_MEMBER(horizontalAxisName))
      .field(JR_MEMBER(verticalAxisName))
      .field(JR_MEMBER(startPos))
      .field(JR_MEMBER(useX))
      .field(JR_MEMBER(useY))
      .operation("center", &Joystick::center);
}

}  // namespace jr
