// Feeds the flying car's drive controller from the touch stick (steering) and two pedal
// buttons (throttle and brake).
#pragma once

#include "core/Core.h"

namespace jr {

class CarController;

class CarUserControl : public SceneScript {
 public:
  CarController* car = nullptr;  // the controller on this object, on creation
  Vec2 pos;                      // y: pedal value −1, 0 or 1; x not read
  bool gas = false;              // throttle button held
  bool brake = false;            // brake button held

  void accel();
  void deaccel();
  void braking();
  void unbraking();

  void onCreate();
  void onFrame();
  void onPhysicsStep();

  static void describe(ClassTable<CarUserControl>& t);
};

}  // namespace jr
