// Building the unit meshes.
#include "app/window/ShapeMeshes.h"

#include <cmath>
#include <iterator>

#include "core/MathHelpers.h"

namespace jr {

namespace {

// Builds triangle lists, with one normal per vertex, for the basic shapes and for height fields.
// The basic shapes fit a box of side 1 about the origin, so the caller's scale sizes them; they
// are made once in the constructor and then only looked up. Height fields are built on demand and
// cached per drawable, and rebuilt when their samples change. Round shapes share revolve() for
// their sides, flat ones share flatQuad(), and everything but the height field ends in triangle(),
// which keeps positions and normals the same length.
constexpr int kSegments = 24;  // around an axis
constexpr int kRings = 12;     // from pole to pole

void triangle(TriangleMesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 na, Vec3 nb, Vec3 nc) {
  mesh.positions.insert(mesh.positions.end(), {a, b, c});
  mesh.normals.insert(mesh.normals.end(), {na, nb, nc});
}

void flatQuad(TriangleMesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
  triangle(mesh, a, b, c, normal, normal, normal);
  triangle(mesh, a, c, d, normal, normal, normal);
}

TriangleMesh box() {
  TriangleMesh mesh;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      // Maps the face's own (u, v) onto the two axes after `axis`, wrapping round: for axis 2 (z),
      // u runs along x and v along y. Both sides use the same corner order, so the winding does
      // not tell which way a face looks; the explicit normal does.
      auto corner = [&](float u, float v) {
        float c[3];
        c[axis] = 0.5f * side;
        c[(axis + 1) % 3] = u;
        c[(axis + 2) % 3] = v;
        return Vec3{c[0], c[1], c[2]};
      };
      float n[3] = {0, 0, 0};
      n[axis] = side;
      flatQuad(mesh, corner(-0.5f, -0.5f), corner(0.5f, -0.5f), corner(0.5f, 0.5f),
               corner(-0.5f, 0.5f), {n[0], n[1], n[2]});
    }
  return mesh;
}

/// A body of revolution about y: `profile(t)` gives (radius, height) for t from 0 (bottom)
/// to 1 (top), and `slope(t)` the normal's (outward, up) direction there.
template <class Profile, class Slope>
void revolve(TriangleMesh& mesh, int steps, Profile profile, Slope slope) {
  for (int i = 0; i < steps; ++i) {
    // Neighbouring bands compute their shared edge from the same t, so they meet without a gap.
    // Each band adds 2 * kSegments triangles: a sphere of 12 bands has 12 * 24 * 2 = 576.
    const float t0 = static_cast<float>(i) / steps, t1 = static_cast<float>(i + 1) / steps;
    const Vec2 p0 = profile(t0), p1 = profile(t1), s0 = slope(t0), s1 = slope(t1);
    for (int k = 0; k < kSegments; ++k) {
      const float a0 = 2 * kPi * k / kSegments, a1 = 2 * kPi * (k + 1) / kSegments;
      auto point = [](Vec2 p, float a) { return Vec3{p.x * std::cos(a), p.y, p.x * std::sin(a)}; };
      // Normalized here, so a slope only has to give the right direction, not unit length.
      auto normal = [](Vec2 s, float a) {
        return Vec3{s.x * std::cos(a), s.y, s.x * std::sin(a)}.normalized();
      };
      const Vec3 a = point(p0, a0), b = point(p0, a1), c = point(p1, a1), d = point(p1, a0);
      const Vec3 na = normal(s0, a0), nb = normal(s0, a1), nc = normal(s1, a1), nd = normal(s1, a0);
      triangle(mesh, a, b, c, na, nb, nc);
      triangle(mesh, a, c, d, na, nc, nd);
    }
  }
}

// Closes an end of radius 0.5 at height `y`; `facing` is 1 or -1 and sets only the normal, not the
// order of the corners.
void disc(TriangleMesh& mesh, float y, float facing) {
  const Vec3 n{0, facing, 0};
  for (int k = 0; k < kSegments; ++k) {
    const float a0 = 2 * kPi * k / kSegments, a1 = 2 * kPi * (k + 1) / kSegments;
    triangle(mesh, {0, y, 0}, {0.5f * std::cos(a0), y, 0.5f * std::sin(a0)},
             {0.5f * std::cos(a1), y, 0.5f * std::sin(a1)}, n, n, n);
  }
}

TriangleMesh sphere() {
  TriangleMesh mesh;
  auto profile = [](float t) {
    // Runs from -pi/2 at the bottom pole to pi/2 at the top, so the radius is 0 at both ends and
    // 0.5 at t = 0.5.
    const float polar = kPi * (t - 0.5f);
    return Vec2{0.5f * std::cos(polar), 0.5f * std::sin(polar)};
  };
  // On a sphere about the origin the normal points along the position; doubling the radius of 0.5
  // makes it unit length.
  revolve(mesh, kRings, profile, [&](float t) { return profile(t) * 2.0f; });
  return mesh;
}

TriangleMesh cylinder() {
  TriangleMesh mesh;
  // The side is straight, so one band is enough. The discs bring their own vertices with vertical
  // normals, which keeps the rims sharp instead of shading them into the side.
  revolve(
      mesh, 1,
      [](float t) {
        return Vec2{0.5f, t - 0.5f};
      },
      [](float) {
        return Vec2{1, 0};
      });
  disc(mesh, 0.5f, 1);
  disc(mesh, -0.5f, -1);
  return mesh;
}

TriangleMesh capsule() {
  TriangleMesh mesh;
  // In the unit box the caps are half as high as they are wide; scaled to twice the height
  // (the usual capsule) they are round.
  auto cap = [&](float from, float to, float centre) {
    auto profile = [=](float t) {
      const float polar = from + (to - from) * t;
      return Vec2{0.5f * std::cos(polar), centre + 0.25f * std::sin(polar)};
    };
    auto slope = [=](float t) {
      const float polar = from + (to - from) * t;
      // The normal of an ellipse with half axes 0.5 and 0.25 goes as (cos / 0.5, sin / 0.25),
      // which is (cos, 2 sin) up to length. Using the position's direction instead would shade the
      // scaled caps wrongly.
      return Vec2{std::cos(polar), 2 * std::sin(polar)};
    };
    revolve(mesh, kRings / 2, profile, slope);
  };
  // From bottom to top: this cap covers y from -0.5 to -0.25, the straight side -0.25 to 0.25 and
  // the last cap 0.25 to 0.5. The normals are horizontal at both seams, so no crease shows.
  cap(-kPi / 2, 0, -0.25f);
  revolve(
      mesh, 1,
      [](float t) {
        return Vec2{0.5f, t * 0.5f - 0.25f};
      },
      [](float) {
        return Vec2{1, 0};
      });
  cap(0, kPi / 2, 0.25f);
  return mesh;
}

TriangleMesh plane() {
  TriangleMesh mesh;
  flatQuad(mesh, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0});
  return mesh;
}

