// The mouse, held as a finger: the touch the scripts read, clicks for the immediate GUI, and
// a press and release on a retained element or a collider that takes clicks.
#pragma once

#include "app/window/CameraView.h"
#include "app/window/MouseTouch.h"
#include "app/window/UiLayout.h"

namespace jr {

class EngineWorld;

/// What the pointer sees at a point: the layout drawn last and the camera drawn on top.
struct PointerScene {
  const UiLayout& layout;
  const CameraView& camera;
  Vec2 screenSize;  // pixels
};

class PointerRouter {
 public:
  /// `pointerId` names this pointer in its events and touches: 0 for the mouse, one per
  /// finger where a screen takes several.
  explicit PointerRouter(int pointerId = 0) : pointerId_(pointerId) {}

  /// Points are in screen pixels with the origin bottom-left.
  void press(EngineWorld& world, const PointerScene& scene, Vec2 point);
  /// As press(), aimed at `target` (or at nothing) whatever lies at the point: a replayed
  /// press keeps the element it was recorded on.
  void pressOn(EngineWorld& world, SceneObject target, Vec2 point);
  void move(EngineWorld& world, Vec2 point);
  /// Returns the object clicked, if the release clicked one.
  SceneObject release(EngineWorld& world, const PointerScene& scene, Vec2 point);
  /// As release(), with `over` taken as what lies under the point.
  SceneObject releaseOver(EngineWorld& world, const PointerScene& scene, SceneObject over,
                          Vec2 point);
  /// The touch of the next frame, into the world's input. Touches that something else set
  /// (a played timeline's) stay while the mouse shows none.
  void applyTouch(EngineWorld& world);
  /// The touch this pointer shows in the frame about to run, for a screen that gathers the
  /// touches of several pointers itself (instead of applyTouch).
  std::optional<Touch> nextTouch();

  /// What a press at `point` is aimed at: nothing when an immediate GUI button of the last
  /// pass lies there, else the retained element hit, else the nearest collider along the
  /// camera's ray whose object (or a parent of it) takes clicks.
  static SceneObject targetAt(EngineWorld& world, const PointerScene& scene, Vec2 point);

  SceneObject pressed() const { return target_; }
  bool held() const { return touch_.held(); }

 private:
  PointerEvent eventAt(Vec2 point) const;

  int pointerId_ = 0;
  MouseTouch touch_;
  SceneObject target_;
  Vec2 pressPosition_, lastPosition_;
  bool touchShown_ = false;  // the input's touches are the mouse's
};

}  // namespace jr
