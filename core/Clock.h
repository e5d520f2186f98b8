// The game clock: time scale, scaled frame time, physics step length and game time.
// The arithmetic of a frame is the pure function planFrame, tested apart from the loop.
#pragma once

namespace jr {

struct FramePlan {
  float scaledFrameTime = 0;  // seconds of game time this frame covers
  int physicsSteps = 0;       // steps due this frame
  float remainder = 0;        // game time carried to the next frame
};

/// Scaled time accumulated / step length gives the steps due, at most maxSteps; what a cap
/// cuts off is dropped rather than carried, so a slow frame never snowballs.
FramePlan planFrame(float unscaledFrameTime, float timeScale, float accumulated, float stepLength,
                    int maxSteps);

class Clock {
 public:
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  /// Scaled frame time; while a physics step runs, the physics step length.
  float frameTime() const { return inPhysicsStep_ ? physicsStep_ : frameTime_; }
  float unscaledFrameTime() const { return unscaledFrameTime_; }
  float physicsStep() const { return physicsStep_; }
  void setPhysicsStep(float seconds) { physicsStep_ = seconds > 0 ? seconds : physicsStep_; }
  /// Scaled game time since the world started.
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  long frameCount() const { return frameCount_; }
  bool inPhysicsStep() const { return inPhysicsStep_; }
  int maxPhysicsStepsPerFrame() const { return maxSteps_; }
  void setMaxPhysicsStepsPerFrame(int steps) { maxSteps_ = steps > 0 ? steps : 1; }

  // The loop's side.
  FramePlan beginFrame(float unscaledFrameTime);
  void setInPhysicsStep(bool on) { inPhysicsStep_ = on; }
  void endFrame() { ++frameCount_; }
  void reset() { *this = Clock{}; }

 private:
  float timeScale_ = 1;
  float frameTime_ = 0;
  float unscaledFrameTime_ = 0;
  float physicsStep_ = 0.02f;
  float accumulated_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  long frameCount_ = 0;
  int maxSteps_ = 8;
  bool inPhysicsStep_ = false;
};

}  // namespace jr
