// Fill amounts of filled images.
#include "app/window/ImageFill.h"

#include <algorithm>
#include <cmath>

#include "core/MathHelpers.h"

namespace jr {

bool ImageFill::isRadial(const UiImageState& image) {
  return image.filled &&
         (image.fillMethod == FillMethod::Radial90 || image.fillMethod == FillMethod::Radial180 ||
          image.fillMethod == FillMethod::Radial360);
}

// Cuts the rectangle and its texture coordinates by the same share, so the picture is cropped and
// not squeezed. A radial method passes through uncut, which is why isRadial() tells the two apart.
bool ImageFill::linearPart(const UiImageState& image, QuadCorners rect, QuadCorners& shown,
                           QuadCorners& uv) {
  shown = rect;
  uv = {0, 1, 1, 0};  // u left to right; v is 1 at the bottom edge, 0 at the top
  if (!image.filled) return true;
  const float amount = Clamp01(image.fillAmount);
  if (amount <= 0) return false;
  if (image.fillMethod == FillMethod::Horizontal) {
    // For x from 0 to 200 and an amount of 0.25, the cut is at 50 from the left or at 150 from the
    // right.
    const float cut = rect.x0 + (rect.x1 - rect.x0) * (image.fillOrigin == 1 ? 1 - amount : amount);
    if (image.fillOrigin == 1) {
      shown.x0 = cut;
      uv.x0 = 1 - amount;
    } else {
      shown.x1 = cut;
      uv.x1 = amount;
    }
  } else if (image.fillMethod == FillMethod::Vertical) {
    const float cut = rect.y0 + (rect.y1 - rect.y0) * (image.fillOrigin == 1 ? 1 - amount : amount);
    if (image.fillOrigin == 1) {
      shown.y0 = cut;
      uv.y0 = amount;
    } else {
      shown.y1 = cut;
      // v runs downwards while y runs up, so the bottom quarter covers v from 1 to 0.75.
      uv.y1 = 1 - amount;
    }
  }
  return true;
}

bool ImageFill::radialOutline(const UiImageState& image, QuadCorners rect, std::vector<Vec2>& out) {
  out.clear();
  const float amount = Clamp01(image.fillAmount);
  if (amount <= 0) return false;
  const float span = image.fillMethod == FillMethod::Radial90    ? 90
                     : image.fillMethod == FillMethod::Radial180 ? 180
                                                                 : 360;
  // Start directions, counted clockwise from straight down.
  const float startFromDown[4] = {0, 270, 180, 90};
  // Clockwise from down comes left at 90, up at 180 and right at 270, so origin 1, the right edge,
  // starts at 270.
  const float start = startFromDown[std::clamp(image.fillOrigin, 0, 3)];
  const Vec2 centre{(rect.x0 + rect.x1) / 2, (rect.y0 + rect.y1) / 2};
  const float halfW = std::fabs(rect.x1 - rect.x0) / 2, halfH = std::fabs(rect.y1 - rect.y0) / 2;
  if (halfW <= 0 || halfH <= 0) return false;
  const float sweep = span * amount;
  // Steps of at most 2 degrees: a sweep of 180 takes 90. The loop includes both ends, giving one
  // point more than steps.
  const int steps = std::max(2, static_cast<int>(std::ceil(sweep / 2)));
  for (int i = 0; i <= steps; ++i) {
    const float degrees = start + sweep * i / steps;
    const float a = degrees * 3.14159265f / 180;
    // Clockwise from down in a y-up plane.
    const Vec2 d{-std::sin(a), -std::cos(a)};
    // Stretches the direction until it meets the nearer edge. With half sizes 50 and 20, a
    // diagonal reaches 28.3 and ends 20 across and 20 up or down.
    const float reach = 1 / std::max(std::fabs(d.x) / halfW, std::fabs(d.y) / halfH);
    out.push_back(centre + d * reach);
  }
  return true;
}

}  // namespace jr
