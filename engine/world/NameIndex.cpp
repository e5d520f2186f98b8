// NameIndex: small creation-ordered lists under a hash map; emptied lists stay allocated so
// that toggling an object on and off does not allocate.
#include "engine/world/NameIndex.h"

#include <algorithm>

#include "engine/world/ObjectRecord.h"

namespace jr {

void NameIndex::add(std::string_view key, ObjectRecord* record) {
  auto it = map_.find(key);
  if (it == map_.end()) it = map_.emplace(std::string(key), std::vector<ObjectRecord*>{}).first;
  auto& list = it->second;
  // New objects are the newest, so the insertion point is nearly always the end.
  auto pos = list.end();
  while (pos != list.begin() && (*(pos - 1))->creationOrder > record->creationOrder) --pos;
  list.insert(pos, record);
}

void NameIndex::remove(std::string_view key, ObjectRecord* record) {
  auto it = map_.find(key);
  if (it == map_.end()) return;
  auto& list = it->second;
  auto pos = std::find(list.begin(), list.end(), record);
  if (pos != list.end()) list.erase(pos);
}

ObjectRecord* NameIndex::first(std::string_view key) const {
  auto it = map_.find(key);
  return it == map_.end() || it->second.empty() ? nullptr : it->second.front();
}

const std::vector<ObjectRecord*>& NameIndex::all(std::string_view key) const {
  static const std::vector<ObjectRecord*> none;
  auto it = map_.find(key);
  return it == map_.end() ? none : it->second;
}

}  // namespace jr
