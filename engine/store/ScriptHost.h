// The engine's side of a SceneScript: binds a script to its object and world and reaches the
// bookkeeping slot behind it.
#pragma once

#include "core/SceneScript.h"
#include "engine/store/ObjectRecord.h"

namespace jr {

class ScriptHost {
 public:
  static void bind(SceneScript& script, ScriptSlot& slot, World& world,
                   const ScriptClassInfo& info) {
    script.owner_ = slot.record->ref();
    script.world_ = &world;
    script.class_ = &info;
    script.hostData_ = &slot;
  }
  static ScriptSlot* slotOf(const SceneScript& script) {
    return static_cast<ScriptSlot*>(script.hostData_);
  }
  /// Sets the flag without callbacks (scene data, before the script is created).
  static void setEnabledFlag(SceneScript& script, bool enabled) { script.enabled_ = enabled; }
};

}  // namespace jr
