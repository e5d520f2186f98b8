// Puts the flying car back on its wheels after it has lain upside down and still for a while
// (drive mode only), and offers a manual reset that lifts and levels it, usable again after a
// pause.
#pragma once

#include "core/Core.h"

namespace jr {

class CarSelfRighting : public SceneScript {
 public:
  float retime = 5;             // seconds before the manual reset works again
  bool can = true;              // the manual reset is available
  float speedup = 0;            // not read
  float maxspeed = 3;           // m/s: the manual reset works only below this speed
  float consta = 2;             // metres the manual reset lifts the car by
  PhysicsBody ru;               // the car's body, on creation
  bool reset = false;           // asks for a manual reset on the next frame
  float waitTime = 3;           // seconds upside down and slow before the car is righted
  float velocityThreshold = 1;  // m/s above which the car counts as moving
  float lastOkTime = 0;         // game time of the last frame upright or moving

  /// Lifts the car and levels it, when allowed and slow enough.
  void resetbut();
  /// Puts the car upright with its heading kept; drive mode only.
  void RightCar();

  void onCreate();
  void onFrame();

  static void describe(ClassTable<CarSelfRighting>& t);

 private:
  TimedRoutine allowAgain();
};

}  // namespace jr
