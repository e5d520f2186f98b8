// Waypoint movers that come one after another in the frame list, moved in one pass: a mover
// whose frame is a plain step (moving, not at a waypoint, on an object of its own at the top of
// the hierarchy) takes it there, Simple ones and Facing ones heading straight on at once, turning
// ones eight at a time per follow type in lanes. An arrival that calls nothing and warns of
// nothing is taken on the way; the first mover that needs more (its first frame, an arrival that
// calls an operation or finds a waypoint gone, a parent) ends the pass and gets its own onFrame.
// Each mover ends up bit for bit where its own onFrame would put it.
#pragma once

#include <cstddef>

#include "core/Core.h"

namespace jr {

class WaypointMover;

struct MoverLanes {
  /// WaypointMover::onFrameRun: the frame of the run's movers from the front; how many it did.
  static size_t frame(ScriptRun<WaypointMover> run) noexcept;

 private:
  struct Turning;  // Facing and SmoothFacing movers
};

}  // namespace jr
