// SDL window and OpenGL context.
#include "app/window/Window.h"

#include <GL/glew.h>
#include <SDL.h>

#include <cstring>

namespace jr {

// Owns the SDL video subsystem, one window and its OpenGL context, which open() acquires in that
// order. The destructor releases them in reverse and skips whatever was not acquired, so open()
// can return at any failure without cleaning up. A frame goes through clear(), the drawing,
// readFrame() if wanted, then swap().
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::open(const WindowConfig& config, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
  }
  // Set at once, so that the destructor balances the start even when a later step fails.
  videoStarted_ = true;
  // Without a display SDL falls back to drivers that draw nowhere; a window there is no window,
  // unless SDL_VIDEODRIVER asks for one of them by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  // "dummy" passes only if the variable is exactly "dummy"; with the variable unset it is refused.
  if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
    error = "no display to open a window on (set DISPLAY, or run under xvfb-run)";
    return false;
  }
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | (config.resizable ? SDL_WINDOW_RESIZABLE : 0);
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             config.width, config.height, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("cannot create an OpenGL context: ") + SDL_GetError();
    return false;
  }
  // Must precede glewInit, which itself needs the context that SDL_GL_CreateContext has just made
  // current.
  glewExperimental = GL_TRUE;
  GLenum glew = glewInit();
  // GLEW reports a missing GLX extension loader on some drivers; the version check decides.
  if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) {
    error = std::string("cannot load OpenGL: ") +
            reinterpret_cast<const char*>(glewGetErrorString(glew));
    return false;
  }
  // True for 2.1 and anything newer, so this sets a minimum, not an exact version.
  if (!GLEW_VERSION_2_1) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    error = std::string("OpenGL 2.1 is needed; the driver gives ") + (version ? version : "none");
    return false;
  }
  SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
  return true;
}

bool Window::canOpen(std::string& reason) {
  // The probe is a local, so its destructor closes the window and context before the caller has
  // the answer. `reason` is written only on failure.
  Window probe;
  WindowConfig config;
  config.width = config.height = 64;
  config.vsync = false;
  config.resizable = false;
  return probe.open(config, reason);
}

Vec2 Window::drawableSize() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::resize(int width, int height) {
  if (window_) SDL_SetWindowSize(window_, width, height);
}

void Window::clear(Rgba color) {
  Vec2 size = drawableSize();
  // The viewport is set again on each clear, so it follows the window after a resize.
  glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
  glClearColor(color.r, color.g, color.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Window::swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

ImageFile Window::readFrame() const {
  ImageFile image;
  Vec2 size = drawableSize();
  image.width = static_cast<int>(size.x);
  image.height = static_cast<int>(size.y);
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  // Without a window the size is 0 by 0, and the empty image returns before any GL call.
  if (image.rgba.empty()) return image;
  glFinish();
  // The finished drawing is in the back buffer only until swap(), after which its content is
  // undefined.
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // GL's rows start at the bottom; a picture's at the top.
  const size_t row = static_cast<size_t>(image.width) * 4;
  std::vector<std::uint8_t> swapRow(row);
  // Swaps rows from both ends towards the middle; with 5 rows, 0 and 4 then 1 and 3 trade places,
  // and row 2 stays.
  for (int y = 0; y < image.height / 2; ++y) {
    std::uint8_t* top = &image.rgba[y * row];
    std::uint8_t* bottom = &image.rgba[(image.height - 1 - y) * row];
    std::memcpy(swapRow.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, swapRow.data(), row);
  }
  // Blending leaves partial alpha in the frame; the picture on screen is opaque.
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

}  // namespace jr
