// The flying car's thumb stick worked by keys or a pad: the stronger of the knob and two axes
// is published as the stick's deflection. The horizontal axis at +1 is the knob pushed right;
// the vertical one at +1 is the knob pulled back, nose up, so that "up" climbs as it does on
// the helicopter and the gas key of the take-off run also lifts the nose. Sits on the knob
// beside its Joystick.
#pragma once

#include <string>

#include "core/Core.h"

namespace jr {

class Joystick;

class StickKeys : public SceneScript {
 public:
  std::string horizontalAxis = "Horizontal";  // pushes the knob right at +1
  std::string verticalAxis = "Vertical";      // pulls the knob back at +1

  void beforeFirstFrame();
  void onFrame();

  static void describe(ClassTable<StickKeys>& t);

 private:
  Joystick* stick_ = nullptr;
};

}  // namespace jr
