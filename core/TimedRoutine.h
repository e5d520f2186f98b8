// Routines: C++20 coroutines that wait a frame, some seconds of scaled game time, or until an
// operation is done. A script starts one with startRoutine; its first step runs at once. It
// stops when it ends, when its script stops it, or when its object leaves the active scene.
//
//   TimedRoutine blink() {
//     while (true) { flip(); co_await waitSeconds(0.5f); }
//   }
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "core/AsyncOperation.h"

namespace jr {

struct RoutineWait {
  enum class Kind { None, NextFrame, Seconds, Operation, Condition };
  Kind kind = Kind::None;
  double seconds = 0;  // for Seconds: how long, counted from the moment of suspension
  std::shared_ptr<const AsyncOperation> operation;
  std::function<bool()> condition;
};

class TimedRoutine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;

    TimedRoutine get_return_object() {
      return TimedRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  TimedRoutine() = default;
  explicit TimedRoutine(Handle h) : handle_(h) {}
  TimedRoutine(TimedRoutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  TimedRoutine& operator=(TimedRoutine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  TimedRoutine(const TimedRoutine&) = delete;
  TimedRoutine& operator=(const TimedRoutine&) = delete;
  ~TimedRoutine() { reset(); }

  explicit operator bool() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }
  RoutineWait& wait() { return handle_.promise().wait; }
  /// Runs the routine up to its next wait.
  void resume() {
    handle_.promise().wait = {};
    handle_.resume();
  }
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

 private:
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(TimedRoutine::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes on the next frame.
inline detail::WaitAwaiter nextFrame() {
  RoutineWait w;
  w.kind = RoutineWait::Kind::NextFrame;
  return {std::move(w)};
}
/// Resumes once this much scaled game time has passed.
inline detail::WaitAwaiter waitSeconds(double seconds) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Seconds;
  w.seconds = seconds;
  return {std::move(w)};
}
/// Resumes on the first frame on which the operation reports done.
inline detail::WaitAwaiter waitUntilDone(std::shared_ptr<const AsyncOperation> operation) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Operation;
  w.operation = std::move(operation);
  return {std::move(w)};
}
/// Resumes on the first frame on which the condition holds.
inline detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Condition;
  w.condition = std::move(condition);
  return {std::move(w)};
}

/// Identifies a started routine, for stopping it.
struct RoutineId {
  unsigned long long value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

}  // namespace jr
