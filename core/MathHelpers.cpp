// Out-of-line numeric helpers: vector move-towards and the signed difference of two angles.
#include "core/MathHelpers.h"

#include <cmath>

namespace jr {

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
  Vec3 delta = target - current;
  float distance = delta.length();
  if (distance <= maxDistance || distance == 0) return target;
  return current + delta * (maxDistance / distance);
}

float DeltaAngle(float current, float target) {
  // Half a turn either way is reported as +180, so the answer does not hang on the sign.
  float d = std::fmod(target - current, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

}  // namespace jr
