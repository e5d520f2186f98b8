// The unit meshes a Drawable's shape is drawn with. Each fills the box from -0.5 to 0.5 on
// every axis, so that a shape scaled by its size has that size: a sphere of diameter 1, a
// cylinder and a capsule of diameter 1 standing along y (the capsule's caps are round at a
// height of twice its width), a plane in x and z facing up, a quad in x and y facing -z.
#pragma once

#include <vector>

#include "core/Drawable.h"
#include "core/Vec.h"

namespace jr {

struct TriangleMesh {
  std::vector<Vec3> positions;  // three per triangle
  std::vector<Vec3> normals;    // one per position
  int vertexCount() const { return static_cast<int>(positions.size()); }
};

class ShapeMeshes {
 public:
  ShapeMeshes();
  /// The mesh of a shape; empty for MeshShape::None and MeshShape::Trail (drawn as a strip).
  const TriangleMesh& of(MeshShape shape) const;

 private:
  TriangleMesh meshes_[8];
};

}  // namespace jr
