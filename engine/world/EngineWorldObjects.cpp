// The object store of EngineWorld: allocation and reuse of records, hierarchy, activation,
// name and tag indexes, and destruction.
#include <algorithm>

#include "engine/physics/PhysicsComponents.h"
#include "engine/store/WorldPose.h"
#include "engine/world/EngineWorldImpl.h"

namespace jr {
namespace {

bool bySiblingOrder(const ObjectRecord* a, const ObjectRecord* b) {
  return a->siblingOrder < b->siblingOrder;
}

}  // namespace

ObjectRecord& EngineWorld::Impl::allocate(std::string_view name) {
  ObjectRecord* record;
  if (!freeRecords.empty()) {
    record = freeRecords.back();
    freeRecords.pop_back();
  } else {
    record = &records.emplace_back();
  }
  record->alive = true;
  record->host = &objectHost;
  record->creationOrder = nextCreationOrder++;
  record->name = name;
  record->sceneId = currentSceneId;
  return *record;
}

void EngineWorld::Impl::release(ObjectRecord& record) {
  // Swap-remove: the last media record fills the vacated slot and learns its new index. With four
  // entries and slot 1 released, the record from slot 3 moves to slot 1.
  if (record.mediaSlot >= 0) {
    ObjectRecord* last = mediaRecords.back();
    mediaRecords[static_cast<size_t>(record.mediaSlot)] = last;
    last->mediaSlot = record.mediaSlot;
    mediaRecords.pop_back();
  }
  // Must come before clear, because the child index is keyed by the parent and name still held
  // here.
  unindexAsChild(record);
  // The generation is carried across clear and raised by one, so it differs from the released
  // object's. Zero is skipped on wrap: 4294967295 is followed by 1.
  std::uint32_t next = record.generation + 1;
  record.clear();
  record.generation = next == 0 ? 1 : next;
  freeRecords.push_back(&record);
}

void EngineWorld::Impl::commit(const std::vector<ObjectRecord*>& batch) {
  for (ObjectRecord* r : batch) {
    r->inWorld = true;
    trackMedia(*r);
    r->activeInHierarchy = r->activeSelf && (!r->parent || r->parent->activeInHierarchy);
  }
  for (ObjectRecord* r : batch) {
    indexChildrenOf(*r);
    if (!r->inChildIndex) indexAsChild(*r);
  }
  for (ObjectRecord* r : batch) {
    names.add(r->name, r);
    tags.add(r->tag, r);
    if (!r->activeInHierarchy) continue;
    if (r->hasPhysics()) physics.activate(*r);
    if (r->sound && r->sound->playOnCreate) r->sound->play();
    if (r->particles && r->particles->playOnCreate) r->particles->play();
  }
  for (ObjectRecord* r : batch)
    if (r->alive) syncScripts(*r);
}

// Appends the child as the last sibling. It does not touch a former parent's children list, so the
// caller detaches first. An indexed parent takes the child straight into the index; otherwise the
// longer list may now pass kIndexedChildren and be indexed as a whole.
void EngineWorld::Impl::attachChild(ObjectRecord& parent, ObjectRecord& child) {
  unindexAsChild(child);
  child.parent = &parent;
  child.siblingOrder = parent.nextChildOrder++;
  parent.children.push_back(&child);
  if (parent.childrenIndexed)
    indexAsChild(child);
  else
    indexChildrenOf(parent);
}

// Does nothing for a root, which therefore keeps its entry in the child index. The entry is
// removed before parent is set to null, since parent is half of its key. Erasing keeps the order
// of the remaining siblings.
void EngineWorld::Impl::detachFromParent(ObjectRecord& record) {
  if (!record.parent) return;
  unindexAsChild(record);
  auto& siblings = record.parent->children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), &record), siblings.end());
  record.parent = nullptr;
}

void EngineWorld::Impl::indexAsChild(ObjectRecord& record) {
  if (record.inChildIndex) return;
  if (!record.parent) {
    if (!record.inWorld) return;
    // Roots are ordered by age, so a child that becomes a root again takes its place by creation:
    // number 5 goes before root 9, however late it returns.
    record.siblingOrder = record.creationOrder;
  } else if (!record.parent->childrenIndexed) {
    return;
  }
  childIndex.add(record.parent, &record);
  record.inChildIndex = true;
}

