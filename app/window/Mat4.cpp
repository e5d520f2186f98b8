// 4×4 matrix arithmetic.
#include "app/window/Mat4.h"

#include <cmath>

namespace jr {

// Mat4 starts as the identity, so only the last column needs writing.
Mat4 Mat4::translation(Vec3 t) {
  Mat4 r;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Mat4 Mat4::scaling(Vec3 s) {
  Mat4 r;
  r.at(0, 0) = s.x;
  r.at(1, 1) = s.y;
  r.at(2, 2) = s.z;
  return r;
}

Mat4 Mat4::rotation(Quat q) {
  Mat4 r;
  // The columns of a rotation matrix are the turned unit axes.
  const Vec3 axes[3] = {q.rotate({1, 0, 0}), q.rotate({0, 1, 0}), q.rotate({0, 0, 1})};
  for (int c = 0; c < 3; ++c) {
    r.at(0, c) = axes[c].x;
    r.at(1, c) = axes[c].y;
    r.at(2, c) = axes[c].z;
  }
  return r;
}

Mat4 Mat4::placement(Vec3 position, Quat rotation, Vec3 scale) {
  Mat4 r = Mat4::rotation(rotation);
  for (int c = 0; c < 3; ++c) {
    // Scaling column c of the rotation gives rotation × scale without a full matrix product.
    const float s = c == 0 ? scale.x : c == 1 ? scale.y : scale.z;
    for (int row = 0; row < 3; ++row) r.at(row, c) *= s;
  }
  r.at(0, 3) = position.x;
  r.at(1, 3) = position.y;
  r.at(2, 3) = position.z;
  return r;
}

// With 90 degrees, f is 1 / tan(45°) = 1. After the divide by w, a point at z = -nearPlane lands
// on depth -1 and one at z = -farPlane on 1. The planes must differ, and aspect must not be 0.
Mat4 Mat4::perspective(float fieldOfView, float aspect, float nearPlane, float farPlane) {
  Mat4 r;
  const float f = 1.0f / std::tan(fieldOfView * 0.5f * 3.14159265f / 180.0f);
  r.at(0, 0) = f / aspect;
  r.at(1, 1) = f;
  r.at(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
  r.at(2, 3) = 2 * farPlane * nearPlane / (nearPlane - farPlane);
  r.at(3, 2) = -1;
  // Clears the identity's 1, so that w is exactly -z.
  r.at(3, 3) = 0;
  return r;
}

// The right-hand matrix acts on a point first, as in translation × scale.
Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int c = 0; c < 4; ++c) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, c);
      r.at(row, c) = sum;
    }
  return r;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
  float out[4];
  for (int row = 0; row < 4; ++row)
    out[row] = at(row, 0) * p.x + at(row, 1) * p.y + at(row, 2) * p.z + at(row, 3);
  // A w of 0 is replaced by 1 to avoid dividing by zero.
  const float w = out[3] != 0 ? out[3] : 1;
  return {out[0] / w, out[1] / w, out[2] / w};
}

}  // namespace jr
