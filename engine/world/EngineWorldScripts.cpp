// Script lifecycle and dispatch: onCreate/onEnabled/onDisabled follow active-in-hierarchy and
// the enabled flag; a script joins the per-moment lists at the start of the next frame (after
// its beforeFirstFrame) and leaves them at once, leaving a hole the current pass skips.
#include <cassert>
#include <cstddef>
#include <type_traits>

#include "core/GuardedCall.h"
#include "engine/store/ScriptHost.h"
#include "engine/world/EngineWorldImpl.h"

namespace jr {

ScriptSlot& EngineWorld::Impl::addScript(ObjectRecord& record, std::unique_ptr<SceneScript> script,
                                         const ScriptClassInfo& info) {
  auto slot = std::make_unique<ScriptSlot>();
  slot->record = &record;
  slot->script = std::move(script);
  ScriptHost::bind(*slot->script, *slot, self, info);
  record.scripts.push_back(std::move(slot));
  return *record.scripts.back();
}

ScriptSlot* EngineWorld::Impl::slotOf(const SceneScript& script) const {
  return ScriptHost::slotOf(script);
}

void EngineWorld::Impl::syncScripts(ObjectRecord& record) {
  for (size_t i = 0; i < record.scripts.size(); ++i) syncScript(*record.scripts[i]);
}

void EngineWorld::Impl::syncScript(ScriptSlot& slot) {
  ObjectRecord& r = *slot.record;
  auto live = [&] { return r.alive && r.inWorld && !r.destroying; };
  if (!live()) return;
  if (r.activeInHierarchy && !slot.created) {
    slot.created = true;
    callMoment(slot, Moment::Create);
    if (!live()) return;
  }
  // Flags change before each callback, so a callback that flips them again is seen by the
  // nested call it makes.
  bool wanted = r.activeInHierarchy && slot.created && slot.script->enabled();
  if (wanted && !slot.enabledCalled) {
    slot.enabledCalled = true;
    slot.joinIndex = static_cast<int>(joining.size());
    joining.push_back(&slot);
    callMoment(slot, Moment::Enabled);
  } else if (!wanted && slot.enabledCalled) {
    slot.enabledCalled = false;
    leaveLists(slot);
    callMoment(slot, Moment::Disabled);
  }
}

void EngineWorld::Impl::leaveLists(ScriptSlot& slot) {
  for (int k = 0; k < kListedMomentCount; ++k) {
    if (slot.listIndex[k] < 0) continue;
    lists[k].remove(slot.listIndex[k]);
    slot.listIndex[k] = -1;
  }
  if (slot.joinIndex >= 0) {
    joining[static_cast<size_t>(slot.joinIndex)] = nullptr;
    slot.joinIndex = -1;
  }
}

void EngineWorld::Impl::admitJoiningScripts() {
  // A beforeFirstFrame may create objects whose scripts join in this same pass.
  for (size_t i = 0; i < joining.size(); ++i) {
    ScriptSlot* slot = joining[i];
    if (!slot) continue;
    slot->joinIndex = -1;
    joining[i] = nullptr;
    if (!slot->startedFirstFrame) {
      slot->startedFirstFrame = true;
      callMoment(*slot, Moment::BeforeFirstFrame);
      // It may have disabled itself, or been put back in the queue by a disable and enable.
      if (!slot->enabledCalled || slot->joinIndex >= 0) continue;
    }
    const ScriptClassInfo& info = slot->script->scriptClass();
    for (int k = 0; k < kListedMomentCount; ++k) {
      const Moment moment = kListedMoments[static_cast<size_t>(k)];
      ScriptClassInfo::PlainMoment fn = info.moment(moment);
      if (!fn || slot->listIndex[k] >= 0) continue;
      const FrameRunHandler run = moment == Moment::Frame ? info.frameRun : nullptr;
      slot->listIndex[k] = lists[k].add(slot->script.get(), fn, run);
    }
  }
  joining.clear();
}

void EngineWorld::Impl::dispatch(Moment which) {
  const int k = momentList(which);
  assert(k >= 0 && "a moment walked from a list");
  MomentList& list = lists[k];
  const auto& entries = list.entries();
  const size_t count = entries.size();  // joins wait for the next frame, so this holds
  const std::string_view moment = momentName(which);
  // A copy of each entry: a callback that disables its script or deactivates its object turns
  // the entry into a hole before it may throw.
  if (!list.hasRuns()) {
    for (size_t i = 0; i < count; ++i) {
      const MomentEntry e = entries[i];
      if (e.script) guardedCall(log, *e.script, moment, [&e] { e.call(*e.script); });
    }
  } else {
    const auto& runs = list.runs();
    for (size_t i = 0; i < count;) {
      if (runs[i]) {
        i = takeRun(list, i, count, moment);
        continue;
      }
      const MomentEntry e = entries[i];
      if (e.script) guardedCall(log, *e.script, moment, [&e] { e.call(*e.script); });
      ++i;
    }
  }
  compactList(k);
}

size_t EngineWorld::Impl::takeRun(const MomentList& list, size_t first, size_t count,
                                  std::string_view moment) {
  const auto& entries = list.entries();
  const auto& runs = list.runs();
  const FrameRunHandler run = runs[first];
  size_t end = first;
  if (list.holes() == 0) {
    end = list.runEnd(first);
  } else {  // a script taken out since the last squeeze splits runs: read the run from the list
    while (end < count && runs[end] == run && entries[end].script) ++end;
    if (end == first) return first + 1;  // a hole
  }
  static_assert(std::is_standard_layout_v<MomentEntry> && offsetof(MomentEntry, script) == 0,
                "a run is read in place from the entries' script pointers");
  const ScriptRunView scripts{reinterpret_cast<const char*>(&entries[first]), sizeof(MomentEntry),
                              end - first};
  const int holes = list.holes();
  size_t i = first;
  while (true) {
    // The handler calls nothing outside its scripts, so the run holds while it works.
    i += run(scripts.from(i - first));
    if (i == end) return end;
    // This one needs its own call, which may take scripts out of the lists: then the run is
    // read again from the list.
    const MomentEntry e = entries[i];
    guardedCall(log, *e.script, moment, [&e] { e.call(*e.script); });
    if (++i == end || list.holes() != holes) return i;
  }
}

void EngineWorld::Impl::compactList(int k) {
  lists[k].compact(
      [k](SceneScript* script, int index) { ScriptHost::slotOf(*script)->listIndex[k] = index; });
}

void EngineWorld::Impl::callMoment(ScriptSlot& slot, Moment moment) {
  ScriptClassInfo::PlainMoment fn = slot.script->scriptClass().moment(moment);
  if (!fn) return;
  guardedCall(log, *slot.script, momentName(moment), [&slot, fn] { fn(*slot.script); });
}

}  // namespace jr
