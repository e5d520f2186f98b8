// One frame of a world, in the order scripts rely on: web completions and messages, new
// scripts' beforeFirstFrame, physics steps (scripts, physics, contacts), onFrame, routines and
// repeating calls, afterFrame, beforeDraw, the GUI pass, and the end of the frame. The loop owns
// the order and the messages waiting for a frame; the world does each step through LoopHost.
#pragma once

#include <vector>

#include "core/Moment.h"
#include "core/World.h"
#include "engine/loop/FrameSteps.h"

namespace jr {

class RepeatingCalls;
class RoutineScheduler;

/// What the frame loop asks of the world it runs.
class LoopHost {
 public:
  /// Hands the answers of finished web requests to their callbacks.
  virtual void completeWebAnswers() = 0;
  /// Calls the message's operation on its object (the log says why when there is none).
  virtual bool deliver(const ObjectMessage& message) = 0;
  /// beforeFirstFrame for new scripts, then they join the moment lists.
  virtual void admitJoiningScripts() = 0;
  /// Calls a listed moment on every script in its list.
  virtual void dispatch(Moment moment) = 0;
  /// Steps the physics world by `seconds`.
  virtual void stepPhysics(float seconds) = 0;
  /// Calls the contacts and trigger entries of the last physics step on the scripts.
  virtual void deliverPhysicsEvents() = 0;
  /// Moves the playheads of sounds and animations on by `seconds` of scaled time.
  virtual void advanceMedia(float seconds) = 0;
  /// Destroys what was queued for destruction and finishes background scene loads.
  virtual void endOfFrame() = 0;

 protected:
  ~LoopHost() = default;
};

class FrameLoop {
 public:
  FrameLoop(LoopHost& host, Clock& clock, Input& input, ImmediateGui& gui,
            RoutineScheduler& routines, RepeatingCalls& calls)
      : host_(host), clock_(clock), input_(input), gui_(gui), routines_(routines), calls_(calls) {}

  void run(float unscaledFrameTime);
  /// For the start of the next frame.
  void queueMessage(ObjectMessage message) { queued_.push_back(std::move(message)); }
  /// For the first frame that starts `delaySeconds` of unscaled time from now.
  void queueMessage(ObjectMessage message, double delaySeconds);

  /// The frame under way, or the last one between frames.
  long serial() const { return serial_; }
  FrameStepClock& steps() { return steps_; }

 private:
  void runPhysicsSteps(int steps);
  void runGuiPass();

  LoopHost& host_;
  Clock& clock_;
  Input& input_;
  ImmediateGui& gui_;
  RoutineScheduler& routines_;
  RepeatingCalls& calls_;
  long serial_ = 0;
  FrameStepClock steps_;
  std::vector<ObjectMessage> queued_;
  struct DelayedMessage {
    double dueAt = 0;  // unscaled time
    ObjectMessage message;
  };
  std::vector<DelayedMessage> delayed_;  // in the order they were queued
};

}  // namespace jr
