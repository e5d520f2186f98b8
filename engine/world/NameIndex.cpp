// NameIndex and ChildIndex over chains of records linked through the records themselves.
#include "engine/world/NameIndex.h"

#include "engine/world/ObjectRecord.h"

namespace jr {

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
  front = head->ref();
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
  own = {};
  front = head ? head->ref() : ObjectRef();
}

// --- NameIndex ------------------------------------------------------------------------------

void NameIndex::add(std::string_view key, ObjectRecord* record) {
  auto it = map_.find(key);
  if (it == map_.end()) it = map_.emplace(std::string(key), IndexChain{}).first;
  it->second.insert(record, links_, &ObjectRecord::creationOrder);
}

void NameIndex::remove(std::string_view key, ObjectRecord* record) {
  auto it = map_.find(key);
  if (it == map_.end()) return;
  IndexChain& chain = it->second;
  // Only a record of this chain: its neighbours are in it, or it is the chain's only one.
  IndexLinks& own = record->*links_;
  if (!own.prev && chain.head != record) return;
  chain.unlink(record, links_);
}

ObjectRecord* NameIndex::first(std::string_view key) const {
  auto it = map_.find(key);
  return it == map_.end() ? nullptr : it->second.head;
}

ObjectRef NameIndex::firstRef(std::string_view key) const {
  auto it = map_.find(key);
  return it == map_.end() ? ObjectRef() : it->second.front;
}

ObjectRecord* NameIndex::next(ObjectRecord* r) const { return (r->*links_).next; }

// --- ChildIndex -----------------------------------------------------------------------------

void ChildIndex::add(const ObjectRecord* parent, ObjectRecord* child) {
  auto it = map_.find(KeyView{parent, child->name});
  if (it == map_.end()) it = map_.emplace(Key{parent, child->name}, IndexChain{}).first;
  it->second.insert(child, &ObjectRecord::siblingLinks, &ObjectRecord::siblingOrder);
}

void ChildIndex::remove(const ObjectRecord* parent, std::string_view name, ObjectRecord* child) {
  auto it = map_.find(KeyView{parent, name});
  if (it == map_.end()) return;
  IndexChain& chain = it->second;
  if (!child->siblingLinks.prev && chain.head != child) return;
  chain.unlink(child, &ObjectRecord::siblingLinks);
  // Parents come and go: an emptied chain goes with its key.
  if (chain.empty()) map_.erase(it);
}

ObjectRecord* ChildIndex::find(const ObjectRecord* parent, std::string_view name) const {
  auto it = map_.find(KeyView{parent, name});
  return it == map_.end() ? nullptr : it->second.head;
}

}  // namespace jr
