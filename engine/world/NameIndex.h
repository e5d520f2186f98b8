// Indexes from a name (or tag) to the records that carry it, in order, with constant-time
// lookup of the first one and constant-time removal: each record links to its neighbours
// under the same key, so removing one never searches a list.
//
// NameIndex: world-wide, by name or tag, in creation order (active records only).
// ChildIndex: by parent and name, each parent's children in their order (the roots, under a
// null parent, in creation order).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ObjectRef.h"

namespace jr {

struct ObjectRecord;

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

class NameIndex {
 public:
  explicit NameIndex(IndexLinks ObjectRecord::*links) : links_(links) {}
  void add(std::string_view key, ObjectRecord* record);
  void remove(std::string_view key, ObjectRecord* record);
  /// The earliest created record with this key, or null.
  ObjectRecord* first(std::string_view key) const;
  /// A reference to it, read from the index alone (no visit to the record).
  ObjectRef firstRef(std::string_view key) const;
  /// Calls `visit(record)` for every record with this key in creation order.
  template <class Visit>
  void forEach(std::string_view key, Visit&& visit) const {
    auto it = map_.find(key);
    if (it == map_.end()) return;
    for (ObjectRecord* r = it->second.chain.head; r; r = next(r)) visit(r);
  }
  void clear() { map_.clear(); }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct Entry {
    IndexChain chain;
    ObjectRef front;  // the head's reference, so that a lookup touches the map node only
  };
  ObjectRecord* next(ObjectRecord* r) const;
  // Emptied chains stay in the map, so that toggling an object on and off does not allocate.
  std::unordered_map<std::string, Entry, Hash, std::equal_to<>> map_;
  IndexLinks ObjectRecord::*links_;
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
