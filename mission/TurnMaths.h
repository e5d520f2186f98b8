// The turning maths a waypoint mover runs every frame, in floats and without inverse or
// forward trigonometry: the look rotation with world up and spherical interpolation between
// unit rotations. Each agrees with core's Quat::lookRotation and slerp to float rounding.
// Written once over F, a float or eight lanes side by side (mission/Lanes.h), so that a mover
// gets the same bits whichever way it is worked out.
#pragma once

#include <array>
#include <cmath>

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
template <int Terms, class F>
JR_LANES_INLINE F sineRatio(F s, F x) {
  static_assert(Terms >= 1 && Terms <= kMostTerms);
  const F s2 = s * s;
  F r = 1;
  // Only the last multiply and add of each step wait for the step before.
  for (int i = Terms; i >= 1; --i) r = 1 + (x * ((float(i * i) - s2) * kTermScale[i])) * r;
  return s * r;
}

/// The two weights with the fewest terms that reach float precision at each x: about x / 2
/// per term.
JR_LANES_INLINE void sineRatios(float t, float x, float& wa, float& wb) {
  const float s = 1 - t;
  if (x <= 1.0f / 16) {  // within 41 degrees
    wa = sineRatio<4>(s, x);
    wb = sineRatio<4>(t, x);
  } else if (x <= 0.25f) {  // within 83 degrees
    wa = sineRatio<7>(s, x);
    wb = sineRatio<7>(t, x);
  } else {
    wa = sineRatio<kMostTerms>(s, x);
    wb = sineRatio<kMostTerms>(t, x);
  }
}
/// The same in lanes: the near turns side by side, the few wider ones each on its own.
JR_LANES_INLINE void sineRatios(Lanes t, Lanes x, Lanes& wa, Lanes& wb) {
  wa = sineRatio<4>(1 - t, x);
  wb = sineRatio<4>(t, x);
  const LaneMask wider = !(x <= 1.0f / 16);
  if (!anyOf(wider)) return;
  for (int l = 0; l < kLanes; ++l)
    if (wider[l]) sineRatios(t[l], x[l], wa[l], wb[l]);
}

}  // namespace detail

/// `q` scaled to unit length in floats: a rotation written back every frame stays unit to
/// rounding instead of drifting.
template <class F>
JR_LANES_INLINE Q4<F> unitLength(Q4<F> q) {
  const F inv = 1 / sqrtOf(dot(q, q));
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
