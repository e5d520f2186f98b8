// The shared numeric helpers: Lerp with clamped t, clamping, inverse lerp, move-towards, sign.
#pragma once

#include <algorithm>

#include "core/Quat.h"
#include "core/Vec.h"

namespace jr {

/// Pi in the precision asked for; kPi is the float one.
template <class T>
inline constexpr T kPiOf = static_cast<T>(3.141592653589793238462643383279502884L);
inline constexpr float kPi = kPiOf<float>;

constexpr float Clamp(float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); }
constexpr int Clamp(int x, int lo, int hi) { return x < lo ? lo : (x > hi ? hi : x); }
constexpr float Clamp01(float x) { return Clamp(x, 0.0f, 1.0f); }

/// a + (b - a) * t with t clamped to [0, 1].
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * Clamp01(t); }
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
constexpr Rgba Lerp(Rgba a, Rgba b, float t) {
  float k = Clamp01(t);
  return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k,
          a.a + (b.a - a.a) * k};
}
/// Rotations interpolate spherically.
inline Quat Lerp(Quat a, Quat b, float t) { return slerp(a, b, t); }

/// a + (b - a) * t without clamping t.
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

/// Where `value` lies between a and b, clamped to [0, 1]; 0 when a equals b.
constexpr float InverseLerp(float a, float b, float value) {
  return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}

/// Moves `current` towards `target` by at most `maxDelta`, never past it.
constexpr float MoveTowards(float current, float target, float maxDelta) {
  if (target - current <= maxDelta && current - target <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);

/// 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float x) { return x >= 0 ? 1.0f : -1.0f; }

/// The smallest difference between two angles in degrees, in [-180, 180].
float DeltaAngle(float current, float target);

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

}  // namespace jr
