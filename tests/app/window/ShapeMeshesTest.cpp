// The unit meshes of the drawable shapes.
#include "app/window/ShapeMeshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "flow/MissionLevels.h"
#include "tests/support/TestSupport.h"

namespace jr {
namespace {

// Checks the triangles the window draws for each shape, first on their own and then against the
// physics. The plain shapes must fill a unit box and have unit normals that face outward, and a
// small height field is compared with points worked out by hand. The last test places the hills of
// each level in the world as they are drawn, drops rays on them and compares the two heights, with
// surfaceBelow() giving the drawn one.
struct Bounds {
  // Starts inside out, so the first point replaces both corners; a mesh without points leaves them
  // so.
  Vec3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
};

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
      // A point at the centre has no outward direction to compare with.
      if (mesh.positions[i].length() < 1e-3f) continue;
      // These shapes are convex and centred on the origin, so an outward normal never points back
      // against the vertex's own position. The small tolerance is for rounding.
      EXPECT_GE(dot(mesh.positions[i], mesh.normals[i]), -1e-4f) << static_cast<int>(shape);
    }
  }
  // Flat shapes pass through the origin, where the test above gives zero for either side, so their
  // exact facing is asked for: up for the plane, towards negative z for the quad.
  for (Vec3 n : meshes.of(MeshShape::Plane).normals) EXPECT_EQ(n, Vec3(0, 1, 0));
  for (Vec3 n : meshes.of(MeshShape::Quad).normals) EXPECT_EQ(n, Vec3(0, 0, -1));
}

TEST(ShapeMeshesTest, AHeightFieldIsItsSamplesCutAsThePhysicsCutsThem) {
  // Three columns along x, two rows along z; the middle column is raised.
  const std::vector<float> heights = {0, 2, 0, 0, 1, 0};
  // The samples run row by row, so the 2 is column 1 of row 0 and the 1 is column 1 of row 1.
  // Columns spread over x and rows over z from -0.5 to 0.5, while heights are kept as given.
  const TriangleMesh mesh = ShapeMeshes::heightField(heights, 2, 3);
  ASSERT_EQ(mesh.vertexCount(), 2 * 2 * 3);  // two quads, two triangles each
  const Bounds b = boundsOf(mesh);
  EXPECT_EQ(b.low, Vec3(-0.5f, 0, -0.5f));
  EXPECT_EQ(b.high, Vec3(0.5f, 2, 0.5f));
  // The first quad is cut from (column 1, row 0) to (column 0, row 1), as Bullet cuts it.
  EXPECT_EQ(mesh.positions[0], Vec3(-0.5f, 0, -0.5f));
  EXPECT_EQ(mesh.positions[1], Vec3(-0.5f, 0, 0.5f));
  EXPECT_EQ(mesh.positions[2], Vec3(0, 2, -0.5f));
  for (int i = 0; i < mesh.vertexCount(); i += 3) {
    // The winding decides the facing. For the first triangle the edges (0, 0, 1) and (0.5, 2, 0)
    // give (-2, 0.5, 0), whose y is above zero.
    const Vec3 n =
        cross(mesh.positions[i + 1] - mesh.positions[i], mesh.positions[i + 2] - mesh.positions[i]);
    EXPECT_GT(n.y, 0) << "triangle " << i / 3 << " faces up";
  }
  for (Vec3 n : mesh.normals) EXPECT_NEAR(n.length(), 1, 1e-4f);
  EXPECT_EQ(ShapeMeshes::heightField({1, 2, 3}, 1, 3).vertexCount(), 0) << "one row is no field";
}

/// The height of `mesh` (already in world space) straight below `from`, if it lies over it.
std::optional<float> surfaceBelow(const std::vector<Vec3>& mesh, Vec3 from) {
  for (size_t i = 0; i + 2 < mesh.size(); i += 3) {
    const Vec3 a = mesh[i], b = mesh[i + 1], c = mesh[i + 2];
    // Barycentric coordinates of (x, z) in the triangle's shadow on the ground.
    const float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
    // d is twice the signed area of the shadow; a triangle standing upright has none, and dividing
    // by it would give no usable weights.
    if (std::fabs(d) < 1e-9f) continue;
    const float u = ((b.z - c.z) * (from.x - c.x) + (c.x - b.x) * (from.z - c.z)) / d;
    const float v = ((c.z - a.z) * (from.x - c.x) + (a.x - c.x) * (from.z - c.z)) / d;
    // The slack keeps a point on an edge shared by two triangles from being missed by both.
    if (u < -1e-5f || v < -1e-5f || u + v > 1 + 1e-5f) continue;
    return u * a.y + v * b.y + (1 - u - v) * c.y;
  }
  return std::nullopt;
}

TEST(ShapeMeshesTest, EveryLevelsHillsAreDrawnWhereTheyCollide) {
  ShapeMeshes meshes;
  int hills = 0;
  for (int level = 1; level <= kMissionLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    auto world = test::worldAtGameScene(std::to_string(level));
    world->runFrame();
    struct Hill {
      SceneObject object;
      Vec3 size;
      std::vector<Vec3> drawn;  // the mesh in the world
    };
    std::vector<Hill> found;
    // Hills are numbered from 0 without gaps: the first missing number ends the search, and a hill
    // after a gap would go unchecked.
    for (int k = 0;; ++k) {
      SceneObject hill = world->find("Hill" + std::to_string(k));
      if (!hill) break;
      Drawable drawable = hill.drawable();
      ASSERT_TRUE(drawable && drawable->shape == MeshShape::HeightField) << hill.path();
      Pose pose = hill.pose();
      // The size takes in the object's world scale; each point is then scaled, turned and moved,
      // in that order.
      Hill h{hill, scaled(drawable->size, pose.lossyScale()), {}};
      for (Vec3 p : meshes.of(*drawable.operator->()).positions)
        h.drawn.push_back(pose.position() + pose.rotation() * scaled(p, h.size));
      found.push_back(std::move(h));
    }
    hills += static_cast<int>(found.size());
    // What is drawn highest at a point: the ground, or a hill (hills may overlap).
    auto drawnTop = [&](Vec3 above) {
      // The ground counts as height 0 where no hill lies. The highest hill wins, as a ray from
      // above meets that one first.
      float top = 0;
      for (const Hill& h : found)
        if (std::optional<float> y = surfaceBelow(h.drawn, above)) top = std::max(top, *y);
      return top;
    };
    const RayQuery down{{}, {0, -1, 0}, 1000, layerBit(world->layerFromName("Road")), false};
    for (const Hill& h : found) {
      Pose pose = h.object.pose();
      // A grid of probes over the hill, off its sample points and edges.
      for (float u = -0.47f; u < 0.5f; u += 0.0613f)
        for (float v = -0.47f; v < 0.5f; v += 0.0571f) {
          RayQuery probe = down;
          // The offset is turned with the hill, so the probes stay over it whatever its rotation.
          // With a size of 20 along x, u = -0.47 lies 9.4 from the middle. The ray starts 500 up
          // and is 1000 long, so it reaches well below the hill's position.
          probe.origin = pose.position() + pose.rotation() * Vec3{u * h.size.x, 500, v * h.size.z};
          RayHit hit;
          ASSERT_TRUE(world->raycast(probe, hit)) << h.object.path();
          EXPECT_NEAR(drawnTop(probe.origin), hit.point.y, 0.02f)
              << h.object.path() << " at " << u << ", " << v;
        }
    }
  }
  // Without this, levels in which no hill was found by name would pass with nothing compared.
  EXPECT_GT(hills, 40);
}

}  // namespace
}  // namespace jr
