// Where the wall time of the last frames went: the frame's steps (scripts, physics, routines,
// the GUI pass, the end of the frame, and the window's drawing) timed with the steady clock
// into a ring of recent frames. Off until asked for, so a headless frame pays one branch.
#pragma once

#include <array>
#include <chrono>

namespace jr {

enum class FrameStep { Scripts, Physics, Routines, Gui, EndOfFrame, Draw, Count };
constexpr int kFrameStepCount = static_cast<int>(FrameStep::Count);

/// A short lower-case name for graphs and logs ("scripts", "physics", ...).
const char* frameStepName(FrameStep step);

/// One frame's wall time, seconds.
struct FrameStepTimes {
  std::array<float, kFrameStepCount> seconds{};  // per step
  float frame = 0;                               // the whole frame, drawing included

  float of(FrameStep step) const { return seconds[static_cast<int>(step)]; }
  /// The steps added up; the frame less what fell between them.
  float stepsTotal() const;
};

class FrameStepClock {
 public:
  static constexpr int kFrames = 240;  // four seconds at 60 frames a second

  bool enabled() const { return enabled_; }
  /// Starts or stops measuring; the frames kept so far stay.
  void setEnabled(bool on) {
    enabled_ = on;
    current_ = {};
    start_ = last_ = Clock::now();  // a frame under way counts from here
  }

  /// The engine's side, in frame order: begin, a lap after each step (the time since the
  /// previous lap goes to that step), end.
  void beginFrame() {
    if (!enabled_) return;
    current_ = {};
    start_ = last_ = Clock::now();
  }
  void lap(FrameStep step) {
    if (!enabled_) return;
    const Clock::time_point now = Clock::now();
    current_.seconds[static_cast<int>(step)] += seconds(now - last_);
    last_ = now;
  }
  void endFrame();
  /// Adds time spent after the engine's frame (the window's drawing) to the latest frame.
  void addToLatest(FrameStep step, float secondsSpent);

  /// Frames kept, at most kFrames.
  int count() const { return count_; }
  /// A kept frame: 0 the latest, count() - 1 the oldest.
  const FrameStepTimes& ago(int framesAgo) const;
  void clear() { count_ = 0; }

 private:
  using Clock = std::chrono::steady_clock;
  static float seconds(Clock::duration d) { return std::chrono::duration<float>(d).count(); }

  bool enabled_ = false;
  FrameStepTimes current_;
  Clock::time_point start_, last_;
  std::array<FrameStepTimes, kFrames> ring_{};
  int next_ = 0;  // where the next frame goes
  int count_ = 0;
};

}  // namespace jr
