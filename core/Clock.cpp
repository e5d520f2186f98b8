// The frame arithmetic of the game clock.
#include "core/Clock.h"

#include <cassert>
#include <cmath>

namespace jr {
namespace {

// A remainder this close below a whole step counts as that step: 1/60-s frames must add up
// to exact 0.03-s steps although neither is exact in binary.
constexpr double kStepTolerance = 1e-6;

}  // namespace

FramePlan planFrame(float unscaledFrameTime, float timeScale, float accumulated, float stepLength,
                    int maxSteps) {
  assert(stepLength > 0 && "planFrame needs a positive physics step length");
  assert(maxSteps > 0 && "planFrame needs at least one physics step per frame");
  FramePlan plan;
  double scaled = double(std::fmax(unscaledFrameTime, 0.0f)) * std::fmax(timeScale, 0.0f);
  plan.scaledFrameTime = static_cast<float>(scaled);
  double total = double(accumulated) + scaled;
  double step = stepLength;
  double steps = std::floor(total / step);
  double rest = total - steps * step;
  if (rest >= step - kStepTolerance) {
    steps += 1;
    rest -= step;
  }
  if (rest < 0) rest = 0;
  if (steps > maxSteps) steps = maxSteps;  // the cut-off steps are dropped with their time
  plan.physicsSteps = static_cast<int>(steps);
  plan.remainder = static_cast<float>(rest);
  return plan;
}

FramePlan Clock::beginFrame(float unscaledFrameTime) {
  FramePlan plan = planFrame(unscaledFrameTime, timeScale_, accumulated_, physicsStep_, maxSteps_);
  unscaledFrameTime_ = std::fmax(unscaledFrameTime, 0.0f);
  frameTime_ = plan.scaledFrameTime;
  time_ += plan.scaledFrameTime;
  unscaledTime_ += unscaledFrameTime_;
  accumulated_ = plan.remainder;
  return plan;
}

}  // namespace jr
