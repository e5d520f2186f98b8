// Ends a run on a fail screen: when its object is shown (a warning's failure object), it
// copies the first fail screen while no checkpoint has been reached and the second one after,
// the copies the keeper's rest() removes, writes on it why the run ended, and hides its object
// again for the next failure.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Core.h"
#include "mission/checkpoint.h"

namespace jr {

class FailScreenSpawner : public SceneScript {
 public:
  ScriptHandle<checkpoint> keeper;        // the mission's checkpoint keeper
  ObjectTemplate firstFail;               // "Fail(1)": shown with no checkpoint reached
  ObjectTemplate laterFail;               // "Fail(2)": shown once a checkpoint was reached
  SceneObject game;                       // the play view, hidden under the fail screen; optional
  std::vector<SceneObject> hideWithGame;  // also hidden: a countdown would end the run again
  static inline std::string reason;       // why the run ended, set by the script that ends it

  /// What a script that ends the run calls just before it shows the failure object: the
  /// reason the next fail screen shows.
  static void recordReason(std::string_view why) { reason.assign(why); }
  /// Ends the run as every losing script does: the play view goes, the reason is kept for
  /// the fail screen, and the failure object (the one carrying this spawner) shows.
  static void endRun(SceneObject playView, SceneObject failure, std::string_view why) {
    if (playView) playView.setActive(false);
    recordReason(why);
    if (failure) failure.setActive(true);
  }

  void onEnabled();
  void afterFrame();

  static void describe(ClassTable<FailScreenSpawner>& t);

 private:
  void fillIn(SceneObject screen);

  bool pending_ = false;
};

/// The fail screen's checkpoint button: the keeper puts the vehicle back at the last gate
/// passed and brings the play view back.
class CheckpointRestartButton : public SceneScript {
 public:
  ScriptHandle<checkpoint> keeper;  // given by the spawner that shows the screen; optional

  void ask();

  static void describe(ClassTable<CheckpointRestartButton>& t);
};

}  // namespace jr
