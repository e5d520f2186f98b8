#include "ads/TreasureBoxManager.h"

#include "ads/AdUtils.h"

namespace jr {

void TreasureBoxManager::IncreaseSliderValue(UiSlider slider, float value) {
  if (slider) slider->setValue(slider->value() + value);
}

float TreasureBoxManager::GetCurrentSliderValue(UiSlider slider) {
  return slider ? slider->value() : 0.0f;
}

void TreasureBoxManager::OnClickOpenBox() { IncreaseSliderValue(BoxSlider, Increment); }

// Takes one step per frame: with LostSpeed 2 and a frame time of 0.02 s the slider loses 0.04.
TimedRoutine TreasureBoxManager::drain() {
  while (!IsFinish) {
    IncreaseSliderValue(BoxSlider, -world().clock().frameTime() * LostSpeed);
    co_await nextFrame();
  }
}

void TreasureBoxManager::onEnabled() {
  // Must be cleared before the routine starts, or its loop would end at once.
  IsFinish = false;
  if (BoxSlider) {
    BoxSlider->maxValue = MaxValue;
    BoxSlider->setValue(0);
  } else {
    world().log().warning("TreasureBoxManager: no BoxSlider on " + object().path());
  }
  drain_ = startRoutine(drain());
}

void TreasureBoxManager::onFrame() {
  if (IsFinish || !BoxSlider) return;
  // With both maxima at 10, a value of 4 leaves 6, more than 5, and waits; a value of 5 leaves 5
  // and opens the box.
  if (MaxValue - BoxSlider->value() > BoxSlider->maxValue / 2) return;
  IsFinish = true;
  AdUtils::BaoXiangReward(world(), {});
  object().setActive(false);
}

void TreasureBoxManager::onDisabled() {
  // Stops the drain with the object, so that the next enable does not run a second one beside it.
  if (drain_) stopRoutine(drain_);
  drain_ = {};
}

void TreasureBoxManager::describe(ClassTable<TreasureBoxManager>& t) {
  t.field(JR_MEMBER(BoxSlider));
  t.field(JR_MEMBER(MaxValue));
  t.field(JR_MEMBER(LostSpeed));
  t.field(JR_MEMBER(Increment));
  t.field(JR_MEMBER(IsFinish));
  t.operation("OnClickOpenBox", &TreasureBoxManager::OnClickOpenBox);
}

}  // namespace jr
