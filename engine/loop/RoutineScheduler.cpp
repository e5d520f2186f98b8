// RoutineScheduler: entries are walked by index because a step may start more routines (the
// vector grows) or stop others (they are only flagged); stopped entries go at the end of a pass.
#include "engine/loop/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "core/GuardedCall.h"
#include "core/ScriptRegistry.h"
#include "engine/store/ObjectRecord.h"

namespace jr {
namespace {

/// A routine's step or wait condition, reported as the "routine" moment of its owner.
template <class Call>
bool guardedRoutineCall(ConsoleLog& log, const ScriptSlot* owner, Call&& call) {
  if (owner && owner->script) return guardedCall(log, *owner->script, "routine", call);
  return guardedCallOf(
      log, [](auto report) { report("TimedRoutine", "routine", ""); }, call);
}

}  // namespace

RoutineScheduler::~RoutineScheduler() = default;

// The entry is stored and counted before its first step, so that step can already find the routine
// by id or owner and stop it. An empty routine, or one that ends in its first step, yields a
// default id.
RoutineId RoutineScheduler::start(ScriptSlot& owner, TimedRoutine routine, const Clock& clock,
                                  long frameSerial) {
  if (!routine) return {};
  Entry entry;
  entry.id = RoutineId{nextId_++};
  entry.owner = &owner;
  entry.routine = std::move(routine);
  ++owner.liveRoutines;
  entries_.push_back(std::move(entry));
  // Read before stepping, since the step may start other routines and back() would then be another
  // entry.
  RoutineId id = entries_.back().id;
  if (!step(entries_.size() - 1, clock, frameSerial)) return {};
  return id;
}

bool RoutineScheduler::step(size_t index, const Clock& clock, long frameSerial) {
  entries_[index].running = true;
  TimedRoutine::Handle handle = entries_[index].routine.handle();
  handle.promise().wait = {};
  handle.resume();
  Entry& entry = entries_[index];  // the vector may have grown during the step
  // Cleared before any finish() below, which frees the coroutine only when it is not running.
  entry.running = false;
  if (handle.promise().error) {
    // Rethrown inside the guard so that an error stored in the promise is logged like one thrown
    // by a wait condition.
    guardedRoutineCall(log_, entry.owner,
                       [error = handle.promise().error] { std::rethrow_exception(error); });
    finish(entry);
    return false;
  }
  // A routine stopped during its own step was only flagged then; this second finish() frees it
  // without lowering the count again.
  if (entry.stopped || handle.done()) {
    finish(entry);
    return false;
  }
  const RoutineWait& wait = handle.promise().wait;
  entry.suspendedFrame = frameSerial;
  // A wait of 2 seconds begun at time 10 ends at the first pass where the clock reads 12 or more.
  entry.resumeAt = wait.kind == RoutineWait::Kind::Seconds ? clock.time() + wait.seconds : 0;
  return true;
}

bool RoutineScheduler::due(Entry& entry, const Clock& clock, long frameSerial) {
  RoutineWait& wait = entry.routine.handle().promise().wait;
  switch (wait.kind) {
    case RoutineWait::Kind::Seconds:
      return clock.time() >= entry.resumeAt;
    case RoutineWait::Kind::Operation:
      return !wait.operation || wait.operation->isDone();
    case RoutineWait::Kind::Condition: {
      bool met = false;
      if (guardedRoutineCall(log_, entry.owner, [&] { met = !wait.condition || wait.condition(); }))
        return met;
      // The condition threw, so the routine is dropped here and false keeps resumeDue from
      // stepping it.
      finish(entry);
      return false;
    }
    case RoutineWait::Kind::NextFrame:
    case RoutineWait::Kind::None:
      // A routine suspended in frame 7 resumes in frame 8 at the earliest, even if a pass still
      // follows in frame 7.
      return frameSerial > entry.suspendedFrame;
  }
  return false;
}

void RoutineScheduler::resumeDue(const Clock& clock, long frameSerial) {
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = entries_[i];
    if (entry.stopped || !entry.routine) continue;
    if (due(entry, clock, frameSerial)) step(i, clock, frameSerial);
  }
  compact();
}

// May be called twice for one entry, yet lowers the owner's count once. The coroutine is destroyed
// only while suspended; destroying it in the middle of its own step would be undefined behaviour.
void RoutineScheduler::finish(Entry& entry) {
  if (!entry.stopped) --entry.owner->liveRoutines;
  entry.stopped = true;
  if (!entry.running) entry.routine.reset();
}

void RoutineScheduler::stop(RoutineId id) {
  for (auto& entry : entries_)
    if (entry.id == id && !entry.stopped) finish(entry);
}

void RoutineScheduler::stopAllOf(const ScriptSlot* owner) {
  // The owner's count spares a walk over the list when it has no live routines.
  if (owner->liveRoutines == 0) return;
  for (auto& entry : entries_)
    if (entry.owner == owner && !entry.stopped) finish(entry);
}

void RoutineScheduler::compact() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const Entry& e) { return e.stopped && !e.running; }),
                 entries_.end());
}

int RoutineScheduler::activeCount() const {
  int n = 0;
  // Stopped entries stay in the list until compact(), so its size would count too many.
  for (const auto& entry : entries_) n += entry.stopped ? 0 : 1;
  return n;
}

bool RoutineScheduler::isRunning(RoutineId id) const {
  for (const auto& entry : entries_)
    if (entry.id == id) return !entry.stopped;
  // An id already compacted away gets the same answer as a stopped one.
  return false;
}

}  // namespace jr
