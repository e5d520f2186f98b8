// The refuel screen's gauge: fills at a steady rate from the moment the screen opens and
// shows the continue button once full; the button's go() brings the play view back and asks
// for a full tank.
#pragma once

#include "core/Core.h"

namespace jr {

class refuelbar : public SceneScript {
 public:
  SceneObject button;    // the continue button, shown when the gauge is full
  float timer1 = 0;      // refuel progress, 0 when the screen opens
  float maximum = 0;     // the full value of the gauge
  float speed = 0;       // filling rate, units per second
  float max = 0;         // screen width / 100 x (k x 100) x 0.95; not read
  float n = 0;           // screen width in pixels; not read
  float k = 0;           // factor of max
  float maxvar = 0;      // the scene value of timer1; not read
  float sized = 0;       // not read
  float onepercent = 0;  // the scene value of timer1 / 100; not read
  bool gogo = false;     // filling is running
  SceneObject gui;       // the play view, shown by go()

  /// The continue button: raise the refill request, show the play view, hide the button.
  void go();
  /// Shows the continue button.
  void showinterstitial();

  void onCreate();
  void onEnabled();
  void beforeFirstFrame();
  void onFrame();

  static void describe(ClassTable<refuelbar>& t);

 private:
  UiImage fuel_;     // the gauge: fill = timer1 / maximum
  UiImage fuelphon;  // not read
};

}  // namespace jr
