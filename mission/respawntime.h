// The crash screen's countdown: "正在重生: " and the seconds left to the respawn, shown on the
// text of its own object.
#pragma once

#include "core/Core.h"

namespace jr {

class respawntime : public SceneScript {
 public:
  float resptime = 0;  // seconds left; 3 each time the object is enabled

  void onEnabled();
  void onFrame();

  static void describe(ClassTable<respawntime>& t);
};

}  // namespace jr
