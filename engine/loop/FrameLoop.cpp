// The frame loop: the order of a frame's steps and the messages waiting for a frame.
#include "engine/loop/FrameLoop.h"

#include <algorithm>

#include "engine/loop/RepeatingCalls.h"
#include "engine/loop/RoutineScheduler.h"

namespace jr {

void FrameLoop::queueMessage(ObjectMessage message, double delaySeconds) {
  if (delaySeconds <= 0) return queueMessage(std::move(message));
  delayed_.push_back({clock_.unscaledTime() + delaySeconds, std::move(message)});
}

void FrameLoop::run(float unscaledFrameTime) {
  ++serial_;
  steps_.beginFrame();
  host_.completeWebAnswers();
  if (!delayed_.empty()) {
    const double now = clock_.unscaledTime();
    for (auto& delayed : delayed_)
      if (delayed.dueAt <= now + 1e-9) queued_.push_back(std::move(delayed.message));
    std::erase_if(delayed_, [now](const DelayedMessage& d) { return d.dueAt <= now + 1e-9; });
  }
  if (!queued_.empty()) {
    std::vector<ObjectMessage> messages;
    messages.swap(queued_);
    for (const auto& message : messages) host_.deliver(message);
  }
  // beforeFirstFrame runs before the step count is planned, so a script that sets the physics
  // step length there gets it from its first frame on.
  host_.admitJoiningScripts();
  steps_.lap(FrameStep::Scripts);  // web answers, messages and joining scripts
  FramePlan plan = clock_.beginFrame(unscaledFrameTime);
  runPhysicsSteps(plan.physicsSteps);
  host_.dispatch(Moment::Frame);
  steps_.lap(FrameStep::Scripts);
  routines_.resumeDue(clock_, serial_);
  calls_.runDue(clock_.time());
  steps_.lap(FrameStep::Routines);
  host_.dispatch(Moment::AfterFrame);
  host_.dispatch(Moment::BeforeDraw);
  steps_.lap(FrameStep::Scripts);
  runGuiPass();
  steps_.lap(FrameStep::Gui);
  host_.advanceMedia(clock_.frameTime());
  host_.endOfFrame();
  input_.endFrame();
  clock_.endFrame();
  steps_.endFrame();
}

void FrameLoop::runPhysicsSteps(int steps) {
  for (int s = 0; s < steps; ++s) {
    clock_.setInPhysicsStep(true);
    host_.dispatch(Moment::PhysicsStep);
    steps_.lap(FrameStep::Scripts);
    host_.stepPhysics(clock_.physicsStep());
    steps_.lap(FrameStep::Physics);
    host_.deliverPhysicsEvents();
    clock_.setInPhysicsStep(false);
  }
}

void FrameLoop::runGuiPass() {
  gui_.beginPass();
  host_.dispatch(Moment::Gui);
  gui_.endPass();
}

}  // namespace jr
