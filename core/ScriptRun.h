// Scripts of one class that the engine calls one after another for their frame, handed to the
// class at once so that it can do their work side by side. A class opts in with
//
//   static size_t onFrameRun(ScriptRun<T> run) noexcept;
//
// beside its onFrame. It does the frame of the run's scripts from the front, in order, each
// with exactly the effect its onFrame would have, and returns how many it did; it stops before
// the first one that needs its onFrame (the engine calls that one, then goes on with the rest).
// It calls nothing outside the run's scripts, so nothing else can run in between.
#pragma once

#include <cstddef>

namespace jr {

class SceneScript;

/// Where the engine keeps the run: `count` script pointers, `stride` bytes apart (they stand in
/// the engine's list entries, which are read in place).
struct ScriptRunView {
  const char* first = nullptr;
  size_t stride = sizeof(SceneScript*);
  size_t count = 0;
  SceneScript* at(size_t i) const {
    return *reinterpret_cast<SceneScript* const*>(first + i * stride);
  }
  ScriptRunView from(size_t i) const { return {first + i * stride, stride, count - i}; }
};

template <class T>
class ScriptRun {
 public:
  explicit ScriptRun(ScriptRunView scripts) : scripts_(scripts) {}
  size_t size() const { return scripts_.count; }
  T& operator[](size_t i) const { return static_cast<T&>(*scripts_.at(i)); }

 private:
  ScriptRunView scripts_;
};

/// How the registry stores a class's onFrameRun; null for a class without one.
using FrameRunHandler = size_t (*)(ScriptRunView) noexcept;

}  // namespace jr