void EngineWorld::Impl::unindexAsChild(ObjectRecord& record) {
  if (!record.inChildIndex) return;
  childIndex.remove(record.parent, record.name, &record);
  record.inChildIndex = false;
}

void EngineWorld::Impl::indexChildrenOf(ObjectRecord& parent) {
  // Templates and staged objects are searched in place until they join the world.
  if (parent.childrenIndexed || !parent.inWorld || parent.children.size() <= kIndexedChildren)
    return;
  parent.childrenIndexed = true;
  // Renumbers from zero in list order. Five children get 0 to 4 and nextChildOrder ends at 5,
  // ready for the next attachChild.
  parent.nextChildOrder = 0;
  for (ObjectRecord* child : parent.children) {
    child->siblingOrder = parent.nextChildOrder++;
    childIndex.add(&parent, child);
    child->inChildIndex = true;
  }
}

void EngineWorld::Impl::setParent(ObjectRecord& record, ObjectRecord* parent, bool keepWorldPose) {
  if (parent == record.parent) return;
  // Walks from the new parent up to its root. Meeting the record on the way, or at the first step,
  // would close a loop in the hierarchy, so the call is refused before anything changes.
  for (ObjectRecord* p = parent; p; p = p->parent) {
    if (p == &record) {
      log.error("cannot put \"" + record.name + "\" below its own child \"" + parent->name + "\"");
      return;
    }
  }
  // Taken while the old parent is still linked, because the local pose will be relative to another
  // parent afterwards.
  WorldPose before = worldPoseOf(record);
  // Needed for a root, where detachFromParent returns before it reaches the index.
  unindexAsChild(record);
  detachFromParent(record);
  if (parent)
    attachChild(*parent, record);
  else
    indexAsChild(record);
  if (keepWorldPose) setWorldPose(record, before);
  markPoseChanged(record);
  // The new parent may be inactive where the old one was active, or the reverse.
  refreshActivation(record);
}

void EngineWorld::Impl::setSiblingPlace(ObjectRecord& record, int place) {
  auto moveTo = [place](std::vector<ObjectRecord*>& siblings, ObjectRecord* r) {
    auto from = std::find(siblings.begin(), siblings.end(), r);
    if (from == siblings.end()) return;
    const auto last = static_cast<int>(siblings.size()) - 1;
    auto to = siblings.begin() + std::clamp(place, 0, last);
    if (to < from)
      std::rotate(to, from, from + 1);
    else if (from < to)
      std::rotate(from, from + 1, to + 1);
  };
  if (record.parent) {
    ObjectRecord& parent = *record.parent;
    moveTo(parent.children, &record);
    if (!parent.childrenIndexed) return;
    // The child index keeps each name's chain in sibling order: number the family afresh.
    for (ObjectRecord* child : parent.children) unindexAsChild(*child);
    parent.nextChildOrder = 0;
    for (ObjectRecord* child : parent.children) {
      child->siblingOrder = parent.nextChildOrder++;
      indexAsChild(*child);
    }
    return;
  }
  if (!record.inWorld) return;
  // Roots stand in creation order until one is moved; then they are numbered 1..n in their
  // new order, below every creation number still to come, so that later roots come last.
  std::vector<ObjectRecord*> roots;
  appendRoots(roots);
  moveTo(roots, &record);
  std::uint64_t order = 1;
  for (ObjectRecord* root : roots) {
    unindexAsChild(*root);
    root->siblingOrder = order++;
    childIndex.add(nullptr, root);
    root->inChildIndex = true;
  }
}

void EngineWorld::Impl::appendObjects(std::vector<ObjectRecord*>& out) const {
  for (const ObjectRecord& r : records)
    if (r.alive && r.inWorld) out.push_back(const_cast<ObjectRecord*>(&r));
}

void EngineWorld::Impl::appendRoots(std::vector<ObjectRecord*>& out) const {
  const size_t start = out.size();
  for (const ObjectRecord& r : records)
    if (r.alive && r.inWorld && !r.parent) out.push_back(const_cast<ObjectRecord*>(&r));
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), bySiblingOrder);
}

void EngineWorld::Impl::setActive(ObjectRecord& record, bool active) {
  if (record.activeSelf == active) return;
  record.activeSelf = active;
  refreshActivation(record);
}

