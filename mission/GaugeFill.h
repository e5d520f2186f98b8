// The fill of a gauge image: a value over its full value, kept in [0, 1].
#pragma once

#include "core/MathHelpers.h"

namespace jr {

/// value / full in [0, 1]; a gauge whose full value is not positive shows full or empty
/// instead of dividing by it.
constexpr float gaugeFill(float value, float full) {
  if (full > 0) return Clamp01(value / full);
  return value >= full ? 1.0f : 0.0f;
}

}  // namespace jr
