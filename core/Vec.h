// Value types of the platform: 2D and 3D vectors, colours and screen rectangles.
#pragma once

#include <cmath>

namespace jr {

struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 down() { return {0, -1, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  constexpr Vec3& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vec3&) const = default;

  float length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float squaredLength() const { return x * x + y * y + z * z; }
  /// Unit vector in the same direction; the zero vector stays zero.
  Vec3 normalized() const {
    float len = length();
    return len > 1e-9f ? *this / len : Vec3{};
  }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
/// Component-by-component product.
constexpr Vec3 scaled(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
/// Unsigned angle between two vectors in degrees, 0 when either is zero.
float angleBetween(Vec3 a, Vec3 b);

/// A colour with float channels, nominally in [0, 1].
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr bool operator==(const Rgba&) const = default;

  static constexpr Rgba white() { return {1, 1, 1, 1}; }
  static constexpr Rgba black() { return {0, 0, 0, 1}; }
  static constexpr Rgba green() { return {0, 1, 0, 1}; }
  static constexpr Rgba red() { return {1, 0, 0, 1}; }
  static constexpr Rgba blue() { return {0, 0, 1, 1}; }
  static constexpr Rgba clear() { return {0, 0, 0, 0}; }
};

/// A rectangle in pixels: x, y of its corner, width and height (either may be negative).
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const ScreenRect&) const = default;

  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  /// True when the point lies inside, whatever the sign of width and height.
  constexpr bool contains(Vec2 p) const {
    float x0 = width >= 0 ? x : x + width, x1 = width >= 0 ? x + width : x;
    float y0 = height >= 0 ? y : y + height, y1 = height >= 0 ? y + height : y;
    return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
  }
};

}  // namespace jr