void EngineWorld::Impl::refreshActivation(ObjectRecord& root) {
  if (!root.inWorld) {
    root.activeInHierarchy = root.activeSelf && (!root.parent || root.parent->activeInHierarchy);
    return;
  }
  // First every flag, index and body of the subtree; then the callbacks, so that a script
  // called early already sees the whole subtree in its new state.
  const size_t start = activationScratch.size();
  auto visit = [&](auto& self, ObjectRecord& r) -> void {
    bool now = r.activeSelf && (!r.parent || r.parent->activeInHierarchy);
    if (now == r.activeInHierarchy) return;  // nothing below changes either
    r.activeInHierarchy = now;
    if (now) {
      names.activated(&r);
      tags.activated(&r);
      if (r.hasPhysics()) physics.activate(r);
    } else {
      names.deactivated(&r);
      tags.deactivated(&r);
      if (r.hasPhysics()) physics.deactivate(r);
    }
    activationScratch.push_back(&r);
    for (size_t i = 0; i < r.children.size(); ++i) self(self, *r.children[i]);
  };
  visit(visit, root);
  const size_t end = activationScratch.size();
  for (size_t i = start; i < end; ++i) {
    ObjectRecord& r = *activationScratch[i];
    if (!r.alive || r.destroying) continue;
    if (r.activeInHierarchy) {
      if (r.sound && r.sound->playOnCreate) r.sound->play();
      if (r.particles && r.particles->playOnCreate) r.particles->play();
    } else {
      for (auto& slot : r.scripts) routines.stopAllOf(slot.get());
    }
    syncScripts(r);
  }
  activationScratch.resize(start);
}

void EngineWorld::Impl::rename(ObjectRecord& record, std::string_view name) {
  if (record.name == name) return;
  bool indexed = record.nameEntry != nullptr;
  bool asChild = record.inChildIndex;
  if (indexed) names.remove(&record);
  unindexAsChild(record);
  record.name = name;
  if (indexed) names.add(record.name, &record);
  if (asChild) indexAsChild(record);
}

void EngineWorld::Impl::retag(ObjectRecord& record, std::string_view tag) {
  if (record.tag == tag) return;
  bool indexed = record.tagEntry != nullptr;
  if (indexed) tags.remove(&record);
  record.tag = tag;
  if (indexed) tags.add(record.tag, &record);
}

// Descendants are marked too, since their world poses follow from this one.
void EngineWorld::Impl::markPoseChanged(ObjectRecord& record) {
  record.poseChangedOutsidePhysics = true;
  for (ObjectRecord* child : record.children) markPoseChanged(*child);
}

ObjectRecord* EngineWorld::Impl::findByPath(std::string_view path) const {
  // Segments are short: a plain scan for the slash beats a library call per segment.
  auto segmentEnd = [](std::string_view p) {
    size_t i = 0;
    while (i < p.size() && p[i] != '/') ++i;
    return i;
  };
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  size_t cut = segmentEnd(path);
  // The earliest root of that name in the world, then a child per segment.
  ObjectRecord* current = childIndex.find(nullptr, path.substr(0, cut));
  while (current && cut < path.size()) {
    path.remove_prefix(cut + 1);
    cut = segmentEnd(path);
    current = findChild(*current, path.substr(0, cut));
  }
  return current;
}

ObjectRecord* EngineWorld::Impl::findChild(const ObjectRecord& parent,
                                           std::string_view name) const {
  if (parent.childrenIndexed) return childIndex.find(&parent, name);
  for (ObjectRecord* child : parent.children)
    if (sameName(child->name, name)) return child;
  return nullptr;
}

std::vector<ObjectRecord*> EngineWorld::Impl::liveRecordsInOrder() const {
  std::vector<ObjectRecord*> out;
  for (const ObjectRecord& r : records)
    if (r.alive && r.inWorld) out.push_back(const_cast<ObjectRecord*>(&r));
  // Reused records sit anywhere in storage, so creation order has to be restored by sorting.
  std::sort(out.begin(), out.end(), [](const ObjectRecord* a, const ObjectRecord* b) {
    return a->creationOrder < b->creationOrder;
  });
  return out;
}

// --- Destruction --------------------------------------------------------------------------

