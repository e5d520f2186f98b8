// The pieces of a waypoint mover's frame that it works out the same way alone or side by side
// with other movers (over F, a float or mission/Lanes.h's eight lanes).
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "mission/TurnMaths.h"

namespace jr::mover {

using turn::Q4;
using turn::V3;

/// The smoothing spring's gains for one damping, speed and step (NaN keys: none worked out).
struct SpringTerms {
  float damping = std::numeric_limits<float>::quiet_NaN();
  float speed = std::numeric_limits<float>::quiet_NaN();
  float dt = std::numeric_limits<float>::quiet_NaN();
  // A step's new offset from the target and new velocity, from the offset and velocity before:
  //   offset'   = offsetGain·offset + lagGain·velocity
  //   velocity' = keepGain·velocity − pullGain·offset
  float offsetGain = 0, lagGain = 0, keepGain = 0, pullGain = 0;
};

/// The gains of a critically damped spring reaching its target in about `damping / speed`
/// seconds, worked out again only when one of them changed (as they do not, frame after frame).
inline void updateSpringTerms(SpringTerms& terms, float damping, float speed, float dt) {
  if (damping == terms.damping && speed == terms.speed && dt == terms.dt) return;
  terms.damping = damping;
  terms.speed = speed;
  terms.dt = dt;
  const float smoothTime = std::max(1e-4f, damping / speed);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  terms.offsetGain = (1 + x) * decay;
  terms.lagGain = dt * decay;
  terms.keepGain = (1 - x) * decay;
  terms.pullGain = omega * x * decay;
}

/// One step of the spring from `position` towards `target`; `velocity` carries its state
/// between frames. It never overshoots the target. The gains are folded ahead, so that the new
/// position waits for two products and two sums only.
JR_LANES_INLINE void springStep(V3<float>& position, V3<float> target, V3<float>& velocity,
                                const SpringTerms& terms) {
  const V3<float> offset = position - target;
  const V3<float> next = offset * terms.offsetGain + velocity * terms.lagGain;
  if (dot(offset, next) < 0) {  // past the target
    position = target;
    velocity = {0, 0, 0};
    return;
  }
  position = target + next;
  velocity = velocity * terms.keepGain - offset * terms.pullGain;
}

/// Whether a mover heading `towards` may keep the look it worked out for `keptForward`: moving
/// straight at a waypoint keeps the direction, to within a millionth of a radian.
template <class F>
JR_LANES_INLINE auto keepsLook(V3<F> towards, V3<F> keptForward) {
  return both(dot(towards, keptForward) > 0,
              squaredLength(cross(towards, keptForward)) <= 1e-12f * squaredLength(towards));
}

/// The turning fraction of a frame, in [0, 1].
template <class F>
JR_LANES_INLINE F turnFraction(F dt, F rate) {
  const F f = dt * rate;
  return select(f < 0, F(0), select(1 < f, F(1), f));
}

/// distance(a, b) < limit, with the same answer but without a square root except within a
/// ten-thousandth of the boundary.
JR_LANES_INLINE bool closerThan(Vec3 a, Vec3 b, float limit) {
  const float d2 = (a - b).squaredLength();
  if (limit >= 1e-10f) {  // its square is a normal float, so the margins below hold
    const float l2 = limit * limit;
    if (d2 > 1.0001f * l2) return false;  // as nearly always, on the way
    if (d2 < 0.9999f * l2) return true;
  }
  return std::sqrt(d2) < limit;
}

}  // namespace jr::mover
