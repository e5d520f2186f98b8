/*
 * Shows the checkpoint script's elapsed time on a text label, rewritten each frame. The label is
 * settled before the first frame, and hidden where there is no clock or its checkpoint list is
 * empty.
 */
#include "mission/MissionTimer.h"

#include <cstdio>

#include "mission/TextNumbers.h"

namespace jr {

void MissionTimer::beforeFirstFrame() {
  if (!label) label = object().text();
  // A scene without a route (the open map) runs no mission clock.
  const checkpoint* clock = keeper.get();
  if (label && (!clock || clock->cp.empty())) label.object().setActive(false);
}

void MissionTimer::onFrame() {
  const checkpoint* clock = keeper.get();
  if (!clock || !label) return;
  char line[32];
  // One decimal, rounded: 83.46 reads "83.5 s".
  const int length = std::snprintf(line, sizeof line, "%.1f s", clock->elapsed());
  setCounterText(label->text, std::string_view(line, static_cast<size_t>(length)));
}

void MissionTimer::describe(ClassTable<MissionTimer>& t) {
  t.field(JR_MEMBER(keeper));
  t.field(JR_MEMBER(label));
}

}  // namespace jr
