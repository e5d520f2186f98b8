// The finish line of a mission: once every checkpoint has been passed and the vehicle drives
// into the finish trigger (or a landing pad calls `finish`), the win screen is copied in with
// the time taken, the stars it earned and the best time, the game clock stops, and the saved
// progress goes up through the game manager when this level was the furthest one open.
#pragma once

#include <string>

#include "core/Core.h"
#include "flow/LevelRecord.h"
#include "mission/checkpoint.h"

namespace jr {

class MissionFinish : public SceneScript {
 public:
  ScriptHandle<checkpoint> keeper;  // the mission's checkpoint keeper
  ObjectTemplate winScreen;         // copied once when the mission is won
  int level = 0;                    // the level number this finish completes
  bool stopClock = true;            // the clock stops under the win screen
  float threeStarTime = 0;          // s: a win this fast earns three stars; 0: no stars here
  float twoStarTime = 0;            // s: a win this fast earns two, a slower one one

  bool won() const { return won_; }
  /// Seconds of game time from the mission's first frame (its keeper's) to the win, with the
  /// keeper's penalties; 0 before.
  double timeTaken() const { return timeTaken_; }
  /// The win beat the best time kept for this level (or none was kept).
  bool newBest() const { return newBest_; }
  /// Stars this win earned (0 before the win, or where the level has no thresholds).
  int stars() const { return stars_; }
  /// Wins now, as the finish trigger does when every checkpoint has been passed.
  void finish();

  /// The preferences key of a level's best time, kept in whole milliseconds.
  static std::string bestTimeKey(int level) { return jr::bestTimeKey(level); }

  void beforeFirstFrame();
  void onTriggerEnter(Collider other);

  static void describe(ClassTable<MissionFinish>& t);

 private:
  void keepRecord(int millis);
  void showTimes(SceneObject screen);

  bool won_ = false;
  bool newBest_ = false;
  int stars_ = 0;
  double startTime_ = 0;  // game time at this finish's first frame, without a keeper
  double timeTaken_ = 0;
};

}  // namespace jr
