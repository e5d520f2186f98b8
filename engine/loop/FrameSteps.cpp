// The ring of frame step times.
#include "engine/loop/FrameSteps.h"

#include <cassert>

namespace jr {

// Names the frame steps and keeps the latest measured frames in a ring, where next_ is the slot to
// fill and the newest frame sits just before it. Once the ring is full, each new frame overwrites
// the oldest.
const char* frameStepName(FrameStep step) {
  switch (step) {
    case FrameStep::Scripts:
      return "scripts";
    case FrameStep::Physics:
      return "physics";
    case FrameStep::Routines:
      return "routines";
    case FrameStep::Gui:
      return "gui";
    case FrameStep::EndOfFrame:
      return "end of frame";
    case FrameStep::Draw:
      return "drawing";
    case FrameStep::Count:
      break;
  }
  return "?";
}

float FrameStepTimes::stepsTotal() const {
  float sum = 0;
  for (float s : seconds) sum += s;
  return sum;
}

void FrameStepClock::endFrame() {
  if (!enabled_) return;
  lap(FrameStep::EndOfFrame);
  // The lap has just moved last_ to the present, so the frame ends exactly where its final step
  // does.
  current_.frame = seconds(last_ - start_);
  ring_[next_] = current_;
  next_ = (next_ + 1) % kFrames;
  if (count_ < kFrames) ++count_;
}

void FrameStepClock::addToLatest(FrameStep step, float secondsSpent) {
  if (count_ == 0) return;
  // Adding kFrames first keeps the index from going negative: with next_ at 0, the latest frame is
  // in slot 239.
  FrameStepTimes& latest = ring_[(next_ + kFrames - 1) % kFrames];
  latest.seconds[static_cast<int>(step)] += secondsSpent;
  latest.frame += secondsSpent;
}

const FrameStepTimes& FrameStepClock::ago(int framesAgo) const {
  assert(framesAgo >= 0 && framesAgo < count_ && "FrameStepClock::ago: no such frame kept");
  // With next_ at 2, ago(3) reads slot (2 + 240 - 1 - 3) % 240 = 238.
  return ring_[(next_ + kFrames - 1 - framesAgo) % kFrames];
}

}  // namespace jr
