#include "vehicles/flight/StickKeys.h"

#include <cmath>

#include "vehicles/flight/Joystick.h"

namespace jr {

namespace {

float stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

}  // namespace

void StickKeys::describe(ClassTable<StickKeys>& t) {
  t.field(JR_MEMBER(horizontalAxis)).field(JR_MEMBER(verticalAxis));
}

void StickKeys::beforeFirstFrame() {
  stick_ = object().script<Joystick>();
  if (!stick_)
    world().log().error("StickKeys on " + object().path() + ": the object has no Joystick");
}

void StickKeys::onFrame() {
  if (!stick_) return;
  const Input& input = world().input();
  // A knob pushed right publishes a negative x, one pulled back a negative y.
  const float x = -input.axis(horizontalAxis);
  const float y = -input.axis(verticalAxis);
  Joystick::posit = {stronger(stick_->posx, x), stronger(stick_->posy, y)};
}

}  // namespace jr
