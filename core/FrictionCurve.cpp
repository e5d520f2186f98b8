// The tyre's friction curve; everything else about the wheel is the physics engine's.
#include "core/SuspensionWheel.h"

#include <cmath>

namespace jr {

float FrictionCurve::evaluate(float slip) const {
  float s = std::fabs(slip);
  if (s < extremumSlip) {
    // Hermite from (0, 0) with twice the mean slope to the extremum with zero slope: the
    // curve is u (2 - u), steep at first and flat at the peak, never overshooting.
    float u = s / extremumSlip;
    return extremumValue * u * (2 - u);
  }
  if (s < asymptoteSlip) {
    float u = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    return extremumValue + (asymptoteValue - extremumValue) * u * u * (3 - 2 * u);
  }
  return asymptoteValue;
}

}  // namespace jr
