// Out-of-line vector helpers.
#include "core/Vec.h"

#include "core/MathHelpers.h"

namespace jr {

float angleBetween(Vec3 a, Vec3 b) {
  if (a.squaredLength() < 1e-18f || b.squaredLength() < 1e-18f) return 0;
  // atan2 of |a × b| and a · b stays accurate for nearly parallel vectors, where acos does not.
  return std::atan2(cross(a, b).length(), dot(a, b)) * kRadToDeg;
}

}  // namespace jr
