// The registry of script classes and the lookups of their fields and operations by name.
#include "core/ScriptRegistry.h"

#include <algorithm>
#include <cassert>

namespace jr {

const FieldInfo* ScriptClassInfo::field(std::string_view fieldName) const {
  auto it = std::find_if(fields.begin(), fields.end(),
                         [&](const FieldInfo& f) { return f.name == fieldName; });
  return it == fields.end() ? nullptr : &*it;
}

const OperationInfo* ScriptClassInfo::operation(std::string_view operationName) const {
  auto it = std::find_if(operations.begin(), operations.end(),
                         [&](const OperationInfo& o) { return o.name == operationName; });
  return it == operations.end() ? nullptr : &*it;
}

ScriptRegistry& ScriptRegistry::global() {
  static ScriptRegistry registry;
  return registry;
}

ScriptClassInfo& ScriptRegistry::emplace(std::string name) {
  assert(byName_.find(name) == byName_.end() && "a script class name is registered only once");
  auto info = std::make_unique<ScriptClassInfo>();
  info->name = std::move(name);
  ScriptClassInfo& added = *info;
  classes_.push_back(std::move(info));
  byName_.emplace(added.name, &added);
  return added;
}

const ScriptClassInfo* ScriptRegistry::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

void ScriptRegistry::resetStatics() const {
  for (const auto& info : classes_)
    for (const StaticFieldInfo& s : info->statics) s.reset();
}

}  // namespace jr
