// The fuel gauge of the play view: the tank, in seconds of movement, burns while the vehicle
// moves faster than a threshold; an empty tank swaps the play view for the refuel screen.
#pragma once

#include "core/Core.h"

namespace jr {

class fuelbar : public SceneScript {
 public:
  float timer1 = 0;    // fuel left, seconds of movement
  float maximum = 0;   // a full tank, seconds of movement
  UiImage fuel_;       // the gauge: fill = timer1 / maximum
  UiImage Bg;          // the gauge background; only its width is taken
  SceneObject refuel;  // the refuel screen, shown when the tank runs empty
  SceneObject all;     // the play view, hidden when the tank runs empty
  PhysicsBody caro;    // the vehicle's body; its speed decides whether fuel burns
  float mincheck = 0;  // speed, units per second, above which fuel burns

  void beforeFirstFrame();
  void onEnabled();
  void onFrame();

  static void describe(ClassTable<fuelbar>& t);

 private:
  float maxFuelWidth = 0;   // width of Bg's rectangle, pixels
  float initialTimer1 = 0;  // not read
};

}  // namespace jr
