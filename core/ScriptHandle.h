// A reference to the script of class T on a scene object, for fields that point at another
// script: scene data gives the object's path, and the handle tests false when the object is
// gone or carries no T.
#pragma once

#include "core/ObjectRef.h"
#include "core/SceneObject.h"

namespace jr {

template <class T>
class ScriptHandle {
 public:
  constexpr ScriptHandle() = default;
  constexpr explicit ScriptHandle(ObjectRef ref) : ref_(ref) {}
  explicit ScriptHandle(const T* script) {
    if (script) ref_ = script->object().ref();
  }

  explicit operator bool() const { return get() != nullptr; }
  /// The first T on the object, or nullptr.
  T* get() const { return SceneObject(ref_).template script<T>(); }
  T* operator->() const { return get(); }
  ObjectRef ref() const { return ref_; }
  SceneObject object() const { return SceneObject(ref_); }
  bool operator==(const ScriptHandle& o) const { return ref_ == o.ref_; }

 private:
  ObjectRef ref_;
};

}  // namespace jr
