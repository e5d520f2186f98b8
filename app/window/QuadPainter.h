// Flat and textured quads in whatever matrix is current: the one drawing call that the
// interface renderers share.
#pragma once

#include <vector>

#include "core/UiElements.h"
#include "core/Vec.h"

namespace jr {

struct QuadCorners {
  float x0, y0, x1, y1;  // opposite corners, in the current matrix's units
};

struct QuadPainter {
  /// Sets up flat, blended drawing in screen pixels over the whole window; y grows downwards
  /// when `yDown` (the immediate GUI's coordinates), upwards otherwise (the retained UI's).
  static void beginScreenSpace(Vec2 screenSize, bool yDown);
  static void fill(QuadCorners at, Rgba color);
  /// `texture` stretched over the quad; (u0, v0) meets (x0, y0). Tinted by `color`.
  static void textured(unsigned texture, QuadCorners at, Rgba color, QuadCorners uv = {0, 0, 1, 1});
  /// A filled triangle fan around `centre` through `points`, for radial fills.
  static void fan(Vec2 centre, const Vec2* points, int count, Rgba color);
  /// A retained image in the quad: its fill (linear or radial) and tint, textured when
  /// `texture` is not 0. `outline` is scratch space kept by the caller between frames.
  static void image(const UiImageState& image, QuadCorners at, unsigned texture,
                    std::vector<Vec2>& outline);
};

}  // namespace jr
