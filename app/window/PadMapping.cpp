// A pad's sticks, triggers and buttons as the game's axes and buttons, whichever front end
// reads the pad.
#include <algorithm>
#include <cmath>

#include "app/window/GamepadInput.h"
#include "core/Input.h"

namespace jr {

float padAxis(int raw) {
  const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  const float size = std::fabs(v);
  if (size <= kPadDeadZone) return 0;
  return std::copysign((size - kPadDeadZone) / (1 - kPadDeadZone), v);
}

PadAxes padAxesOf(const PadReading& r) {
  PadAxes axes;
  axes.horizontal = padAxis(r.leftX);
  const float stick = -padAxis(r.leftY);  // SDL's y grows downwards; pushed forward is +1
  const float triggers = padAxis(r.rightTrigger) - padAxis(r.leftTrigger);
  axes.vertical = std::fabs(triggers) > std::fabs(stick) ? triggers : stick;
  axes.thrust = stick;
  axes.lift = triggers;
  // The right stick tips the "phone": right is +x, forward tips the top away (-y).
  const float x = padAxis(r.rightX), y = padAxis(r.rightY);
  axes.tilt = Vec3{x, y, -std::sqrt(std::max(0.0f, 1 - x * x - y * y))};
  return axes;
}

void GamepadInput::apply(const PadReading& reading, Input& input) {
  const PadAxes axes = padAxesOf(reading);
  auto stronger = [&](const char* name, float pad) {
    if (std::fabs(pad) > std::fabs(input.axis(name))) input.setAxis(name, pad);
  };
  stronger("Horizontal", axes.horizontal);
  stronger("Vertical", axes.vertical);
  stronger("Thrust", axes.thrust);
  stronger("Lift", axes.lift);
  if (axes.tilt.x != 0 || axes.tilt.y != 0) input.setTilt(axes.tilt);
  // Buttons only change on the pad's own presses and releases, leaving the keyboard's alone.
  const struct {
    bool PadReading::*held;
    const char* name;
  } buttons[] = {{&PadReading::a, "Jump"},
                 {&PadReading::b, "Fire1"},
                 {&PadReading::y, "Wings"},
                 {&PadReading::x, "Boost"},
                 {&PadReading::back, "Reset"}};
  for (const auto& b : buttons)
    if (reading.*b.held != last_.*b.held) input.setButton(b.name, reading.*b.held);
  last_ = reading;
}

}  // namespace jr
