// Rotations as unit quaternions, with Euler angles in degrees applied z first, then x, then y.
// Normalising and rotating a vector are inline: scripts call them many times a step.
#pragma once

#include <cmath>

#include "core/Vec.h"

namespace jr {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quat identity() { return {}; }

  /// Rotation about z by e.z, then about x by e.x, then about y by e.y (degrees).
  static Quat fromEuler(Vec3 degrees);
  static Quat fromEuler(float x, float y, float z) { return fromEuler(Vec3{x, y, z}); }
  /// Rotation of `degrees` about `axis` (normalised here).
  static Quat angleAxis(float degrees, Vec3 axis);
  /// Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
  static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
  /// Shortest rotation that turns direction `from` into direction `to`.
  static Quat fromTo(Vec3 from, Vec3 to);

  /// Euler angles in degrees, each in [0, 360), in the order of fromEuler.
  Vec3 euler() const;
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const {
    double len = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (len < 1e-12) return identity();
    return {static_cast<float>(x / len), static_cast<float>(y / len), static_cast<float>(z / len),
            static_cast<float>(w / len)};
  }
  Vec3 rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
  }

  constexpr Quat operator*(Quat q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  Vec3 operator*(Vec3 v) const { return rotate(v); }
  constexpr bool operator==(const Quat&) const = default;
};

constexpr float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
/// Angle in degrees between two rotations.
float angleBetween(Quat a, Quat b);
/// Spherical interpolation, t clamped to [0, 1], along the shorter arc.
Quat slerp(Quat a, Quat b, float t);
/// Normalised linear interpolation, t clamped to [0, 1], along the shorter arc.
Quat nlerp(Quat a, Quat b, float t);

}  // namespace jr
