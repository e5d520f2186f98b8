// Ends a run on a fail screen: when its object is shown (a warning's failure object), it
// copies the first fail screen while no checkpoint has been reached and the second one after,
// the copies the keeper's rest() removes, and hides its object again for the next failure.
#pragma once

#include "core/Core.h"
#include "mission/checkpoint.h"

namespace jr {

class FailScreenSpawner : public SceneScript {
 public:
  ScriptHandle<checkpoint> keeper;  // the mission's checkpoint keeper
  ObjectTemplate firstFail;         // "Fail(1)": shown with no checkpoint reached
  ObjectTemplate laterFail;         // "Fail(2)": shown once a checkpoint was reached
  SceneObject game;                 // the play view, hidden under the fail screen; optional

  void onEnabled();
  void afterFrame();

  static void describe(ClassTable<FailScreenSpawner>& t);

 private:
  bool pending_ = false;
};

/// The fail screen's checkpoint button: asks the keeper for a restart at the next frame.
class CheckpointRestartButton : public SceneScript {
 public:
  void ask();

  static void describe(ClassTable<CheckpointRestartButton>& t);
};

}  // namespace jr
