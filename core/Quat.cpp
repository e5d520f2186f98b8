// Rotation arithmetic: construction from Euler angles, axes and directions, reading Euler
// angles back, and interpolation. Work that loses precision near singular cases runs in double.
#include "core/Quat.h"

#include <algorithm>
#include <cmath>

#include "core/MathHelpers.h"

namespace jr {
namespace {

/// An angle in degrees wrapped into [0, 360).
float wrapDegrees(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360.0;
  float f = static_cast<float>(d);
  return (f >= 360.0f || f == 0.0f) ? 0.0f : f;  // also turns -0 into 0
}

/// The rotation whose columns are the images of the x, y and z axes.
Quat fromBasis(Vec3 right, Vec3 up, Vec3 forward) {
  double m00 = right.x, m10 = right.y, m20 = right.z;
  double m01 = up.x, m11 = up.y, m21 = up.z;
  double m02 = forward.x, m12 = forward.y, m22 = forward.z;
  double trace = m00 + m11 + m22;
  double x, y, z, w;
  if (trace > 0) {
    double s = std::sqrt(trace + 1.0) * 2.0;
    w = s / 4, x = (m21 - m12) / s, y = (m02 - m20) / s, z = (m10 - m01) / s;
  } else if (m00 > m11 && m00 > m22) {
    double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
    w = (m21 - m12) / s, x = s / 4, y = (m01 + m10) / s, z = (m02 + m20) / s;
  } else if (m11 > m22) {
    double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
    w = (m02 - m20) / s, x = (m01 + m10) / s, y = s / 4, z = (m12 + m21) / s;
  } else {
    double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    w = (m10 - m01) / s, x = (m02 + m20) / s, y = (m12 + m21) / s, z = s / 4;
  }
  return Quat(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z),
              static_cast<float>(w))
      .normalized();
}

/// An axis perpendicular to `dir` (a unit vector), as close to world up as possible, so that
/// a half turn about it is a turn about the vertical whenever that is possible.
Vec3 perpendicularAxis(Vec3 dir) {
  Vec3 axis = Vec3::up() - dir * dot(Vec3::up(), dir);
  if (axis.squaredLength() < 1e-6f) axis = Vec3::right() - dir * dot(Vec3::right(), dir);
  return axis.normalized();
}

}  // namespace

Quat Quat::angleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.normalized();
  if (n.squaredLength() == 0) return identity();
  double half = degrees * kPiOf<double> / 360.0;
  float s = static_cast<float>(std::sin(half));
  return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

Quat Quat::fromEuler(Vec3 degrees) {
  return angleAxis(degrees.y, Vec3::up()) * angleAxis(degrees.x, Vec3::right()) *
         angleAxis(degrees.z, Vec3::forward());
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  if (f.squaredLength() == 0) return identity();
  Vec3 right = cross(up, f);
  // Forward along up (or no up at all) leaves the roll open: take the shortest turn instead.
  if (right.squaredLength() < 1e-12f) return fromTo(Vec3::forward(), f);
  right = right.normalized();
  return fromBasis(right, cross(f, right), f);
}

Quat Quat::fromTo(Vec3 from, Vec3 to) {
  Vec3 a = from.normalized(), b = to.normalized();
  if (a.squaredLength() == 0 || b.squaredLength() == 0) return identity();
  float d = dot(a, b);
  if (d >= 1.0f - 1e-7f) return identity();
  if (d <= -1.0f + 1e-6f) return angleAxis(180, perpendicularAxis(a));
  Vec3 c = cross(a, b);
  return Quat(c.x, c.y, c.z, 1.0f + d).normalized();
}

Vec3 Quat::euler() const {
  // Rotation matrix of q = qy * qx * qz: m12 = -sin x, m10 / m11 and m02 / m22 give z and y.
  double len = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
  if (len < 1e-12) return {};
  double qx = x / len, qy = y / len, qz = z / len, qw = w / len;
  double m12 = 2 * (qy * qz - qw * qx);
  double m10 = 2 * (qx * qy + qw * qz), m11 = 1 - 2 * (qx * qx + qz * qz);
  double m02 = 2 * (qx * qz + qw * qy), m22 = 1 - 2 * (qx * qx + qy * qy);
  double cosX = std::sqrt(m10 * m10 + m11 * m11);
  double ax = std::atan2(-m12, cosX), ay, az;
  if (cosX > 1e-6) {
    ay = std::atan2(m02, m22);
    az = std::atan2(m10, m11);
  } else {
    // Looking straight up or down, y and z turn about the same axis: put it all in y.
    double m00 = 1 - 2 * (qy * qy + qz * qz), m20 = 2 * (qx * qz - qw * qy);
    ay = std::atan2(-m20, m00);
    az = 0;
  }
  constexpr double toDeg = 180.0 / kPiOf<double>;
  return {wrapDegrees(ax * toDeg), wrapDegrees(ay * toDeg), wrapDegrees(az * toDeg)};
}

float angleBetween(Quat a, Quat b) {
  Quat d = a.normalized().inverse() * b.normalized();
  double s = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
  return static_cast<float>(2.0 * std::atan2(s, std::fabs(double(d.w))) * 180.0 / kPiOf<double>);
}

Quat nlerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quat(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
              a.w + (b.w - a.w) * t)
      .normalized();
}

Quat slerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  a = a.normalized();
  b = b.normalized();
  double d = dot(a, b);
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  if (d > 0.9995) return nlerp(a, b, t);  // nearly equal: the sines below lose precision
  double theta = std::acos(std::min(d, 1.0));
  double sinTheta = std::sin(theta);
  double wa = std::sin((1 - t) * theta) / sinTheta, wb = std::sin(t * theta) / sinTheta;
  return Quat(static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
              static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w))
      .normalized();
}

}  // namespace jr
