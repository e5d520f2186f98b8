// The registry of script classes: each class declares its fields (for scene files, traces and
// test tools), its operations (taking nothing or one string, for buttons, messages, waypoints
// and repeating calls) and its static fields with their reset values.
//
// The engine calls a moment only on classes that declare its member (the table of moments is
// in core/Moment.h); registration finds the members.
//
//   void refuelbar::describe(ClassTable<refuelbar>& t) {
//     t.field(JR_MEMBER(speed), FieldLimits::atLeast(0, "m/s"));
//     t.operation("go", &refuelbar::go);
//     t.staticField(JR_MEMBER(total), 0);
//   }
//   registry.add<refuelbar>("refuelbar");
#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Collider.h"
#include "core/FieldCodec.h"
#include "core/FieldTable.h"
#include "core/Moment.h"
#include "core/SceneScript.h"
#include "core/ScriptRun.h"
#include "core/UiElements.h"

namespace jr {

using FieldInfo = TableField<SceneScript>;

struct OperationInfo {
  std::string name;
  bool takesString = false;
  std::function<void(SceneScript&, std::string_view)> call;
};

struct StaticFieldInfo {
  std::string name;
  std::function<void()> reset;
  std::function<Json()> write;
};

struct ScriptClassInfo {
  using PlainMoment = void (*)(SceneScript&);
  using AnyHandler = void (*)();  // a MomentHandler of its moment, stored untyped
  std::string name;
  const std::type_info* type = nullptr;  // the C++ class registered under `name`
  std::string typeName;                  // the same, readable, for messages
  std::function<std::unique_ptr<SceneScript>()> create;
  /// A copy of a script's fields and state (null for classes that cannot be copied).
  std::function<std::unique_ptr<SceneScript>(const SceneScript&)> clone;
  FieldTable<SceneScript> fields;  // what scene data may set, under the class's name
  std::vector<OperationInfo> operations;
  std::vector<StaticFieldInfo> statics;
  AnyHandler handlers[kMomentCount] = {};  // null where the class has no such member
  FrameRunHandler frameRun = nullptr;      // the class's onFrameRun, if it has one

  bool has(Moment m) const { return handlers[static_cast<size_t>(m)] != nullptr; }
  /// The class's call at moment M, typed; null when the class has none.
  template <Moment M>
  MomentHandler<M> handler() const {
    return reinterpret_cast<MomentHandler<M>>(handlers[static_cast<size_t>(M)]);
  }
  /// The class's call at a moment whose member takes nothing; null when it has none.
  PlainMoment moment(Moment m) const {
    assert(kMomentTakesNothing[static_cast<size_t>(m)] && "a moment without arguments");
    return reinterpret_cast<PlainMoment>(handlers[static_cast<size_t>(m)]);
  }
  const FieldInfo* field(std::string_view fieldName) const;
  const OperationInfo* operation(std::string_view operationName) const;
};

template <class T>
struct ScriptClass {
  static const ScriptClassInfo& info() { return *slot(); }
  static bool registered() { return slot() != nullptr; }
  static const ScriptClassInfo*& slot() {
    static const ScriptClassInfo* info = nullptr;
    return info;
  }
};

template <class T>
class ClassTable {
 public:
  explicit ClassTable(ScriptClassInfo& info) : info_(info) {}

  /// A field that scene data sets; a number may be limited, with its unit, and a value out of
  /// the limits is an error of the load.
  template <class F>
  ClassTable& field(std::string name, F T::*member, FieldLimits limits = {}) {
    info_.fields.add(memberField<SceneScript>(std::move(name), member, limits));
    return *this;
  }
  /// A field whose scene key is the member's own name: `field(JR_MEMBER(speed))`.
  template <class Pick>
  ClassTable& field(NamedMember<Pick> member, FieldLimits limits = {}) {
    return field(member.name, memberOf<T>(member.pick(static_cast<T*>(nullptr))), limits);
  }

