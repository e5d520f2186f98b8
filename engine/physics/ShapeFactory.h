// Bullet shapes for collider components, built at the collider object's world scale.
#pragma once

#include <string>

#include <btBulletDynamicsCommon.h>

namespace jr {

struct ColliderRuntime;

class ShapeFactory {
 public:
  /// Builds runtime.shape (and the mesh data it points into) for `scale`; sets volume and
  /// bakedScale. False with `error` set when the data cannot make a shape.
  static bool build(ColliderRuntime& runtime, const btVector3& scale, std::string& error);
  /// Where the shape sits in the collider object's frame (its centre, scaled).
  static btTransform placementInObject(const ColliderRuntime& runtime);
  /// True for shapes that only a static collider may have (mesh, plane, height field).
  static bool isStaticOnly(const ColliderRuntime& runtime);
};

}  // namespace jr
