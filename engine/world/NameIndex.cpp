// NameIndex and ChildIndex over chains of records linked through the records themselves.
#include "engine/world/NameIndex.h"

#include "engine/world/ObjectRecord.h"

namespace jr {

// Walks back from the tail past larger numbers. Inserting 5 into 3, 7, 9 stops at 3 and links in
// between 3 and 7; equal numbers keep arrival order. When the walk runs off the front, the record
// becomes the head.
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
  // Cleared links matter later: remove takes a record without a prev that is not the head as
  // absent from the chain.
  own = {};
}

// --- NameIndex ------------------------------------------------------------------------------

void NameIndex::add(std::string_view key, ObjectRecord* record) {
  auto it = map_.find(key);
  if (it == map_.end()) it = map_.emplace(std::string(key), Entry{}).first;
  it->second.chain.insert(record, links_, &ObjectRecord::creationOrder);
  // The new record may be older than the previous head, as when an early object is reactivated, so
  // the stored reference is refreshed.
  it->second.front = it->second.chain.head->ref();
}

void NameIndex::remove(std::string_view key, ObjectRecord* record) {
  auto it = map_.find(key);
  if (it == map_.end()) return;
  IndexChain& chain = it->second.chain;
  // Only a record of this chain: its neighbours are in it, or it is the chain's only one.
  IndexLinks& own = record->*links_;
  if (!own.prev && chain.head != record) return;
  chain.unlink(record, links_);
  it->second.front = chain.head ? chain.head->ref() : ObjectRef();
}

ObjectRecord* NameIndex::first(std::string_view key) const {
  auto it = map_.find(key);
  return it == map_.end() ? nullptr : it->second.chain.head;
}

ObjectRef NameIndex::firstRef(std::string_view key) const {
  auto it = map_.find(key);
  return it == map_.end() ? ObjectRef() : it->second.front;
}

ObjectRecord* NameIndex::next(ObjectRecord* r) const { return (r->*links_).next; }

// --- ChildIndex -----------------------------------------------------------------------------

size_t ChildIndex::hashOf(const ObjectRecord* parent, std::string_view name) {
  size_t h = std::hash<std::string_view>{}(name);
  // Mixing in the parent's address spreads equal names under different parents over the table.
  return h ^
         (reinterpret_cast<std::uintptr_t>(parent) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
}

size_t ChildIndex::locate(size_t hash, const ObjectRecord* parent, std::string_view name) const {
  // Zero equals slots_.size() here, so an empty table also reads as not found.
  if (slots_.empty()) return 0;
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    // A free slot ends the probe run. The load limit kept by add guarantees that there is one, so
    // the loop terminates.
    if (slot.chain.empty()) return slots_.size();
    const ObjectRecord& head = *slot.chain.head;
    // The key is read from the head record itself, so a record's parent and name must not change
    // while it is linked.
    if (slot.hash == hash && head.parent == parent && head.name == name) return i;
  }
}

void ChildIndex::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
  const size_t mask = slots_.size() - 1;
  for (Slot& slot : old) {
    if (slot.chain.empty()) continue;
    size_t i = slot.hash & mask;
    while (!slots_[i].chain.empty()) i = (i + 1) & mask;
    // Only the slot moves; the records' own links stay valid, and the stored hash saves reading
    // their names.
    slots_[i] = slot;
  }
}

void ChildIndex::erase(size_t slot) {
  // Backward shift: later slots of a probe run move up, so no run ever has a hole.
  const size_t mask = slots_.size() - 1;
  size_t hole = slot;
  for (size_t j = (hole + 1) & mask; !slots_[j].chain.empty(); j = (j + 1) & mask) {
    size_t home = slots_[j].hash & mask;
    // A slot may move only if its home is not between the hole and itself. With the hole at 5 and
    // j at 7, home 5 moves but home 6 stays, since a probe from 6 would never reach 5. The second
    // case covers runs that wrap around the end.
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
    // With 64 slots, 48 keys fit and the 49th doubles the table first. An empty table grows here
    // too.
    if ((used_ + 1) * 4 > slots_.size() * 3) grow();
    // Taken anew, because grow changes the length.
    const size_t mask = slots_.size() - 1;
    at = hash & mask;
    while (!slots_[at].chain.empty()) at = (at + 1) & mask;
    slots_[at].hash = hash;
    ++used_;
  }
  slots_[at].chain.insert(child, &ObjectRecord::siblingLinks, &ObjectRecord::siblingOrder);
}

// The name has to be the one the child was added under, which is why callers unindex before
// renaming.
void ChildIndex::remove(const ObjectRecord* parent, std::string_view name, ObjectRecord* child) {
  size_t at = locate(hashOf(parent, name), parent, name);
  if (at == slots_.size()) return;
  IndexChain& chain = slots_[at].chain;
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
