// An index from a name (or tag) to the active records that carry it, in creation order, with
// constant-time lookup of the earliest one.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace jr {

struct ObjectRecord;

class NameIndex {
 public:
  void add(std::string_view key, ObjectRecord* record);
  void remove(std::string_view key, ObjectRecord* record);
  /// The earliest created record with this key, or null.
  ObjectRecord* first(std::string_view key) const;
  /// Every record with this key in creation order (an empty list when none).
  const std::vector<ObjectRecord*>& all(std::string_view key) const;
  void clear() { map_.clear(); }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::vector<ObjectRecord*>, Hash, std::equal_to<>> map_;
};

}  // namespace jr
