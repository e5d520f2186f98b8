/*
 * Turns pointer events into paired calls on another script. The names given in the fields are
 * resolved to operations by bind, and held then guards the pairing, so each press that gets
 * through is followed by one release, whether the pointer lifts or the button is disabled.
 */
#include "vehicles/flight/HoldButton.h"

namespace jr {

void HoldButton::describe(ClassTable<HoldButton>& t) {
  t.field(JR_MEMBER(target))
      .field(JR_MEMBER(script))
      .field(JR_MEMBER(press))
      .field(JR_MEMBER(release))
      .field(JR_MEMBER(held));
}

void HoldButton::beforeFirstFrame() { bind(); }

void HoldButton::bind() {
  // The names turn into the receiving script and its operations once.
  bound_ = true;
  SceneObject on = target ? target : object();
  receiverObject_ = on;
  // An empty name counts as found, so a button may name just one of its two operations.
  auto finds = [](const SceneScript& s, const std::string& name) {
    return name.empty() || s.scriptClass().operation(name) != nullptr;
  };
  receiver_ = nullptr;
  if (!script.empty()) {
    receiver_ = on.scriptByClassName(script);
  } else {
    // The first script offering both operations wins, so script order matters when several
    // qualify.
    for (SceneScript* s : on.scripts())
      if (finds(*s, press) && finds(*s, release)) {
        receiver_ = s;
        break;
      }
  }
  const std::string where = "HoldButton on " + object().path() + ": ";
  if (!receiver_) {
    world().log().error(where + "no script" + (script.empty() ? "" : " \"" + script + "\"") +
                        " with \"" + press + "\" and \"" + release + "\" on " + on.path());
    return;
  }
  const ScriptClassInfo& info = receiver_->scriptClass();
  pressOperation_ = press.empty() ? nullptr : info.operation(press);
  releaseOperation_ = release.empty() ? nullptr : info.operation(release);
  // A script chosen by class name may lack one operation; that is logged, and the other still
  // works.
  for (const std::string* name : {&press, &release})
    if (!name->empty() && !info.operation(*name))
      world().log().error(where + info.name + " has no operation \"" + *name + "\"");
}

void HoldButton::call(const OperationInfo* operation) {
  if (!operation || !receiver_) return;
  // The receiver's object may be gone by now; its handle says so.
  if (!receiverObject_) return;
  operation->call(*receiver_, {});
}

void HoldButton::onPointerDown(const PointerEvent&) {
  // Covers a press that arrives before beforeFirstFrame has run.
  if (!bound_) bind();
  if (held) return;
  held = true;
  call(pressOperation_);
}

void HoldButton::onPointerUp(const PointerEvent&) {
  if (!held) return;
  held = false;
  call(releaseOperation_);
}

void HoldButton::onDisabled() {
  // A button hidden under the player's finger must not leave its command on.
  if (!held) return;
  // Cleared before the call, so a pointer-up arriving later does not release a second time.
  held = false;
  call(releaseOperation_);
}

}  // namespace jr
