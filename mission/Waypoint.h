// A marker of a waypoint path: where a mover heads, how long it waits there and which
// operation it calls on arrival. It does nothing by itself in a running game.
#pragma once

#include <string>

#include "core/Core.h"

namespace jr {

class Waypoint : public SceneScript {
 public:
  Rgba color;                // editor marker colour
  float radius = 0.25f;      // editor marker radius, metres
  std::string iconName;      // editor icon above the marker; empty for none
  float delay = 0;           // seconds of game time a mover waits here; <= 0 for none
  std::string callFunction;  // operation called on the mover's object on arrival; empty for none

  static void describe(ClassTable<Waypoint>& t);
};

}  // namespace jr
