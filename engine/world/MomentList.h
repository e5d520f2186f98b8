// A dense list of the scripts that receive one moment: {script, function} pairs walked in a
// tight loop (with the class's run handler, for the frame list). Removal leaves a hole (so a script
// taken out mid-pass is not called later in that pass); holes are squeezed out between passes.
#pragma once

#include <cstddef>
#include <vector>

#include "core/ScriptRegistry.h"

namespace jr {

struct MomentEntry {
  SceneScript* script = nullptr;  // null: a hole
  ScriptClassInfo::PlainMoment call = nullptr;
  FrameRunHandler run = nullptr;  // the class takes consecutive entries of its own at once
};

class MomentList {
 public:
  int add(SceneScript* script, ScriptClassInfo::PlainMoment call, FrameRunHandler run = nullptr) {
    entries_.push_back({script, call, run});
    return static_cast<int>(entries_.size() - 1);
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
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (!entries_[i].script) continue;
      if (out != i) {
        entries_[out] = entries_[i];
        moved(entries_[out].script, static_cast<int>(out));
      }
      ++out;
    }
    entries_.resize(out);
    holes_ = 0;
  }
  const std::vector<MomentEntry>& entries() const { return entries_; }
  size_t size() const { return entries_.size() - static_cast<size_t>(holes_); }
  /// Entries taken out since the last compaction.
  int holes() const { return holes_; }
  void reserve(size_t n) { entries_.reserve(n); }

 private:
  std::vector<MomentEntry> entries_;
  int holes_ = 0;
};

}  // namespace jr
