/*
 * Each frame rounds the body's speed to whole km/h and rewrites the label only when that number
 * changes.
 */
#include "mission/SpeedReadout.h"

#include <cmath>
#include <cstdio>

#include "mission/TextNumbers.h"

namespace jr {

namespace {
constexpr float kKmhPerMetrePerSecond = 3.6f;
}  // namespace

void SpeedReadout::onFrame() {
  if (!label || !vehicle) return;
  const long kmh = std::lround(vehicle.velocity().length() * kKmhPerMetrePerSecond);
  // A speed is never negative, so the initial -1 makes the first reading show, even 0.
  if (kmh == shown_) return;
  shown_ = kmh;
  char line[32];
  const int length = std::snprintf(line, sizeof line, "%ld km/h", kmh);
  setCounterText(label->text, std::string_view(line, static_cast<size_t>(length)));
}

void SpeedReadout::describe(ClassTable<SpeedReadout>& t) {
  t.field(JR_MEMBER(vehicle));
  t.field(JR_MEMBER(label));
}

}  // namespace jr
