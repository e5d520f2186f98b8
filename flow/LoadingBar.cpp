/*
 * Copies the progress of the load held by tik::Loader into the bar every frame, or 0 while there
 * is no loader.
 */
#include "flow/LoadingBar.h"

#include <cmath>

#include "flow/tik.h"

namespace jr {

void LoadingBar::onFrame() {
  const float progress = tik::Loader ? Clamp01(tik::Loader->loadProgress()) : 0.0f;
  if (fill) fill->fillAmount = progress;
  // Rounds to nearest, so 0.996 already reads 100%.
  const int percent = static_cast<int>(std::lround(progress * 100));
  if (label && percent != shownPercent_) {
    shownPercent_ = percent;
    label->text = std::to_string(percent) + "%";
  }
}

void LoadingBar::describe(ClassTable<LoadingBar>& t) {
  t.field(JR_MEMBER(fill));
  t.field(JR_MEMBER(label));
}

}  // namespace jr
