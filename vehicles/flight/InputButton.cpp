/*
 * Watches one axis or button of the input service and passes its changes to the control on the
 * same object. Set-up checks the configuration and sets valid_ only when all of it holds; until
 * then onFrame does nothing. After that, each frame compares the input with pressed and acts only
 * on a difference.
 */
#include "vehicles/flight/InputButton.h"

#include <algorithm>
#include <iterator>

#include "vehicles/flight/HoldButton.h"

namespace jr {

namespace {

template <class Names>
bool listed(const Names& names, const std::string& name) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

}  // namespace

void InputButton::describe(ClassTable<InputButton>& t) {
  t.field(JR_MEMBER(axis))
      .field(JR_MEMBER(sign))
      .field(JR_MEMBER(button))
      .field(JR_MEMBER(threshold))
      .field(JR_MEMBER(pressed));
}

void InputButton::beforeFirstFrame() {
  const std::string where = "InputButton on " + object().path() + ": ";
  hold_ = object().script<HoldButton>();
  if (!hold_ && !object().button()) {
    world().log().error(where + "the object is neither a held control nor a button");
    return;
  }
  // Equal emptiness means both names are set or neither is, and exactly one is required.
  if (axis.empty() == button.empty()) {
    world().log().error(where + "needs either an axis or a button, not " +
                        (axis.empty() ? "neither" : "both"));
    return;
  }
  if (!axis.empty() && !listed(kAxisNames, axis)) {
    world().log().error(where + "no axis \"" + axis + "\"");
    return;
  }
  if (!button.empty() && !listed(kButtonNames, button)) {
    world().log().error(where + "no button \"" + button + "\"");
    return;
  }
  valid_ = true;
}

bool InputButton::held() const {
  const Input& input = world().input();
  // Multiplying by sign lets one test serve both ends: an axis at -0.6 with sign -1 gives 0.6,
  // beyond 0.25.
  if (!axis.empty()) return input.axis(axis) * sign > threshold;
  // A key tapped between two frames still presses the control once.
  return input.button(button) || input.buttonDown(button);
}

void InputButton::onFrame() {
  if (!valid_) return;
  const bool now = held();
  if (now == pressed) return;
  pressed = now;
  if (hold_) {
    if (now)
      hold_->onPointerDown({});
    else
      hold_->onPointerUp({});
  } else if (now) {
    // A click control acts on the press alone; letting go only clears pressed.
    if (UiButton b = object().button()) b->click();
  }
}

void InputButton::onDisabled() {
  // A hidden held control lets itself go; pressed again once shown, if the key is still down.
  pressed = false;
}

}  // namespace jr
