// The mission's checkpoint keeper: shows how many checkpoints were reached and puts the
// player's vehicle back on the last one, during play or from a fail screen.
#pragma once

#include <string>
#include <vector>

#include "core/Core.h"

namespace jr {

class checkpoint : public SceneScript {
 public:
  int admob = 0;                  // restart counter: 0, 1, 2, 0, ...
  SceneObject truck;              // the player's vehicle, "Truck", found on creation
  std::vector<SceneObject> cp;    // checkpoint markers in mission order
  SceneObject des;                // made active at the end of every restart
  int n = 0;                      // checkpoints reached; a restart goes to cp[n - 1]
  static inline bool go = false;  // asks for a rest() at the start of the next frame
  UiText ctext;                   // the "Checkpoints: n/m" text
  SceneObject tex;                // made active at the start of every restart

  /// Back to the last checkpoint during play; only while the clock runs at normal speed.
  void relo();
  /// Back to the last checkpoint from a fail screen, which is removed first.
  void rest();
  /// Game time at the mission's first frame: the keeper's view shows from the start, unlike
  /// the finish, which shows only once the last gate is passed.
  double startedAt() const { return startedAt_; }
  /// Seconds added to the mission's time by penalties (a collision with traffic, ...).
  double penalty() const { return penalty_; }
  void addPenalty(double seconds) { penalty_ += seconds; }
  /// The mission's time so far: game time since its first frame plus the penalties.
  double elapsed() const { return world().clock().time() - startedAt_ + penalty_; }

  void onCreate();
  void beforeFirstFrame();
  void onFrame();

  static void describe(ClassTable<checkpoint>& t);

 private:
  void putBack();

  double startedAt_ = 0;
  double penalty_ = 0;
};

}  // namespace jr
