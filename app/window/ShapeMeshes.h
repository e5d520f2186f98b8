// The unit meshes a Drawable's shape is drawn with. Each fills the box from -0.5 to 0.5 on
// every axis, so that a shape scaled by its size has that size: a sphere of diameter 1, a
// cylinder and a capsule of diameter 1 standing along y (the capsule's caps are round at a
// height of twice its width), a plane in x and z facing up, a quad in x and y facing -z.
// A height field's mesh is its own: x and z across the unit box, y the samples themselves,
// split into triangles as the physics splits the same grid, so the drawn hill is the solid one.
#pragma once

#include <unordered_map>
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
  /// The mesh a drawable is drawn with: its shape's, or for a height field one built from its
  /// samples (kept while they stay the same).
  const TriangleMesh& of(const DrawableState& drawable);

  /// The surface of a grid of `rows` × `columns` samples (row by row along z), in the unit
  /// box across x and z; each quad is cut along the diagonal from (column + 1, row) to
  /// (column, row + 1).
  static TriangleMesh heightField(const std::vector<float>& heights, int rows, int columns);

 private:
  struct HeightFieldMesh {
    std::vector<float> heights;
    int columns = 0;
    TriangleMesh mesh;
  };

  TriangleMesh meshes_[9];
  std::unordered_map<const DrawableState*, HeightFieldMesh> fields_;
};

}  // namespace jr