  template <class R>
  ClassTable& operation(std::string name, R (T::*op)()) {
    info_.operations.push_back({std::move(name), false, [op](SceneScript& s, std::string_view) {
                                  (static_cast<T&>(s).*op)();
                                }});
    return *this;
  }
  template <class R, class A>
  requires std::is_convertible_v<std::string, A> ClassTable& operation(std::string name,
                                                                       R (T::*op)(A)) {
    info_.operations.push_back({std::move(name), true, [op](SceneScript& s, std::string_view arg) {
                                  (static_cast<T&>(s).*op)(std::string(arg));
                                }});
    return *this;
  }

  /// A static member, set back to `resetValue` whenever a new game world starts.
  template <class F, class V>
  ClassTable& staticField(std::string name, F* member, V resetValue) {
    info_.statics.push_back({std::move(name), [member, resetValue] { *member = F(resetValue); },
                             [member] { return FieldCodec<F>::write(*member, nullptr); }});
    return *this;
  }
  template <class Pick, class V>
  ClassTable& staticField(NamedMember<Pick> member, V resetValue) {
    return staticField(member.name, member.pick(static_cast<T*>(nullptr)), resetValue);
  }

 private:
  ScriptClassInfo& info_;
};

class ScriptRegistry {
 public:
  /// The registry of the process's script classes.
  static ScriptRegistry& global();

  /// Registers T under `name`; registering T again under its name hands back its table. A
  /// name taken by another class throws std::invalid_argument naming both classes.
  template <class T>
  const ScriptClassInfo& add(std::string name);

  const ScriptClassInfo* find(std::string_view name) const;
  const std::vector<std::unique_ptr<ScriptClassInfo>>& classes() const { return classes_; }
  /// Sets every registered static field back to its reset value.
  void resetStatics() const;

 private:
  ScriptClassInfo& emplace(std::string name, const std::type_info& type);
  /// Throws for `name` taken by `existing` when `type` is another class.
  [[noreturn]] static void nameTaken(const ScriptClassInfo& existing, const std::type_info& type);
  std::vector<std::unique_ptr<ScriptClassInfo>> classes_;
  std::unordered_map<std::string, ScriptClassInfo*> byName_;
};

/// Stores T's call at the row's moment when T declares its member.
template <class T, Moment M, MomentCall How, class Call, class... Args>
void registerMoment(ScriptClassInfo& info, const MomentRow<M, How, Call, Args...>&) {
  if constexpr (MomentRow<M, How, Call, Args...>::template declaredBy<T>) {
    MomentHandler<M> call = [](SceneScript& s, Args... args) {
      Call{}(static_cast<T&>(s), args...);
    };
    info.handlers[static_cast<size_t>(M)] = reinterpret_cast<ScriptClassInfo::AnyHandler>(call);
  }
}

template <class T>
const ScriptClassInfo& ScriptRegistry::add(std::string name) {
  static_assert(std::is_base_of_v<SceneScript, T>, "a script class derives from SceneScript");
  if (const ScriptClassInfo* existing = find(name)) {
    if (!existing->type || *existing->type != typeid(T)) nameTaken(*existing, typeid(T));
    return *existing;
  }
  ScriptClassInfo& info = emplace(std::move(name), typeid(T));
  info.create = [] { return std::make_unique<T>(); };
  if constexpr (std::is_copy_constructible_v<T>)
    info.clone = [](const SceneScript& s) { return std::make_unique<T>(static_cast<const T&>(s)); };
  std::apply([&info](const auto&... row) { (registerMoment<T>(info, row), ...); }, kMoments);
  if constexpr (requires(ScriptRun<T> run) { T::onFrameRun(run); }) {
    static_assert(noexcept(T::onFrameRun(std::declval<ScriptRun<T>>())),
                  "onFrameRun calls nothing that throws: it is not guarded");
    static_assert(std::is_same_v<decltype(T::onFrameRun(std::declval<ScriptRun<T>>())), size_t>,
                  "onFrameRun returns how many scripts of the run it did");
    static_assert(MomentRowOf<Moment::Frame>::declaredBy<T>, "onFrameRun stands beside onFrame");
    info.frameRun = [](ScriptRunView scripts) noexcept {
      return T::onFrameRun(ScriptRun<T>(scripts));
    };
  }
  ClassTable<T> table(info);
  T::describe(table);
  ScriptClass<T>::slot() = &info;
  return info;
}

}  // namespace jr
