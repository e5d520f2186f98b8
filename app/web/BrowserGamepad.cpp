// The first pad the browser's gamepad API shows, in its standard mapping, read every frame
// into the same reading the desktop takes from SDL.
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "app/window/GamepadInput.h"

namespace jr {

namespace {

int stick(double value) {
  return static_cast<int>(std::lround(std::clamp(value, -1.0, 1.0) * 32767));
}

}  // namespace

GamepadInput::~GamepadInput() = default;

void GamepadInput::apply(Input& input) {
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
  const int pads = emscripten_get_num_gamepads();
  for (int i = 0; i < pads; ++i) {
    EmscriptenGamepadEvent pad;
    if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected)
      continue;
    PadReading r;
    // The standard mapping: sticks on axes 0-3 (y down, as SDL's), the triggers as buttons 6
    // and 7 with how far they are pulled, A B X Y as 0 1 2 3, back as 8.
    if (pad.numAxes >= 4) {
      r.leftX = stick(pad.axis[0]);
      r.leftY = stick(pad.axis[1]);
      r.rightX = stick(pad.axis[2]);
      r.rightY = stick(pad.axis[3]);
    }
    if (pad.numButtons > 8) {
      r.leftTrigger = stick(pad.analogButton[6]);
      r.rightTrigger = stick(pad.analogButton[7]);
      r.a = pad.digitalButton[0];
      r.b = pad.digitalButton[1];
      r.x = pad.digitalButton[2];
      r.y = pad.digitalButton[3];
      r.back = pad.digitalButton[8];
    }
    apply(r, input);
    return;
  }
}

}  // namespace jr
