// What a waypoint mover does past the last (or first) waypoint of its path.
#pragma once

namespace jr {

enum class LoopType {
  Once = 0,          // stops at the end
  Cycled = 1,        // starts again from the first waypoint
  PingPong = 2,      // turns back along the path
  SeveralTimes = 3,  // runs the path numberOfLoops times
};

}  // namespace jr
