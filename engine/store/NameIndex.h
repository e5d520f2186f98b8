// Indexes from a name (or tag) to the records that carry it, in order, with constant-time
// lookup of the first one and constant-time removal: each record links to its neighbours
// under the same key, so removing one never searches a list.
//
// NameIndex: world-wide, by name or tag, in creation order (lookups see active records only).
// ChildIndex: by parent and name, each parent's children in their order (the roots, under a
// null parent, in creation order).
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ObjectRef.h"

namespace jr {

struct ObjectRecord;

/// Whether two names are equal, compared inline eight bytes at a time: object names are short,
/// and a library call per comparison costs more than the comparison.
inline bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  size_t i = 0;
  for (; i + 8 <= a.size(); i += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x != y) return false;
  }
  for (; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

/// A record's neighbours in one index; both null while it is not in that index (or alone).
struct IndexLinks {
  ObjectRecord* prev = nullptr;
  ObjectRecord* next = nullptr;
};

/// A chain of records under one key, kept in ascending order of a per-record number.
struct IndexChain {
  ObjectRecord* head = nullptr;
  ObjectRecord* tail = nullptr;
  bool empty() const { return head == nullptr; }
  /// Puts `record` in order of `order` (walking back from the tail: new ones are the last).
  void insert(ObjectRecord* record, IndexLinks ObjectRecord::*links,
              std::uint64_t ObjectRecord::*order);
  void unlink(ObjectRecord* record, IndexLinks ObjectRecord::*links);
};

/// The chain of one name (or tag) and its first shown record. Map nodes stay put, so a record
/// keeps a pointer to its entry and leaves it without a lookup of the key.
struct NameEntry {
  IndexChain chain;
  ObjectRecord* front = nullptr;  // the earliest active record of the chain, or null
  ObjectRef frontRef;             // its reference, so that a lookup touches the map node only
};

/// Every record in the world is linked under its key, active or not, so that showing and
/// hiding an object neither searches nor reorders a chain; lookups pass over inactive ones.
class NameIndex {
 public:
  NameIndex(IndexLinks ObjectRecord::*links, NameEntry* ObjectRecord::*entry)
      : links_(links), entry_(entry) {}
  /// Links a record of the world under `key`, in creation order.
  void add(std::string_view key, ObjectRecord* record);
  /// Unlinks it, from whichever key it is under (nothing when it is under none).
  void remove(ObjectRecord* record);
  /// Tells the index that the record's active-in-hierarchy flag changed.
  void activated(ObjectRecord* record);
  void deactivated(ObjectRecord* record);
  /// The earliest created active record with this key, or null.
  ObjectRecord* first(std::string_view key) const;
  /// A reference to it, read from the index alone (no visit to the record).
  ObjectRef firstRef(std::string_view key) const;
  /// Calls `visit(record)` for every active record with this key in creation order.
  template <class Visit>
  void forEach(std::string_view key, Visit&& visit) const {
    auto it = map_.find(key);
    if (it == map_.end()) return;
    for (ObjectRecord* r = it->second.front; r; r = nextActive(r)) visit(r);
  }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  ObjectRecord* nextActive(ObjectRecord* r) const;
  void setFront(NameEntry& entry, ObjectRecord* record);
  // Emptied entries stay in the map: records point at them, and a name that comes back (a
  // respawn) does not allocate.
  std::unordered_map<std::string, NameEntry, Hash, std::equal_to<>> map_;
  IndexLinks ObjectRecord::*links_;
  NameEntry* ObjectRecord::*entry_;
};

/// An open-addressing table of chains: a lookup reads one slot (its hash and parent) and then
/// the chain's first record, whose name is the key.
class ChildIndex {
 public:
  /// Adds `child` under `parent` (null: a root) by its current name.
  void add(const ObjectRecord* parent, ObjectRecord* child);
  void remove(const ObjectRecord* parent, std::string_view name, ObjectRecord* child);
  /// The first child of `parent` (null: the earliest root) with this name, or null.
  ObjectRecord* find(const ObjectRecord* parent, std::string_view name) const;
  void clear() {
    slots_.clear();
    used_ = 0;
  }

 private:
  struct Slot {
    size_t hash = 0;
    IndexChain chain;  // empty: a free slot; the key is its head's parent and name
  };
  static size_t hashOf(const ObjectRecord* parent, std::string_view name);
  /// The slot of the key, or slots_.size() when it has none.
  size_t locate(size_t hash, const ObjectRecord* parent, std::string_view name) const;
  void grow();
  void erase(size_t slot);

  std::vector<Slot> slots_;  // a power of two long, at most three quarters used
  size_t used_ = 0;
};

}  // namespace jr
