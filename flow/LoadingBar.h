// The loading screen's progress bar: its fill follows the level load that the game manager
// has under way, from empty before the load starts to full once the level is in.
#pragma once

#include "core/Core.h"

namespace jr {

class LoadingBar : public SceneScript {
 public:
  UiImage fill;  // a filled image; its fill amount is the load's progress, 0 to 1
  UiText label;  // optional: the progress in percent

  void onFrame();

  static void describe(ClassTable<LoadingBar>& t);

 private:
  int shownPercent_ = -1;  // the label is rewritten only when the number changes
};

}  // namespace jr
