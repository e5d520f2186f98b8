// The slider box: taps fill its slider, which drains over time; once it reaches half of
// MaxValue the box asks for a rewarded video and closes.
#pragma once

#include "core/Core.h"

namespace jr {

class TreasureBoxManager : public SceneScript {
 public:
  UiSlider BoxSlider;      // the box's progress slider
  float MaxValue = 0;      // the slider maximum
  float LostSpeed = 2.0f;  // drain per second
  float Increment = 1.0f;  // gain per tap
  bool IsFinish = false;   // the box has been opened

  void OnClickOpenBox();
  static void IncreaseSliderValue(UiSlider slider, float value);
  static float GetCurrentSliderValue(UiSlider slider);

  void onEnabled();
  void onFrame();
  void onDisabled();

  static void describe(ClassTable<TreasureBoxManager>& t);

 private:
  TimedRoutine drain();
  RoutineId drain_;
};

}  // namespace jr
