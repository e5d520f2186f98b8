// stb_truetype's definitions, once for the web build (the desktop draws text with SDL_ttf).
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
