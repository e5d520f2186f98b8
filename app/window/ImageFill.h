// Which part of a UiImage shows: all of it, or for a filled image the fill amount of it,
// cut from the fill origin. Works in a y-up rectangle (screen pixels or an object's plane).
#pragma once

#include <vector>

#include "app/window/QuadPainter.h"
#include "core/UiElements.h"

namespace jr {

struct ImageFill {
  /// Horizontal fills start on the left (origin 0) or right (1); vertical ones at the bottom
  /// (0) or top (1). Radial fills turn clockwise from the bottom (0), right (1), top (2) or
  /// left (3) edge's middle.
  static bool isRadial(const UiImageState& image);

  /// The shown part of `rect` (x0 < x1 left to right, y0 < y1 bottom to top) and its texture
  /// coordinates (v from the picture's top). False when nothing shows.
  static bool linearPart(const UiImageState& image, QuadCorners rect, QuadCorners& shown,
                         QuadCorners& uv);
  /// The outline of a radial fill, for a fan around the rectangle's centre. False when
  /// nothing shows.
  static bool radialOutline(const UiImageState& image, QuadCorners rect, std::vector<Vec2>& out);
};

}  // namespace jr
