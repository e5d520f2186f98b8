// Key names as SDL 2 gives them, for the keys the game binds: the on-screen hints and the
// keyboard's own names use them on both front ends. Emscripten's built-in SDL library
// names no key, so the browser build has this table instead.
#include <SDL_keycode.h>

#include <string_view>

extern "C" const char* SDL_GetKeyName(SDL_Keycode key) {
  if (key >= 'a' && key <= 'z') {
    static char letter[2] = {0, 0};
    letter[0] = static_cast<char>(key - 'a' + 'A');
    return letter;
  }
  switch (key) {
    case SDLK_LEFT:
      return "Left";
    case SDLK_RIGHT:
      return "Right";
    case SDLK_UP:
      return "Up";
    case SDLK_DOWN:
      return "Down";
    case SDLK_SPACE:
      return "Space";
    case SDLK_LCTRL:
      return "Left Ctrl";
    case SDLK_RCTRL:
      return "Right Ctrl";
    case SDLK_LSHIFT:
      return "Left Shift";
    case SDLK_RSHIFT:
      return "Right Shift";
    case SDLK_RETURN:
      return "Return";
    case SDLK_ESCAPE:
      return "Escape";
    default:
      return "";
  }
}
