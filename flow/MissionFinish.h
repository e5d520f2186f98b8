// The finish line of a mission: once every checkpoint has been passed and the vehicle drives
// into the finish trigger, the win screen is copied in, the game clock stops, and the saved
// progress goes up through the game manager when this level was the furthest one open.
#pragma once

#include "core/Core.h"
#include "mission/checkpoint.h"

namespace jr {

class MissionFinish : public SceneScript {
 public:
  ScriptHandle<checkpoint> keeper;  // the mission's checkpoint keeper
  ObjectTemplate winScreen;         // copied once when the mission is won
  int level = 0;                    // the level number this finish completes
  bool stopClock = true;            // the clock stops under the win screen

  bool won() const { return won_; }
  /// Wins now, as the finish trigger does when every checkpoint has been passed.
  void finish();

  void beforeFirstFrame();
  void onTriggerEnter(Collider other);

  static void describe(ClassTable<MissionFinish>& t);

 private:
  bool won_ = false;
};

}  // namespace jr
