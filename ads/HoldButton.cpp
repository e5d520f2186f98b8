/*
 * Resolves two operation names to pairs of script and operation once, on creation, and calls the
 * stored pair on each pointer event. Later changes to the names or the target leave the stored
 * pairs as they are.
 */
#include "ads/HoldButton.h"

namespace jr {

// The first script of the target whose class has the operation wins. An empty name gives an empty
// pair and no log line, so a button may use just one of the two events.
HoldButton::Bound HoldButton::bind(const std::string& operation) const {
  if (operation.empty()) return {};
  if (target) {
    for (SceneScript* script : target.scripts())
      if (const OperationInfo* info = script->scriptClass().operation(operation))
        return {script, info};
  }
  world().log().error("HoldButton on " + object().path() + ": no script on " +
                      (target ? target.path() : std::string("(no target)")) +
                      " has the operation \"" + operation + "\"");
  return {};
}

// An empty pair makes this a no-op. The target is tested first because the stored script pointer
// may be used only while its object lives.
void HoldButton::call(const Bound& bound) {
  // The target outlives its scripts: a script is never taken off a live object.
  if (target && bound.script) bound.operation->call(*bound.script, "");
}

void HoldButton::onCreate() {
  press_ = bind(pressOperation);
  release_ = bind(releaseOperation);
}

void HoldButton::onPointerDown(const PointerEvent&) { call(press_); }

void HoldButton::onPointerUp(const PointerEvent&) { call(release_); }

void HoldButton::describe(ClassTable<HoldButton>& t) {
  t.field("target", &HoldButton::target);
  t.field("pressOperation", &HoldButton::pressOperation);
  t.field("releaseOperation", &HoldButton::releaseOperation);
}

}  // namespace jr
