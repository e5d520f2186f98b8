// Feeds the flying car's flight model from the touch stick: roll from its x, pitch from its y,
// a fixed throttle, air brakes on the "Fire1" button.
#pragma once

#include "core/Core.h"

namespace jr {

class AeroplaneController;

class AeroplaneUserControl2Axis : public SceneScript {
 public:
  Vec2 pos;                                  // not read
  float speed = 1;                           // throttle input sent every step, −1..1
  float maxRollAngle = 80;                   // not read
  float maxPitchAngle = 80;                  // not read
  AeroplaneController* aeroplane = nullptr;  // the flight model on this object, on creation

  void onCreate();
  void onPhysicsStep();

  static void describe(ClassTable<AeroplaneUserControl2Axis>& t);
};

}  // namespace jr
