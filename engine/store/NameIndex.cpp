// NameIndex and ChildIndex over chains of records linked through the records themselves.
#include "engine/store/NameIndex.h"

#include <cstring>

#include "engine/store/ObjectRecord.h"

namespace jr {

// Walks back past records with a higher number, so adding the newest takes one comparison. With 3,
// 7, 9 in the chain, 8 passes 9 and lands between 7 and 9; an equal number goes behind the one
// already there. The record must not be in a chain through the same links, as they are
// overwritten.
void IndexChain::insert(ObjectRecord* record, IndexLinks ObjectRecord::*links,
                        std::uint64_t ObjectRecord::*order) {
  ObjectRecord* after = tail;
  while (after && after->*order > record->*order) after = (after->*links).prev;
  IndexLinks& own = record->*links;
  own.prev = after;
  own.next = after ? (after->*links).next : head;
  if (own.next)
    (own.next->*links).prev = record;
  else
    tail = record;
  if (after)
    (after->*links).next = record;
  else
    head = record;
}

// The record must be in this chain: one with null links on both sides is taken for the sole
// member, and head and tail become null.
void IndexChain::unlink(ObjectRecord* record, IndexLinks ObjectRecord::*links) {
  IndexLinks& own = record->*links;
  if (own.prev)
    (own.prev->*links).next = own.next;
  else
    head = own.next;
  if (own.next)
    (own.next->*links).prev = own.prev;
  else
    tail = own.prev;
  // Cleared links let ChildIndex::remove() tell that a record is no longer linked.
  own = {};
}

// --- NameIndex ------------------------------------------------------------------------------

void NameIndex::add(std::string_view key, ObjectRecord* record) {
  // Looked up by view first, so a known key needs no string allocation.
  auto it = map_.find(key);
  if (it == map_.end()) it = map_.emplace(std::string(key), NameEntry{}).first;
  NameEntry& entry = it->second;
  entry.chain.insert(record, links_, &ObjectRecord::creationOrder);
  // remove() relies on this pointer alone. A record must leave its old key before it is added
  // under a new one.
  record->*entry_ = &entry;
  if (record->activeInHierarchy) activated(record);
}

void NameIndex::remove(ObjectRecord* record) {
  NameEntry* entry = record->*entry_;
  if (!entry) return;
  // Must come before unlink(), which clears the links nextActive() follows.
  if (entry->front == record) setFront(*entry, nextActive(record));
  entry->chain.unlink(record, links_);
  record->*entry_ = nullptr;
}

void NameIndex::activated(ObjectRecord* record) {
  NameEntry* entry = record->*entry_;
  if (!entry) return;
  // Only an earlier record displaces the front: with 5 in front, 3 takes over and 8 changes
  // nothing.
  if (!entry->front || record->creationOrder < entry->front->creationOrder)
    setFront(*entry, record);
}

void NameIndex::deactivated(ObjectRecord* record) {
  NameEntry* entry = record->*entry_;
  // The front is the earliest active record, so its successor can only lie further along the
  // chain.
  if (entry && entry->front == record) setFront(*entry, nextActive(record));
}

void NameIndex::setFront(NameEntry& entry, ObjectRecord* record) {
  entry.front = record;
  entry.frontRef = record ? record->ref() : ObjectRef();
}

ObjectRecord* NameIndex::first(std::string_view key) const {
  auto it = map_.find(key);
  return it == map_.end() ? nullptr : it->second.front;
}

ObjectRef NameIndex::firstRef(std::string_view key) const {
  auto it = map_.find(key);
  return it == map_.end() ? ObjectRef() : it->second.frontRef;
}

// Starts after `r`, so the flag of `r` itself doesn't matter; `r` must not be null.
ObjectRecord* NameIndex::nextActive(ObjectRecord* r) const {
  do r = (r->*links_).next;
  while (r && !r->activeInHierarchy);
  return r;
}

// --- ChildIndex -----------------------------------------------------------------------------

size_t ChildIndex::hashOf(const ObjectRecord* parent, std::string_view name) {
  // Names are short: eight bytes at a time with a multiply-xorshift mix, inline, and the
  // parent mixed in last (a path lookup hashes one segment per level).
  auto mix = [](std::uint64_t h) {
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 29);
  };
  // Seeding with the length keeps apart names whose padded words are equal, such as "a" and "a"
  // followed by a zero byte.
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ name.size();
  const char* p = name.data();
  size_t left = name.size();
  for (; left >= 8; p += 8, left -= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    h = mix(h ^ word);
  }
  if (left > 0) {
    // The last eight bytes, overlapping the words before, or the few bytes of a short name.
    std::uint64_t word = 0;
    // For 11 bytes, the loop took bytes 0 to 7 and this word takes 3 to 10.
    if (name.size() >= 8)
      std::memcpy(&word, name.data() + name.size() - 8, 8);
    else
      for (size_t i = 0; i < left; ++i)
        word |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
    h = mix(h ^ word);
  }
  return mix(h ^ (reinterpret_cast<std::uintptr_t>(parent) * 0x94D049BB133111EBull));
}

