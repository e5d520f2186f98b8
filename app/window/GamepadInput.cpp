// A game controller read through SDL (the mapping to the game's axes is PadMapping.cpp).
#include "app/window/GamepadInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "core/Input.h"

namespace jr {

// Owns at most one open SDL controller, with pad_ null while there is none. added() and removed()
// open and close it as devices come and go. Once a frame's keyboard axes are written,
// apply(Input&) polls the pad into a PadReading and hands that to the other apply().
GamepadInput::~GamepadInput() {
  if (pad_) SDL_GameControllerClose(pad_);
}

void GamepadInput::added(int deviceIndex) {
  if (pad_ || !SDL_IsGameController(deviceIndex)) return;
  pad_ = SDL_GameControllerOpen(deviceIndex);
}

void GamepadInput::removed(int instanceId) {
  if (!pad_) return;
  SDL_Joystick* stick = SDL_GameControllerGetJoystick(pad_);
  // SDL reports a removal by instance id, not by the device index added() takes; without this
  // check, unplugging another controller would close this one.
  if (stick && SDL_JoystickInstanceID(stick) != instanceId) return;
  SDL_GameControllerClose(pad_);
  // Lets the next added() open a controller and keeps the destructor from closing this one twice.
  pad_ = nullptr;
}

void GamepadInput::apply(Input& input) {
  if (!pad_) return;
  PadReading r;
  r.leftX = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX);
  r.leftY = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY);
  r.rightX = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_RIGHTX);
  r.rightY = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_RIGHTY);
  r.leftTrigger = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
  r.rightTrigger = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
  r.a = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_A) != 0;
  r.b = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_B) != 0;
  r.y = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_Y) != 0;
  r.x = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_X) != 0;
  r.back = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_BACK) != 0;
  apply(r, input);
}

}  // namespace jr
