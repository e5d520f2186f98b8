// A 4×4 matrix in the column-major layout OpenGL loads, with the few constructions the
// renderer needs.
#pragma once

#include "core/Quat.h"
#include "core/Vec.h"

namespace jr {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[column * 4 + row]

  float& at(int row, int column) { return m[column * 4 + row]; }
  float at(int row, int column) const { return m[column * 4 + row]; }

  static Mat4 identity() { return {}; }
  static Mat4 translation(Vec3 t);
  static Mat4 scaling(Vec3 s);
  static Mat4 rotation(Quat q);
  /// Translation × rotation × scale: a local point scaled, turned, then moved.
  static Mat4 placement(Vec3 position, Quat rotation, Vec3 scale);
  /// OpenGL's perspective projection; `fieldOfView` is vertical, in degrees.
  static Mat4 perspective(float fieldOfView, float aspect, float nearPlane, float farPlane);

  Mat4 operator*(const Mat4& o) const;
  /// The point transformed, divided by w.
  Vec3 transformPoint(Vec3 p) const;
};

}  // namespace jr
