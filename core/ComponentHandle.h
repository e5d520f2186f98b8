// The handle of a built-in component whose state is plain data: it tests false when the
// object is gone or has no such component, and gives the state through ->.
#pragma once

#include "core/ObjectRef.h"

namespace jr {

class SceneObject;

/// The engine provides this for every component state type.
template <class State>
State* componentState(ObjectRef ref);

template <class State>
class ComponentHandle {
 public:
  constexpr ComponentHandle() = default;
  constexpr explicit ComponentHandle(ObjectRef ref) : ref_(ref) {}

  explicit operator bool() const { return state() != nullptr; }
  State* state() const { return componentState<State>(ref_); }
  State* operator->() const { return state(); }
  ObjectRef ref() const { return ref_; }
  SceneObject object() const;
  bool operator==(const ComponentHandle& o) const { return ref_ == o.ref_; }

 private:
  ObjectRef ref_;
};

}  // namespace jr
