// A dense list of the scripts that receive one moment: {script, function} pairs walked in a
// tight loop. Removal leaves a hole (so a script taken out mid-pass is not called later in that
// pass); holes are squeezed out between passes. Beside each entry stands its class's run handler
// (frame list only), kept apart so that a list without any walks only the pairs, and the length
// of each run of entries with one handler, kept as entries join and leave.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/ScriptRegistry.h"

namespace jr {

struct MomentEntry {
  SceneScript* script = nullptr;  // null: a hole
  ScriptClassInfo::PlainMoment call = nullptr;
};

class MomentList {
 public:
  int add(SceneScript* script, ScriptClassInfo::PlainMoment call, FrameRunHandler run = nullptr) {
    const size_t index = entries_.size();
    entries_.push_back({script, call});
    runs_.push_back(run);
    runLengths_.push_back(0);
    if (run) {
      ++withRuns_;
      countIntoItsRun(index);
    }
    return static_cast<int>(index);
  }
  void remove(int index) {
    entries_[static_cast<size_t>(index)].script = nullptr;
    ++holes_;
  }
  /// Squeezes out holes, keeping order; `moved(script, newIndex)` reports every entry that moved.
  template <class Moved>
  void compact(Moved&& moved) {
    if (holes_ == 0) return;
    size_t out = 0;
    withRuns_ = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (!entries_[i].script) continue;
      if (out != i) {
        entries_[out] = entries_[i];
        runs_[out] = runs_[i];
        moved(entries_[out].script, static_cast<int>(out));
      }
      if (runs_[out]) ++withRuns_;
      ++out;
    }
    entries_.resize(out);
    runs_.resize(out);
    runLengths_.assign(out, 0);
    for (size_t i = 0; i < out; ++i)
      if (runs_[i]) countIntoItsRun(i);
    holes_ = 0;
  }
  const std::vector<MomentEntry>& entries() const { return entries_; }
  /// The run handler of each entry's class, null for most.
  const std::vector<FrameRunHandler>& runs() const { return runs_; }
  /// Where the run of entries of one handler that starts at `first` ends, while there are no
  /// holes (which split runs).
  size_t runEnd(size_t first) const {
    assert(holes_ == 0 && runLengths_[first] > 0 && "a run's start, in a list without holes");
    return first + runLengths_[first];
  }
  /// Whether any entry (holes included) has a run handler.
  bool hasRuns() const { return withRuns_ > 0; }
  size_t size() const { return entries_.size() - static_cast<size_t>(holes_); }
  /// Entries taken out since the last compaction.
  int holes() const { return holes_; }
  void reserve(size_t n) {
    entries_.reserve(n);
    runs_.reserve(n);
    runLengths_.reserve(n);
  }

 private:
  /// Entry `index`, the last so far, with a run handler: it lengthens the run before it or
  /// starts one.
  void countIntoItsRun(size_t index) {
    if (index > 0 && runs_[index - 1] == runs_[index])
      ++runLengths_[lastRunStart_];
    else
      runLengths_[lastRunStart_ = index] = 1;
  }

  std::vector<MomentEntry> entries_;
  std::vector<FrameRunHandler> runs_;
  std::vector<std::uint32_t> runLengths_;  // at the start of each run: how many entries it has
  size_t lastRunStart_ = 0;
  int holes_ = 0;
  int withRuns_ = 0;
};

}  // namespace jr