void EngineWorld::Impl::queueDestroy(ObjectRecord& record, float delaySeconds) {
  if (!record.inWorld || record.destroying) return;
  if (delaySeconds > 0) {
    // A delayed request leaves destroyQueued unset, so an immediate request can still overtake it.
    delayedDestroys.push_back({record.ref(), clock.time() + delaySeconds});
    return;
  }
  if (record.destroyQueued) return;
  record.destroyQueued = true;
  destroyQueue.push_back(record.ref());
}

namespace {

// A destroyed copy's records, their components and the neighbours their removal from the
// indexes writes to are rarely in cache when a game frees an old copy among many: their
// loads all start at once, and the scripts' callbacks run while they arrive.
void prefetchForDestruction(const ObjectRecord& r) {
  const char* bytes = reinterpret_cast<const char*>(&r);
  for (size_t at = 64; at < sizeof(ObjectRecord); at += 64) __builtin_prefetch(bytes + at, 1);
  for (const IndexLinks* links : {&r.nameLinks, &r.tagLinks, &r.siblingLinks}) {
    if (links->prev) __builtin_prefetch(links->prev, 1);
    if (links->next) __builtin_prefetch(links->next, 1);
  }
  for (const void* part :
       {static_cast<const void*>(r.drawable.get()), static_cast<const void*>(r.light.get()),
        static_cast<const void*>(r.particles.get()), static_cast<const void*>(r.sound.get())})
    if (part) __builtin_prefetch(part, 1);
  for (const auto& slot : r.scripts) {
    __builtin_prefetch(slot.get(), 1);
    __builtin_prefetch(slot->script.get(), 1);
  }
}

}  // namespace

void EngineWorld::Impl::destroyNow(ObjectRecord& root) {
  if (!root.alive || root.destroying) return;
  // A stack shared with the destructions that onDestroy callbacks start; read by index, as
  // they may grow it.
  const size_t start = destroyScratch.size();
  auto collect = [&](auto& self, ObjectRecord& r) -> void {
    destroyScratch.push_back(&r);
    r.destroying = true;
    prefetchForDestruction(r);
    for (ObjectRecord* child : r.children) self(self, *child);
  };
  collect(collect, root);
  const size_t end = destroyScratch.size();
  if (root.mediaSlot >= 0 && !mediaRecords.empty()) __builtin_prefetch(mediaRecords.back(), 1);
  detachFromParent(root);
  for (size_t k = start; k < end; ++k) {
    ObjectRecord* r = destroyScratch[k];
    for (size_t i = 0; i < r->scripts.size(); ++i) {
      ScriptSlot& slot = *r->scripts[i];
      if (!slot.enabledCalled) continue;
      slot.enabledCalled = false;
      leaveLists(slot);
      callMoment(slot, Moment::Disabled);
    }
  }
  for (size_t k = start; k < end; ++k) {
    ObjectRecord* r = destroyScratch[k];
    for (size_t i = 0; i < r->scripts.size(); ++i)
      if (r->scripts[i]->created) callMoment(*r->scripts[i], Moment::Destroy);
  }
  for (size_t k = start; k < end; ++k) {
    ObjectRecord* r = destroyScratch[k];
    names.remove(r);
    tags.remove(r);
    if (r->inWorld && r->activeInHierarchy && r->hasPhysics()) physics.deactivate(*r);
    for (auto& slot : r->scripts) {
      leaveLists(*slot);
      routines.stopAllOf(slot.get());
      calls.cancel(slot.get());
    }
  }
  for (size_t k = start; k < end; ++k) release(*destroyScratch[k]);
  destroyScratch.resize(start);
}

void EngineWorld::Impl::runQueuedDestructions() {
  const double now = clock.time();
  for (size_t i = 0; i < delayedDestroys.size();) {
    if (delayedDestroys[i].dueAt <= now) {
      if (ObjectRecord* r = liveRecord(delayedDestroys[i].ref)) queueDestroy(*r, 0);
      // The last entry takes this place and i stays put, so the moved entry is examined next.
      delayedDestroys[i] = delayedDestroys.back();
      delayedDestroys.pop_back();
    } else {
      ++i;
    }
  }
  // onDestroy may queue more; they go in the same pass.
  for (size_t i = 0; i < destroyQueue.size(); ++i)
    if (ObjectRecord* r = liveRecord(destroyQueue[i])) destroyNow(*r);
  destroyQueue.clear();
}

}  // namespace jr
