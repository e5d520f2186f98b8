// The turning maths a waypoint mover runs every frame, in floats and without inverse or
// forward trigonometry: the look rotation with world up and spherical interpolation between
// unit rotations. Each agrees with core's Quat::lookRotation and slerp to float rounding.
#pragma once

#include <array>
#include <cmath>

#include "core/Quat.h"
#include "core/Vec.h"

namespace jr::turn {

/// The rotation whose forward is `towards` and whose up is as close to world up as possible.
/// Built as a turn about world up followed by a tilt about the right axis, each from its
/// half-way vector, so that the two square roots of the lengths run side by side.
inline Quat lookWithWorldUp(Vec3 towards) {
  const float horizontal2 = towards.x * towards.x + towards.z * towards.z;
  const float length2 = horizontal2 + towards.y * towards.y;
  // Straight up or down (or no direction) leaves the heading open: the general form decides.
  if (!(horizontal2 > 1e-12f * length2)) return Quat::lookRotation(towards, Vec3::up());
  const float h = std::sqrt(horizontal2), l = std::sqrt(length2);
  // The heading turn is (0, yawS, 0, yawC) up to its length; facing away from +z, the other
  // form of the same half-way vector keeps its precision.
  float yawS = towards.x, yawC = h + towards.z;
  if (towards.z < 0) {
    yawS = std::copysign(h - towards.z, towards.x);
    yawC = std::abs(towards.x);
  }
  const float tiltS = -towards.y, tiltC = l + h;  // the tilt is (tiltS, 0, 0, tiltC)
  const float inv = 1 / std::sqrt((yawS * yawS + yawC * yawC) * (tiltS * tiltS + tiltC * tiltC));
  return {yawC * tiltS * inv, yawS * tiltC * inv, -yawS * tiltS * inv, yawC * tiltC * inv};
}

/// The forward (+z) axis of the unit rotation `q`.
inline Vec3 forwardOf(Quat q) {
  return {2 * (q.x * q.z + q.w * q.y), 2 * (q.y * q.z - q.w * q.x),
          1 - 2 * (q.x * q.x + q.y * q.y)};
}

/// Whether unit `a` and `b` are one rotation to within float rounding of their components (q
/// and −q are the same rotation); a difference of `tolerance` in each is about that angle in
/// radians.
inline bool sameRotation(Quat a, Quat b, float tolerance = 1e-6f) {
  if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
         std::abs(a.z - b.z) <= tolerance && std::abs(a.w - b.w) <= tolerance;
}

namespace detail {

inline constexpr int kMostTerms = 22;

/// 1 / (i·(2i + 1)) for i = 0 … kMostTerms (entry 0 unused).
inline constexpr auto kTermScale = [] {
  std::array<float, kMostTerms + 1> scale{};
  for (int i = 1; i <= kMostTerms; ++i) scale[i] = 1.0f / float(i * (2 * i + 1));
  return scale;
}();

/// sin(s·θ) / sin(θ) for s in [0, 1] and x = 1 − cos θ in [0, 1], by its power series in x:
/// s·Σ cᵢ·xⁱ with c₀ = 1 and cᵢ = cᵢ₋₁·(i² − s²) / (i·(2i + 1)), summed from the innermost
/// term. `Terms` terms reach float precision for x up to a bound the caller picks.
template <int Terms>
inline float sineRatio(float s, float x) {
  static_assert(Terms >= 1 && Terms <= kMostTerms);
  const float s2 = s * s;
  float r = 1;
  // Only the last multiply and add of each step wait for the step before.
  for (int i = Terms; i >= 1; --i) r = 1 + (x * ((float(i * i) - s2) * kTermScale[i])) * r;
  return s * r;
}

template <int Terms>
inline void sineRatios(float t, float x, float& wa, float& wb) {
  wa = sineRatio<Terms>(1 - t, x);
  wb = sineRatio<Terms>(t, x);
}

}  // namespace detail

/// Spherical interpolation from unit `a` to unit `b` along the shorter arc, t in [0, 1]. The
/// result is unit to float rounding.
inline Quat slerpUnit(Quat a, Quat b, float t) {
  float d = dot(a, b);
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  const float x = 1 - (d < 1 ? d : 1);  // 1 − cos of the half angle, in [0, 1]
  float wa, wb;
  // Fewer terms for nearer rotations: each term is about x / 2 of the one before.
  if (x <= 1.0f / 16)  // within 41 degrees
    detail::sineRatios<4>(t, x, wa, wb);
  else if (x <= 0.25f)  // within 83 degrees
    detail::sineRatios<7>(t, x, wa, wb);
  else
    detail::sineRatios<detail::kMostTerms>(t, x, wa, wb);
  return {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
}

}  // namespace jr::turn
