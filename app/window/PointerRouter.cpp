// Routing the mouse to touches, GUI clicks and pointer events.
#include "app/window/PointerRouter.h"

#include "core/Core.h"
#include "engine/world/EngineWorld.h"

namespace jr {

namespace {

// Turns one pointer's press, move and release into a touch, a queued click for the immediate GUI
// and pointer events for a scene object. The press fixes the target, and drags and the release go
// to it even after the pointer has left it; without a held press, neither target nor GUI hears of
// a move or release. GUI points count y from the top, so on a screen 600 high y = 100 becomes 500.
Vec2 guiPointOf(Vec2 point, Vec2 screenSize) { return {point.x, screenSize.y - point.y}; }

}  // namespace

SceneObject PointerRouter::targetAt(EngineWorld& world, const PointerScene& scene, Vec2 point) {
  const Vec2 guiPoint = guiPointOf(point, scene.screenSize);
  for (const GuiCommand& c : world.gui().lastPass())
    if (c.kind == GuiCommandKind::Button && c.rect.contains(guiPoint)) return {};
  if (SceneObject element = scene.layout.hitTest(point)) return element;
  RayHit hit;
  if (!world.raycast(scene.camera.rayThrough(point, scene.screenSize), hit)) return {};
  // Only the nearest hit counts: if neither it nor a parent takes clicks, colliders behind it are
  // not tried.
  for (SceneObject at(hit.object); at; at = at.parent())
    if (takesClicks(at)) return at;
  return {};
}

PointerEvent PointerRouter::eventAt(Vec2 point) const {
  PointerEvent event;
  event.pointerId = pointerId_;
  event.position = point;
  event.delta = point - lastPosition_;
  event.pressPosition = pressPosition_;
  return event;
}

void PointerRouter::press(EngineWorld& world, const PointerScene& scene, Vec2 point) {
  pressOn(world, targetAt(world, scene, point), point);
}

void PointerRouter::pressOn(EngineWorld& world, SceneObject target, Vec2 point) {
  touch_.press(point);
  // Set before eventAt(), so the down event carries a zero delta.
  pressPosition_ = lastPosition_ = point;
  target_ = target;
  if (target_) world.pointerDown(target_, eventAt(point));
}

void PointerRouter::move(EngineWorld& world, Vec2 point) {
  touch_.move(point);
  if (!touch_.held()) return;
  if (target_) world.pointerDrag(target_, eventAt(point));
  // Updated after the drag event, whose delta is measured from the previous point.
  lastPosition_ = point;
}

SceneObject PointerRouter::release(EngineWorld& world, const PointerScene& scene, Vec2 point) {
  if (!touch_.held()) return {};
  return releaseOver(world, scene, target_ ? targetAt(world, scene, point) : SceneObject{}, point);
}

SceneObject PointerRouter::releaseOver(EngineWorld& world, const PointerScene& scene,
                                       SceneObject over, Vec2 point) {
  if (!touch_.held()) return {};
  touch_.release(point);
  world.gui().queueClick(guiPointOf(point, scene.screenSize));
  SceneObject target = target_;
  // Cleared before the world is called, so pressed() is already empty if a handler asks.
  target_ = {};
  lastPosition_ = point;
  if (!target) return {};
  if (over == target) {
    world.click(target);
    return target;
  }
  world.pointerUp(target, eventAt(point));
  return {};
}

std::optional<Touch> PointerRouter::nextTouch() {
  std::optional<Touch> touch = touch_.nextFrame();
  if (touch) touch->fingerId = pointerId_;
  return touch;
}

void PointerRouter::applyTouch(EngineWorld& world) {
  if (std::optional<Touch> touch = nextTouch()) {
    world.input().setTouches({*touch});
    touchShown_ = true;
  } else if (touchShown_) {
    // Written once, when the touch ends; later idle frames leave the input alone.
    world.input().setTouches({});
    touchShown_ = false;
  }
}

}  // namespace jr
