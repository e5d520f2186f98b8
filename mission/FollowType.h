// How a waypoint mover moves towards its target.
#pragma once

namespace jr {

enum class FollowType {
  Simple = 0,        // a critically damped spring on the position, without turning
  Facing = 1,        // faces the target at once and moves forward
  SmoothFacing = 2,  // turns towards the target with damping and moves forward
};

}  // namespace jr
