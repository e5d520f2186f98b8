// The mission's running time on the play view, penalties included: what the win screen will
// show and the stars will judge.
#pragma once

#include "core/Core.h"
#include "mission/checkpoint.h"

namespace jr {

class MissionTimer : public SceneScript {
 public:
  ScriptHandle<checkpoint> keeper;  // the mission clock
  UiText label;                     // where the time is written; the object's own text if unset

  void beforeFirstFrame();
  void onFrame();

  static void describe(ClassTable<MissionTimer>& t);
};

}  // namespace jr
