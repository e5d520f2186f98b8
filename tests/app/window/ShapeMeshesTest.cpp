// The unit meshes of the drawable shapes.
#include "app/window/ShapeMeshes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace jr {
namespace {

// Checks the meshes of the drawable shapes vertex by vertex: they must reach exactly from -0.5 to
// 0.5 on the axes they fill, consist of whole triangles and have unit normals that point outward.
// boundsOf folds the positions into a Bounds, whose corners start inside out so that the first
// vertex replaces both.
struct Bounds {
  Vec3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
};

// An empty mesh gives back the inside-out start values, so the caller makes sure there are
// vertices first.
Bounds boundsOf(const TriangleMesh& mesh) {
  Bounds b;
  for (Vec3 p : mesh.positions) {
    b.low = {std::min(b.low.x, p.x), std::min(b.low.y, p.y), std::min(b.low.z, p.z)};
    b.high = {std::max(b.high.x, p.x), std::max(b.high.y, p.y), std::max(b.high.z, p.z)};
  }
  return b;
}

TEST(ShapeMeshesTest, EveryShapeFillsTheUnitBoxSoThatItsSizeIsItsExtent) {
  const ShapeMeshes meshes;
  struct Case {
    MeshShape shape;
    Vec3 half;  // half extents the mesh reaches
  };
  // Plane is flat in y and Quad in z, hence their zero half extents.
  const Case cases[] = {
      {MeshShape::Box, {0.5f, 0.5f, 0.5f}},      {MeshShape::Sphere, {0.5f, 0.5f, 0.5f}},
      {MeshShape::Cylinder, {0.5f, 0.5f, 0.5f}}, {MeshShape::Capsule, {0.5f, 0.5f, 0.5f}},
      {MeshShape::Plane, {0.5f, 0, 0.5f}},       {MeshShape::Quad, {0.5f, 0.5f, 0}}};
  for (const Case& c : cases) {
    const TriangleMesh& mesh = meshes.of(c.shape);
    ASSERT_GT(mesh.vertexCount(), 0);
    EXPECT_EQ(mesh.vertexCount() % 3, 0);
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    const Bounds b = boundsOf(mesh);
    // Reaching 0.5 on both sides makes scaling by the size give the extent: a size of 2 spans -1
    // to 1.
    EXPECT_NEAR(b.high.x, c.half.x, 1e-3f) << static_cast<int>(c.shape);
    EXPECT_NEAR(b.high.y, c.half.y, 1e-3f) << static_cast<int>(c.shape);
    EXPECT_NEAR(b.high.z, c.half.z, 1e-3f) << static_cast<int>(c.shape);
    EXPECT_NEAR(b.low.x, -c.half.x, 1e-3f) << static_cast<int>(c.shape);
    EXPECT_NEAR(b.low.y, -c.half.y, 1e-3f) << static_cast<int>(c.shape);
    EXPECT_NEAR(b.low.z, -c.half.z, 1e-3f) << static_cast<int>(c.shape);
    for (Vec3 n : mesh.normals) EXPECT_NEAR(n.length(), 1, 1e-3f);
  }
  EXPECT_EQ(meshes.of(MeshShape::None).vertexCount(), 0);
}

TEST(ShapeMeshesTest, NormalsPointOutward) {
  const ShapeMeshes meshes;
  for (MeshShape shape :
       {MeshShape::Box, MeshShape::Sphere, MeshShape::Cylinder, MeshShape::Capsule}) {
    const TriangleMesh& mesh = meshes.of(shape);
    for (int i = 0; i < mesh.vertexCount(); ++i) {
      // A vertex at the origin has no outward direction to compare with.
      if (mesh.positions[i].length() < 1e-3f) continue;
      // The shapes are centred on the origin, so a position is also the direction outward. A box
      // corner (0.5, 0.5, 0.5) with the normal (0, 1, 0) gives 0.5; the small negative bound
      // allows for rounding.
      EXPECT_GE(dot(mesh.positions[i], mesh.normals[i]), -1e-4f) << static_cast<int>(shape);
    }
  }
  // A flat shape through the origin has no inside, so the exact side it faces is checked instead.
  for (Vec3 n : meshes.of(MeshShape::Plane).normals) EXPECT_EQ(n, Vec3(0, 1, 0));
  for (Vec3 n : meshes.of(MeshShape::Quad).normals) EXPECT_EQ(n, Vec3(0, 0, -1));
}

}  // namespace
}  // namespace jr
