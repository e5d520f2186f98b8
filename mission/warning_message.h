// A leash between the vehicle and this object: too far shows a warning, much too far ends
// the run.
#pragma once

#include "core/Core.h"

namespace jr {

class warning_message : public SceneScript {
 public:
  float distance = 0;       // last distance from this object to the vehicle
  float maxdistance = 0;    // the warning shows beyond this distance
  float btoomdistance = 0;  // the run ends beyond this distance
  Pose car;                 // the vehicle
  SceneObject warning;      // the warning
  SceneObject Game;         // the play view
  SceneObject btoom;        // the failure object

  void onFrame();

  static void describe(ClassTable<warning_message>& t);
};

}  // namespace jr
