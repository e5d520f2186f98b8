// A reference to a scene object that tests false once the object is gone. The object's record
// belongs to the engine; destruction waits for the end of the frame, so a reference never
// dangles within a frame.
#pragma once

#include <cstdint>

#include "core/ObjectRecordHead.h"

namespace jr {

class World;

class ObjectRef {
 public:
  constexpr ObjectRef() = default;
  constexpr ObjectRef(ObjectRecordHead* head, std::uint32_t generation)
      : head_(head), generation_(generation) {}
  /// From the engine's record (a template, so that only the engine needs its definition).
  template <class Record>
  constexpr ObjectRef(Record* record, std::uint32_t generation)
      : head_(record), generation_(generation) {}

  /// True while the object exists (also while it waits for its end-of-frame destruction).
  bool alive() const { return head_ && head_->alive && head_->generation == generation_; }
  explicit operator bool() const { return alive(); }
  /// The head of the record behind the reference, alive or not; null for no object.
  ObjectRecordHead* head() const { return head_; }
  /// The engine's record behind the reference, alive or not (a template for the same reason).
  template <class Record = ObjectRecord>
  Record* record() const {
    return static_cast<Record*>(head_);
  }
  std::uint32_t generation() const { return generation_; }
  constexpr bool operator==(const ObjectRef&) const = default;

 private:
  ObjectRecordHead* head_ = nullptr;
  std::uint32_t generation_ = 0;
};

}  // namespace jr
