// NameIndex: small creation-ordered lists under a hash map; emptied lists stay allocated so
// that toggling an object on and off does not allocate.
#include "engine/world/NameIndex.h"

#include <algorithm>

#include "engine/world/ObjectRecord.h"

namespace jr {

void NameIndex::add(std::string_view key, ObjectRecord* record) {
  auto it = map_.find(key);
  if (it == map_.end()) it = map_.emplace(std::string(key), Entry{}).first;
  auto& list = it->second.records;
  // New objects are the newest, so the insertion point is nearly always the end.
  auto pos = list.end();
  while (pos != list.begin() && (*(pos - 1))->creationOrder > record->creationOrder) --pos;
  list.insert(pos, record);
  it->second.front = list.front()->ref();
}

void NameIndex::remove(std::string_view key, ObjectRecord* record) {
  auto it = map_.find(key);
  if (it == map_.end()) return;
  auto& list = it->second.records;
  auto pos = std::find(list.begin(), list.end(), record);
  if (pos != list.end()) list.erase(pos);
  it->second.front = list.empty() ? ObjectRef() : list.front()->ref();
}

ObjectRecord* NameIndex::first(std::string_view key) const {
  auto it = map_.find(key);
  return it == map_.end() || it->second.records.empty() ? nullptr : it->second.records.front();
}

ObjectRef NameIndex::firstRef(std::string_view key) const {
  auto it = map_.find(key);
  return it == map_.end() ? ObjectRef() : it->second.front;
}

const std::vector<ObjectRecord*>& NameIndex::all(std::string_view key) const {
  static const std::vector<ObjectRecord*> none;
  auto it = map_.find(key);
  return it == map_.end() ? none : it->second.records;
}

}  // namespace jr
