// A waypoint path: its ordered Waypoint markers (normally its children). Before the first
// frame, unless marked `anim`, it turns to a random heading, and with even odds it reverses
// its order, so the same path runs in different directions from one play to the next.
#pragma once

#include <vector>

#include "core/Core.h"
#include "mission/Waypoint.h"

namespace jr {

class WaypointsHolder : public SceneScript {
 public:
  bool anim = false;                              // keep the path's rotation (no random turn)
  bool rever = false;                             // the order was reversed before the first frame
  std::vector<SceneObject> arr;                   // not read
  Rgba color{0, 1, 0, 0.5f};                      // colour of the path's editor lines
  std::vector<ScriptHandle<Waypoint>> waypoints;  // the path in order; from the children if empty
  bool colorizeWaypoints = true;                  // in the editor, paint the waypoints in `color`

  void beforeFirstFrame();

  static void describe(ClassTable<WaypointsHolder>& t);
};

}  // namespace jr
