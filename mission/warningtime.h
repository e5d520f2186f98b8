// A countdown shown on its own text that ends the run when it reaches zero; it restarts at
// 10 seconds each time its object is enabled.
#pragma once

#include "core/Core.h"

namespace jr {

class warningtime : public SceneScript {
 public:
  float ti = 10;        // seconds left
  SceneObject game;     // the play view
  SceneObject btoom;    // the failure object
  float speedtime = 0;  // seconds of countdown per second of game time

  void onEnabled();
  void onFrame();

  static void describe(ClassTable<warningtime>& t);
};

}  // namespace jr
