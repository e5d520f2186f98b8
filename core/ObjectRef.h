// A reference to a scene object that tests false once the object is gone. The object's record
// belongs to the engine; destruction waits for the end of the frame, so a reference never
// dangles within a frame.
#pragma once

#include <cstdint>

namespace jr {

struct ObjectRecord;  // the engine's record of one scene object
class World;

class ObjectRef {
 public:
  constexpr ObjectRef() = default;
  constexpr ObjectRef(ObjectRecord* record, std::uint32_t generation)
      : record_(record), generation_(generation) {}

  /// True while the object exists (also while it waits for its end-of-frame destruction).
  bool alive() const;
  explicit operator bool() const { return alive(); }
  ObjectRecord* record() const { return record_; }
  std::uint32_t generation() const { return generation_; }
  constexpr bool operator==(const ObjectRef&) const = default;

 private:
  ObjectRecord* record_ = nullptr;
  std::uint32_t generation_ = 0;
};

}  // namespace jr