size_t ChildIndex::locate(size_t hash, const ObjectRecord* parent, std::string_view name) const {
  // Zero is also the size here, so callers read it as "not found".
  if (slots_.empty()) return 0;
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    // A free slot ends the probe. The loop relies on there being one, which the load limit in
    // add() ensures.
    if (slot.chain.empty()) return slots_.size();
    const ObjectRecord& head = *slot.chain.head;
    // The key is read from the chain's head, so remove() has to run while the records still carry
    // the old parent and name.
    if (slot.hash == hash && head.parent == parent && sameName(head.name, name)) return i;
  }
}

void ChildIndex::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
  const size_t mask = slots_.size() - 1;
  for (Slot& slot : old) {
    if (slot.chain.empty()) continue;
    // The stored hash is reused, and no keys are compared since each occupied slot holds a
    // different one. Records don't point at slots, so chains can move freely.
    size_t i = slot.hash & mask;
    while (!slots_[i].chain.empty()) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

void ChildIndex::erase(size_t slot) {
  // Backward shift: later slots of a probe run move up, so no run ever has a hole.
  const size_t mask = slots_.size() - 1;
  size_t hole = slot;
  for (size_t j = (hole + 1) & mask; !slots_[j].chain.empty(); j = (j + 1) & mask) {
    size_t home = slots_[j].hash & mask;
    // An entry may move only if the hole isn't before its home slot, counting round the end. In a
    // table of 8 with the hole at 6 and j at 1, an entry with home 5 moves, while one with home 7
    // stays, or lookups would miss it.
    bool movable = hole <= j ? (home <= hole || home > j) : (home <= hole && home > j);
    if (movable) {
      slots_[hole] = slots_[j];
      hole = j;
    }
  }
  slots_[hole] = Slot{};
  --used_;
}

void ChildIndex::add(const ObjectRecord* parent, ObjectRecord* child) {
  const size_t hash = hashOf(parent, child->name);
  size_t at = locate(hash, parent, child->name);
  if (at == slots_.size()) {
    // Only a new key takes a slot. With 64 slots the 48th key still fits (192 > 192 is false) and
    // the 49th doubles the table; an empty table grows at once.
    if ((used_ + 1) * 4 > slots_.size() * 3) grow();
    const size_t mask = slots_.size() - 1;
    // Probed afresh, because locate() gave no position and grow() may have changed the mask.
    at = hash & mask;
    while (!slots_[at].chain.empty()) at = (at + 1) & mask;
    slots_[at].hash = hash;
    ++used_;
  }
  slots_[at].chain.insert(child, &ObjectRecord::siblingLinks, &ObjectRecord::siblingOrder);
}

void ChildIndex::remove(const ObjectRecord* parent, std::string_view name, ObjectRecord* child) {
  size_t at = locate(hashOf(parent, name), parent, name);
  if (at == slots_.size()) return;
  IndexChain& chain = slots_[at].chain;
  // No predecessor and not the head means the child isn't linked here; unlinking it would wipe the
  // chain's head and tail.
  if (!child->siblingLinks.prev && chain.head != child) return;
  chain.unlink(child, &ObjectRecord::siblingLinks);
  // Parents come and go: an emptied chain gives its slot back.
  if (chain.empty()) erase(at);
}

ObjectRecord* ChildIndex::find(const ObjectRecord* parent, std::string_view name) const {
  size_t at = locate(hashOf(parent, name), parent, name);
  return at == slots_.size() ? nullptr : slots_[at].chain.head;
}

}  // namespace jr
