// RepeatingCalls: a flat list walked by index; calls scheduled during a pass wait for the next.
#include "engine/loop/RepeatingCalls.h"

#include <algorithm>

#include "core/GuardedCall.h"
#include "core/ScriptRegistry.h"
#include "engine/store/ObjectRecord.h"

namespace jr {

// Keeps scheduled script operations and calls those that are due. liveCalls on the owner equals
// its uncancelled entries: schedule raises it, while cancel and the run of a one-off lower it, and
// at zero cancel and pending skip the walk. Cancelling only flags an entry; runDue erases flagged
// ones after its loop, so indices hold while operations run.
void RepeatingCalls::schedule(ScriptSlot& owner, const OperationInfo& operation, double dueAt,
                              double period) {
  ++owner.liveCalls;
  entries_.push_back({&owner, &operation, dueAt, period, false});
}

bool RepeatingCalls::matches(const Entry& e, const ScriptSlot* owner, std::string_view operation) {
  return !e.cancelled && e.owner == owner && (operation.empty() || e.operation->name == operation);
}

void RepeatingCalls::cancel(const ScriptSlot* owner, std::string_view operation) {
  if (owner->liveCalls == 0) return;
  for (auto& e : entries_)
    if (matches(e, owner, operation)) {
      e.cancelled = true;
      --e.owner->liveCalls;
    }
}

bool RepeatingCalls::pending(const ScriptSlot* owner, std::string_view operation) const {
  if (owner->liveCalls == 0) return false;
  for (const auto& e : entries_)
    if (matches(e, owner, operation)) return true;
  return false;
}

void RepeatingCalls::runDue(double now) {
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    if (e.cancelled || e.dueAt > now) continue;
    // The next time counts from dueAt, not from now, so late passes cause no drift. With dueAt 1,
    // period 0.5 and now 2.2, this pass calls once and sets 1.5; later passes catch up.
    if (e.period > 0)
      e.dueAt += e.period;
    else {
      e.cancelled = true;  // a one-off is no longer pending while it runs
      --e.owner->liveCalls;
    }
    // Copied out before the call: the operation may schedule more, and a growing vector would
    // leave e dangling.
    ScriptSlot* owner = e.owner;
    const OperationInfo* operation = e.operation;
    guardedCall(log_, *owner->script, operation->name,
                [&] { operation->call(*owner->script, {}); });
  }
  entries_.erase(
      std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.cancelled; }),
      entries_.end());
}

int RepeatingCalls::pendingCount() const {
  int n = 0;
  for (const auto& e : entries_) n += e.cancelled ? 0 : 1;
  return n;
}

}  // namespace jr
