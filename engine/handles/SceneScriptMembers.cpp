// SceneScript: the engine-facing members (enabling, routines, repeating calls), which reach
// the world through the script's slot.
#include "core/SceneScript.h"

#include "core/ScriptRegistry.h"
#include "core/World.h"
#include "engine/store/ObjectHost.h"
#include "engine/store/ScriptHost.h"

namespace jr {
namespace {

// Passes a script's enabling, routines and scheduled calls to the host of the object it sits on.
// The slot lookup gives null when the script has no slot or its object is gone, and the host is
// then left alone. Starting work asks for more than stopping it: the object must be in the world
// and not being destroyed, and a routine also needs it to be active in the hierarchy.
ScriptSlot* liveSlot(const SceneScript& script) {
  ScriptSlot* slot = ScriptHost::slotOf(script);
  return slot && slot->record && slot->record->alive ? slot : nullptr;
}

}  // namespace

void SceneScript::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // The flag is stored even without a live slot, so it can be set before the object enters the
  // world; the host is synced only for an object already there.
  enabled_ = enabled;
  if (ScriptSlot* slot = liveSlot(*this); slot && slot->record->inWorld)
    slot->record->host->syncScript(*slot);
}

bool SceneScript::activeAndEnabled() const {
  ScriptSlot* slot = liveSlot(*this);
  return enabled_ && slot && slot->record->inWorld && slot->record->activeInHierarchy;
}

RoutineId SceneScript::startRoutine(TimedRoutine routine) {
  ScriptSlot* slot = liveSlot(*this);
  if (!slot || !slot->record->inWorld) return {};
  ObjectHost& host = *slot->record->host;
  // An object outside the world was turned away silently above; an inactive or dying one is worth
  // a warning, and the caller gets an empty id either way.
  if (!slot->record->activeInHierarchy || slot->record->destroying) {
    host.world().log().warning(class_->name + " on " + object().path() +
                               ": a routine cannot start while the object is inactive");
    return {};
  }
  return host.startRoutine(*slot, std::move(routine));
}

void SceneScript::stopRoutine(RoutineId id) {
  if (ScriptSlot* slot = liveSlot(*this)) slot->record->host->stopRoutine(id);
}

void SceneScript::stopAllRoutines() {
  if (ScriptSlot* slot = liveSlot(*this)) slot->record->host->stopRoutinesOf(*slot);
}

void SceneScript::callRepeating(std::string_view operation, float delay, float period) {
  ScriptSlot* slot = liveSlot(*this);
  if (!slot || !slot->record->inWorld || slot->record->destroying) return;
  ObjectHost& host = *slot->record->host;
  const OperationInfo* op = class_->operation(operation);
  if (!op) {
    host.world().log().warning(class_->name + " has no operation \"" + std::string(operation) +
                               "\" to call; nothing scheduled");
    return;
  }
  // A negative or NaN delay becomes 0. The period is passed unchanged, and callLater relies on
  // this to hand over 0.
  host.scheduleCall(*slot, *op, delay > 0 ? delay : 0, period);
}

void SceneScript::callLater(std::string_view operation, float delay) {
  callRepeating(operation, delay, 0);
}

void SceneScript::cancelCalls(std::string_view operation) {
  if (ScriptSlot* slot = liveSlot(*this)) slot->record->host->cancelCalls(*slot, operation);
}

bool SceneScript::isCallPending(std::string_view operation) const {
  ScriptSlot* slot = liveSlot(*this);
  return slot && slot->record->host->callPending(*slot, operation);
}

}  // namespace jr
