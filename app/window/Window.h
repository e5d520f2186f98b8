// The desktop window: an SDL window with an OpenGL 2.1 context, vsync, its drawable size,
// and reading back the frame just drawn.
#pragma once

#include <SDL_events.h>

#include <string>

#include "app/window/ImageFile.h"
#include "core/Vec.h"

struct SDL_Window;

namespace jr {

struct WindowConfig {
  std::string title = "Jetroad";
  int width = 1280, height = 720;  // pixels
  bool vsync = true;
  bool resizable = true;
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Opens the window and its GL context. False with `error` saying what failed.
  bool open(const WindowConfig& config, std::string& error);
  /// True when a window with a GL context can be opened here (`reason` says why not).
  static bool canOpen(std::string& reason);

  /// Pixels to draw into (the window's size on screens without scaling).
  Vec2 drawableSize() const;
  void resize(int width, int height);
  /// Clears the whole frame to `color`, before anything is drawn.
  void clear(Rgba color);
  void swap();
  /// The frame drawn so far (before swap), top row first.
  ImageFile readFrame() const;

  SDL_Window* handle() const { return window_; }
  /// The window's OpenGL context (an SDL_GLContext).
  void* glContext() const { return context_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool videoStarted_ = false;
};

}  // namespace jr
