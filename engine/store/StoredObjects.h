// What drawing and inspection read of a world: its objects' records, and nothing that
// changes them.
#pragma once

#include <vector>

namespace jr {

struct ObjectRecord;

class StoredObjects {
 public:
  /// Appends every object of the world (alive and in it), in the order they are stored.
  virtual void appendObjects(std::vector<ObjectRecord*>& out) const = 0;
  /// Appends the world's roots in their order among themselves.
  virtual void appendRoots(std::vector<ObjectRecord*>& out) const = 0;

 protected:
  ~StoredObjects() = default;
};

}  // namespace jr