TriangleMesh quad() {
  TriangleMesh mesh;
  flatQuad(mesh, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0},
           {0, 0, -1});
  return mesh;
}

}  // namespace

// The enum's value is the index, so lookups by shape must stay within the array. Height fields get
// no entry here, because their mesh depends on the drawable.
ShapeMeshes::ShapeMeshes() {
  meshes_[static_cast<int>(MeshShape::Box)] = box();
  meshes_[static_cast<int>(MeshShape::Sphere)] = sphere();
  meshes_[static_cast<int>(MeshShape::Cylinder)] = cylinder();
  meshes_[static_cast<int>(MeshShape::Capsule)] = capsule();
  meshes_[static_cast<int>(MeshShape::Plane)] = plane();
  meshes_[static_cast<int>(MeshShape::Quad)] = quad();
}

const TriangleMesh& ShapeMeshes::of(MeshShape shape) const {
  return meshes_[static_cast<int>(shape)];
}

const TriangleMesh& ShapeMeshes::of(const DrawableState& drawable) {
  if (drawable.shape != MeshShape::HeightField) return of(drawable.shape);
  // Scenes come and go; the meshes of drawables long gone are not worth keeping.
  constexpr size_t kMostFields = 256;
  // Clearing happens only when a new drawable arrives with more than 256 fields held, so one
  // already cached never triggers it. It drops every field, and with them any mesh reference
  // handed out earlier.
  if (fields_.size() > kMostFields && !fields_.contains(&drawable)) fields_.clear();
  HeightFieldMesh& field = fields_[&drawable];
  // The key is only an address, which may come to hold other samples, so the contents are compared
  // on each call. A new entry whose samples differ from its empty state is built here too.
  if (field.heights != drawable.heights || field.columns != drawable.heightColumns) {
    field.heights = drawable.heights;
    field.columns = drawable.heightColumns;
    field.mesh = heightField(drawable.heights, drawable.heightRows, drawable.heightColumns);
  }
  return field.mesh;
}

TriangleMesh ShapeMeshes::heightField(const std::vector<float>& heights, int rows, int columns) {
  TriangleMesh mesh;
  // Fewer than two samples along a side would divide by zero in point(), and a wrong count would
  // read outside `heights`; either gives an empty mesh. Rows and columns span -0.5 to 0.5, so
  // three columns lie at -0.5, 0 and 0.5, while heights are used as they are.
  if (rows < 2 || columns < 2 || heights.size() != static_cast<size_t>(rows) * columns) return mesh;
  auto point = [&](int column, int row) {
    return Vec3{static_cast<float>(column) / (columns - 1) - 0.5f,
                heights[static_cast<size_t>(row) * columns + column],
                static_cast<float>(row) / (rows - 1) - 0.5f};
  };
  // Smooth shading: each sample's normal is the sum of its triangles' (area-weighted) normals.
  std::vector<Vec3> sums(heights.size(), Vec3::zero());
  auto at = [&](int column, int row) -> Vec3& {
    return sums[static_cast<size_t>(row) * columns + column];
  };
  struct Corner {
    int column, row;
  };
  // Corners are kept as grid indices until the end, because a sample's normal is complete only
  // after all the cells around it have been added. A grid of 3 by 3 samples has 4 cells and so 24
  // corners.
  std::vector<Corner> corners;
  corners.reserve(static_cast<size_t>(rows - 1) * (columns - 1) * 6);
  for (int row = 0; row + 1 < rows; ++row)
    for (int column = 0; column + 1 < columns; ++column) {
      // Both triangles are ordered so that the cross product points up: on flat ground the first
      // has edges along +z and +x, giving +y.
      const Corner quad[6] = {{column, row},     {column, row + 1}, {column + 1, row},
                              {column + 1, row}, {column, row + 1}, {column + 1, row + 1}};
      for (int t = 0; t < 6; t += 3) {
        const Vec3 a = point(quad[t].column, quad[t].row);
        const Vec3 b = point(quad[t + 1].column, quad[t + 1].row);
        const Vec3 c = point(quad[t + 2].column, quad[t + 2].row);
        const Vec3 n = cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) at(quad[t + k].column, quad[t + k].row) += n;
      }
      corners.insert(corners.end(), std::begin(quad), std::end(quad));
    }
  for (const Corner& c : corners) {
    mesh.positions.push_back(point(c.column, c.row));
    mesh.normals.push_back(at(c.column, c.row).normalized());
  }
  return mesh;
}

}  // namespace jr
