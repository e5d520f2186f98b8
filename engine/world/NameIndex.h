// An index from a name (or tag) to the active records that carry it, in creation order, with
// constant-time lookup of the earliest one.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ObjectRef.h"

namespace jr {

struct ObjectRecord;

class NameIndex {
 public:
  void add(std::string_view key, ObjectRecord* record);
  void remove(std::string_view key, ObjectRecord* record);
  /// The earliest created record with this key, or null.
  ObjectRecord* first(std::string_view key) const;
  /// A reference to it, read from the index alone (no visit to the record).
  ObjectRef firstRef(std::string_view key) const;
  /// Every record with this key in creation order (an empty list when none).
  const std::vector<ObjectRecord*>& all(std::string_view key) const;
  void clear() { map_.clear(); }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct Entry {
    ObjectRef front;  // records.front(), kept so that a lookup touches the map node only
    std::vector<ObjectRecord*> records;
  };
  std::unordered_map<std::string, Entry, Hash, std::equal_to<>> map_;
};

}  // namespace jr
