// The helicopter's second hint ("fly forward and back, turn"), taken off the screen once it is
// done: when the player has both flown forward or back and turned, or after a while shown.
// Sits on the hint's own object, which the helicopter shows on the first flight button.
#pragma once

#include "core/Core.h"

namespace jr {

class HeliController;

class FlightHint : public SceneScript {
 public:
  SceneObject heli;     // the helicopter whose controls the hint explains
  float seconds = 10;   // the longest the hint stays up, s of game time
  float shown = 0;      // private state: seconds the hint has been up
  bool flown = false;   // private state: forward or back was used while it was up
  bool turned = false;  // private state: a turn was used while it was up

  void beforeFirstFrame();
  void onFrame();

  static void describe(ClassTable<FlightHint>& t);

 private:
  HeliController* controller_ = nullptr;
};

}  // namespace jr
