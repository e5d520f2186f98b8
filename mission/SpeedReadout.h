// The HUD's speedometer: the vehicle's body speed in whole kilometres per hour on a text.
#pragma once

#include "core/Core.h"

namespace jr {

class SpeedReadout : public SceneScript {
 public:
  PhysicsBody vehicle;  // the body whose speed is shown
  UiText label;         // the text written, for example "42 km/h"

  void onFrame();

  static void describe(ClassTable<SpeedReadout>& t);

 private:
  long shown_ = -1;  // the whole km/h on the text, so an unchanged speed rewrites nothing
};

}  // namespace jr
