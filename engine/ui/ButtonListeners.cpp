// ButtonListeners: the listener holds the binding by value and looks the script up at click
// time, so a destroyed target is skipped rather than called.
#include "engine/ui/ButtonListeners.h"

#include "core/ScriptRegistry.h"
#include "engine/store/ObjectRecord.h"

namespace jr {
namespace {

struct BoundCall {
  ButtonBinding binding;
  void operator()() const {
    ObjectRecord* target = liveRecord(binding.target);
    if (!target) return;
    for (const auto& slot : target->scripts) {
      if (&slot->script->scriptClass() != binding.scriptClass) continue;
      binding.operation->call(*slot->script, binding.argument);
      return;
    }
  }
};

}  // namespace

void rebuildButtonListeners(ObjectRecord& record) {
  if (!record.button) return;
  record.button->onClick.clear();
  for (const auto& binding : record.buttonBindings)
    record.button->onClick.push_back(BoundCall{binding});
}

}  // namespace jr
