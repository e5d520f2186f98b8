// The turning maths a waypoint mover runs every frame, in floats and without calls to inverse or
// forward trigonometry: the look rotation with world up and spherical interpolation between
// unit rotations. Each agrees with core's Quat::lookRotation and slerp to float rounding.
// Written once over F, a float or eight lanes side by side (mission/Lanes.h), so that a mover
// gets the same bits whichever way it is worked out.
#pragma once

#include <cmath>
#include <cstddef>

#include "core/Quat.h"
#include "core/Vec.h"
#include "mission/Lanes.h"

namespace jr::turn {

using jr::select;  // beside the vector and rotation forms below

template <class F>
struct V3 {
  F x, y, z;
};
template <class F>
struct Q4 {
  F x, y, z, w;
};

JR_LANES_INLINE V3<float> of(Vec3 v) { return {v.x, v.y, v.z}; }
JR_LANES_INLINE Q4<float> of(Quat q) { return {q.x, q.y, q.z, q.w}; }
JR_LANES_INLINE Vec3 toVec3(V3<float> v) { return {v.x, v.y, v.z}; }
JR_LANES_INLINE Quat toQuat(Q4<float> q) { return {q.x, q.y, q.z, q.w}; }

template <class F>
JR_LANES_INLINE V3<F> operator-(V3<F> a, V3<F> b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
template <class F>
JR_LANES_INLINE V3<F> operator+(V3<F> a, V3<F> b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
template <class F>
JR_LANES_INLINE V3<F> operator*(V3<F> a, F s) {
  return {a.x * s, a.y * s, a.z * s};
}
template <class F>
JR_LANES_INLINE F dot(V3<F> a, V3<F> b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
template <class F>
JR_LANES_INLINE V3<F> cross(V3<F> a, V3<F> b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
template <class F>
JR_LANES_INLINE F squaredLength(V3<F> a) {
  return a.x * a.x + a.y * a.y + a.z * a.z;
}
template <class F>
JR_LANES_INLINE F dot(Q4<F> a, Q4<F> b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
template <class F, class M>
JR_LANES_INLINE V3<F> select(M when, V3<F> a, V3<F> b) {
  return {select(when, a.x, b.x), select(when, a.y, b.y), select(when, a.z, b.z)};
}
template <class F, class M>
JR_LANES_INLINE Q4<F> select(M when, Q4<F> a, Q4<F> b) {
  return {select(when, a.x, b.x), select(when, a.y, b.y), select(when, a.z, b.z),
          select(when, a.w, b.w)};
}
template <class F, class M>
JR_LANES_INLINE Q4<F> negatedWhere(M when, Q4<F> q) {
  return select(when, Q4<F>{-q.x, -q.y, -q.z, -q.w}, q);
}

/// Whether `towards` points so nearly straight up or down (or is so short) that its heading is
/// open, and the look with world up needs core's general form.
template <class F>
JR_LANES_INLINE auto headingOpen(V3<F> towards) {
  const F horizontal2 = towards.x * towards.x + towards.z * towards.z;
  return !(horizontal2 > 1e-12f * (horizontal2 + towards.y * towards.y));
}

/// The rotation whose forward is `towards` and whose up is as close to world up as possible,
/// where the heading is not open. Built as a turn about world up followed by a tilt about the
/// right axis, each from its half-way vector, so that the two square roots of the lengths run
/// side by side.
template <class F>
JR_LANES_INLINE Q4<F> lookWithWorldUpAside(V3<F> towards) {
  const F horizontal2 = towards.x * towards.x + towards.z * towards.z;
  const F length2 = horizontal2 + towards.y * towards.y;
  const F h = sqrtOf(horizontal2), l = sqrtOf(length2);
  // The heading turn is (0, yawS, 0, yawC) up to its length; facing away from +z, the other
  // form of the same half-way vector keeps its precision.
  const auto away = towards.z < 0;
  const F yawS = select(away, copysignOf(h - towards.z, towards.x), towards.x);
  const F yawC = select(away, absOf(towards.x), h + towards.z);
  const F tiltS = -towards.y, tiltC = l + h;  // the tilt is (tiltS, 0, 0, tiltC)
  const F inv = 1 / sqrtOf((yawS * yawS + yawC * yawC) * (tiltS * tiltS + tiltC * tiltC));
  return {yawC * tiltS * inv, yawS * tiltC * inv, -yawS * tiltS * inv, yawC * tiltC * inv};
}

/// The rotation whose forward is `towards` and whose up is as close to world up as possible.
JR_LANES_INLINE Quat lookWithWorldUp(Vec3 towards) {
  if (headingOpen(of(towards))) return Quat::lookRotation(towards, Vec3::up());
  return toQuat(lookWithWorldUpAside(of(towards)));
}

/// The forward (+z) axis of the unit rotation `q`.
template <class F>
JR_LANES_INLINE V3<F> forwardOf(Q4<F> q) {
  return {2 * (q.x * q.z + q.w * q.y), 2 * (q.y * q.z - q.w * q.x),
          1 - 2 * (q.x * q.x + q.y * q.y)};
}
JR_LANES_INLINE Vec3 forwardOf(Quat q) { return toVec3(forwardOf(of(q))); }

/// Whether unit `a` and `b` are one rotation to within float rounding of their components (q
/// and −q are the same rotation); a difference of `tolerance` in each is about that angle in
/// radians.
template <class F>
JR_LANES_INLINE auto sameRotation(Q4<F> a, Q4<F> b, float tolerance = 1e-6f) {
  b = negatedWhere(dot(a, b) < 0, b);
  return both(both(absOf(a.x - b.x) <= tolerance, absOf(a.y - b.y) <= tolerance),
              both(absOf(a.z - b.z) <= tolerance, absOf(a.w - b.w) <= tolerance));
}
JR_LANES_INLINE bool sameRotation(Quat a, Quat b, float tolerance = 1e-6f) {
  return sameRotation(of(a), of(b), tolerance);
}

namespace detail {

/// 1 / (i·(2i + 1)) for i = 0 … 4 (entry 0 unused).
inline constexpr float kTermScale[5] = {0, 1.0f / 3, 1.0f / 10, 1.0f / 21, 1.0f / 36};

/// sin(s·θ) / sin(θ) for s in [0, 1] and x = 1 − cos θ in [0, 1/16] (θ within 20.4 degrees),
/// by its power series in x to float precision: s·Σ cᵢ·xⁱ with c₀ = 1 and
/// cᵢ = cᵢ₋₁·(i² − s²) / (i·(2i + 1)), summed from the innermost term.
template <class F>
JR_LANES_INLINE F nearSineRatio(F s, F x) {
  const F s2 = s * s;
  F r = 1;
  // Only the last multiply and add of each step wait for the step before.
  for (int i = 4; i >= 1; --i) r = 1 + (x * ((float(i * i) - s2) * kTermScale[i])) * r;
  return s * r;
}

// Fitted by tools/fit_turn_polynomials.py, lowest power first.
/// acos(1 − x) / √(2x) for x in [0, 1], to 2e-8.
inline constexpr float kHalfArcTerms[8] = {1.0f,           0.0833347738f,  0.018720286f,
                                           0.00581010617f, 0.0010457118f,  0.00236061728f,
                                           -0.0014075971f, 0.000856828003f};
/// sin(u) / u in u² for u in [0, π/2], to 5e-9.
inline constexpr float kSineTerms[5] = {1.0f, -0.166666582f, 0.00833304971f, -0.000198090172f,
                                        2.60510774e-06f};

template <class F, size_t N>
JR_LANES_INLINE F polynomial(const float (&lowestFirst)[N], F at) {
  F p = lowestFirst[N - 1];
  for (size_t i = N - 1; i-- > 0;) p = p * at + lowestFirst[i];
  return p;
}
/// sin(u) for u in [0, π/2].
template <class F>
JR_LANES_INLINE F sineOf(F u) {
  return u * polynomial(kSineTerms, u * u);
}

/// The two weights, sin((1 − t)·θ) / sin(θ) and sin(t·θ) / sin(θ), for x = 1 − cos θ in
/// [1/16, 1], where the series would need many terms: θ itself and three sines, whose cost
/// does not grow with the angle. At t = 0 and t = 1 they are exactly 1 and 0.
template <class F>
JR_LANES_INLINE void wideSineRatios(F t, F x, F& wa, F& wb) {
  const F theta = sqrtOf(2 * x) * polynomial(kHalfArcTerms, x);
  const F sine = sineOf(theta);
  wa = sineOf((1 - t) * theta) / sine;
  wb = sineOf(t * theta) / sine;
}

/// The two weights of spherical interpolation: the near turns by the series, the wide ones by
/// their angle.
JR_LANES_INLINE void sineRatios(float t, float x, float& wa, float& wb) {
  if (x <= 1.0f / 16) {  // within 41 degrees
    wa = nearSineRatio(1 - t, x);
    wb = nearSineRatio(t, x);
  } else {
    wideSineRatios(t, x, wa, wb);
  }
}
/// The same in lanes, the wide turns worked out only when a lane has one.
JR_LANES_INLINE void sineRatios(Lanes t, Lanes x, Lanes& wa, Lanes& wb) {
  wa = nearSineRatio(1 - t, x);
  wb = nearSineRatio(t, x);
  const LaneMask wide = !(x <= 1.0f / 16);
  if (!anyOf(wide)) return;
  Lanes wideA, wideB;
  wideSineRatios(t, select(wide, x, Lanes(1)), wideA, wideB);  // a near lane's x is of no use
  wa = select(wide, wideA, wa);
  wb = select(wide, wideB, wb);
}

}  // namespace detail

/// `q`, unit to within float rounding already, scaled back to unit length: a rotation written
/// back every frame stays unit instead of drifting. So near 1, 1/√(q·q) is 1.5 − q·q/2 to
/// far below float rounding, which spares a square root and a division.
template <class F>
JR_LANES_INLINE Q4<F> unitLength(Q4<F> q) {
  const F inv = 1.5f - 0.5f * dot(q, q);
  return {q.x * inv, q.y * inv, q.z * inv, q.w * inv};
}
JR_LANES_INLINE Quat unitLength(Quat q) { return toQuat(unitLength(of(q))); }

/// Spherical interpolation from unit `a` to unit `b` along the shorter arc, t in [0, 1]. The
/// result is unit to float rounding.
template <class F>
JR_LANES_INLINE Q4<F> slerpUnit(Q4<F> a, Q4<F> b, F t) {
  F d = dot(a, b);
  const auto behind = d < 0;
  b = negatedWhere(behind, b);
  d = select(behind, -d, d);
  const F x = 1 - select(d < 1, d, F(1));  // 1 − cos of the half angle, in [0, 1]
  F wa, wb;
  detail::sineRatios(t, x, wa, wb);
  return {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
}
JR_LANES_INLINE Quat slerpUnit(Quat a, Quat b, float t) {
  return toQuat(slerpUnit(of(a), of(b), t));
}

}  // namespace jr::turn
