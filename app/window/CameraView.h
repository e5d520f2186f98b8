// A camera's view of the world: where it stands, where it looks, its lens. The world is
// left-handed (x right, y up, z forward); OpenGL looks down its -z, so the view turns z over.
#pragma once

#include "app/window/Mat4.h"
#include "core/Quat.h"
#include "core/RayQuery.h"
#include "core/Vec.h"

namespace jr {

class DrawList;

struct CameraView {
  Vec3 position;
  Quat rotation;
  float fieldOfView = 60;  // degrees, vertical
  float nearPlane = 0.3f, farPlane = 1000;

  /// What a scene without an enabled camera is seen through: from behind and above the
  /// origin, looking along +z.
  static CameraView fallback();
  /// The listed camera drawn last, on top (the highest depth, the latest listed among equals),
  /// or the fallback: the one a pointer picks through.
  static CameraView drawnLast(const DrawList& list);

  Mat4 view() const;
  Mat4 projection(Vec2 screenSize) const;
  /// Where a world point lands on a screen of `screenSize` (pixels, origin bottom-left);
  /// z is the depth in [-1, 1] for points between the planes.
  Vec3 toScreen(Vec3 world, Vec2 screenSize) const;
  /// The ray from the camera through a screen point (pixels, origin bottom-left).
  RayQuery rayThrough(Vec2 screenPoint, Vec2 screenSize) const;
};

}  // namespace jr
