// Shows each teleport gate only while the vehicle is within a distance of it.
#pragma once

#include "core/Core.h"

namespace jr {

class controlportol : public SceneScript {
 public:
  SceneObject p1;     // first gate
  SceneObject p2;     // second gate
  Pose pp1;           // where the distance to the first gate is measured to
  Pose pp2;           // same for the second gate
  float distact = 0;  // a gate shows at this distance or nearer, units
  float dist1 = 0;    // last distance from the vehicle to pp1
  float dist2 = 0;    // last distance from the vehicle to pp2
  Pose car;           // the vehicle

  void onFrame();

  static void describe(ClassTable<controlportol>& t);
};

}  // namespace jr
