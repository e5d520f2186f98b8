// An on-screen control that a key or a pad presses too: while a named axis is pushed past a
// threshold at one end, or a named button is held, the control is pressed as a finger would
// press it (a held control's press, then its release; a click control's click, once). The keys
// thus do exactly what the controls on screen do, and only while those controls are shown.
#pragma once

#include <string>

#include "core/Core.h"

namespace jr {

class HoldButton;

class InputButton : public SceneScript {
 public:
  std::string axis;         // axis of the input service that presses the control; or empty
  float sign = 1;           // the end of the axis that presses it: 1 or -1
  std::string button;       // button of the input service that presses it, when no axis
  float threshold = 0.25f;  // axis travel, 0..1, beyond which the control counts as pressed
  bool pressed = false;     // private state: the input holds the control now

  void beforeFirstFrame();
  void onFrame();
  void onDisabled();

  static void describe(ClassTable<InputButton>& t);

 private:
  bool held() const;

  bool valid_ = false;
  HoldButton* hold_ = nullptr;  // the control's held-button script, if it has one
};

}  // namespace jr
