// fpsdisplay: shows the smoothed frame time and frame rate on the text of its own object.
#include "mission/fpsdisplay.h"

#include <cmath>
#include <cstdio>

#include "mission/TextNumbers.h"

namespace jr {

namespace {
constexpr float kSmoothing = 0.1f;  // share of the newest frame in the average
}  // namespace

void fpsdisplay::onFrame() { deltaTime += (world().clock().frameTime() - deltaTime) * kSmoothing; }

void fpsdisplay::onGuiPass() {
  UiText label = object().text();
  if (!label) return;
  // A clock stopped from the start leaves no frame time to divide by: 0 fps, not infinity.
  // The rate is a whole number with halves rounded away from zero.
  const long rate = deltaTime > 0 ? std::lround(1 / deltaTime) : 0;
  char line[64];
  int length = std::snprintf(line, sizeof line, "%.1f ms (%ld fps)",
                             static_cast<double>(deltaTime * 1000), rate);
  setCounterText(label->text, std::string_view(line, static_cast<size_t>(length)));
}

void fpsdisplay::describe(ClassTable<fpsdisplay>&) {}

}  // namespace jr
