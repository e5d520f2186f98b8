// Test and tool access to what a simulated suspension wheel reports: its spin and its ground
// contact, set by hand until the next physics step measures them again.
#pragma once

#include "core/SuspensionWheel.h"

namespace jr {

class WheelProbe {
 public:
  /// Each returns false when the wheel is not simulated (inactive, or no body above it).
  static bool setRpm(const SuspensionWheel& wheel, float rpm);
  /// The wheel touches the ground with these slips and this suspension force.
  static bool setGroundHit(const SuspensionWheel& wheel, const WheelGroundHit& hit);
  /// The wheel is in the air: no contact, no slip.
  static bool setAirborne(const SuspensionWheel& wheel);
};

}  // namespace jr
