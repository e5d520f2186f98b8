// The registry of script classes and the lookups of their fields and operations by name.
#include "core/ScriptRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace jr {

// Keeps the script class records and finds classes and operations by name, with null for an
// unknown one. The header's add() asks find() first, throws through nameTaken() when another class
// holds the name, and otherwise fills in the record that emplace() creates. classes_ owns the
// records; byName_ only points at them.
const FieldInfo* ScriptClassInfo::field(std::string_view fieldName) const {
  return fields.find(fieldName);
}

const OperationInfo* ScriptClassInfo::operation(std::string_view operationName) const {
  // The first declared match wins; the result points into the vector, so declaring another
  // operation may invalidate it.
  auto it = std::find_if(operations.begin(), operations.end(),
                         [&](const OperationInfo& o) { return o.name == operationName; });
  return it == operations.end() ? nullptr : &*it;
}

ScriptRegistry& ScriptRegistry::global() {
  static ScriptRegistry registry;
  return registry;
}

namespace {

std::string readableName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates with malloc, so free must release the result.
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

void ScriptRegistry::nameTaken(const ScriptClassInfo& existing, const std::type_info& type) {
  throw std::invalid_argument("script class name \"" + existing.name + "\" is taken by " +
                              existing.typeName + "; " + readableName(type) +
                              " cannot be registered under it too");
}

ScriptClassInfo& ScriptRegistry::emplace(std::string name, const std::type_info& type) {
  assert(byName_.find(name) == byName_.end() && "a script class name is registered only once");
  auto info = std::make_unique<ScriptClassInfo>();
  // Has to precede the next line, which moves name away.
  info->fields = FieldTable<SceneScript>(name, "field");
  info->name = std::move(name);
  info->type = &type;
  info->typeName = readableName(type);
  ScriptClassInfo& added = *info;
  // Only the unique_ptr moves, so `added` and the pointers in byName_ survive growth of classes_.
  classes_.push_back(std::move(info));
  byName_.emplace(added.name, &added);
  return added;
}

const ScriptClassInfo* ScriptRegistry::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

// Resets run in registration order, then declaration order within a class.
void ScriptRegistry::resetStatics() const {
  for (const auto& info : classes_)
    for (const StaticFieldInfo& s : info->statics) s.reset();
}

}  // namespace jr
