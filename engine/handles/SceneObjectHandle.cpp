// SceneObject: the handle's functions over the engine's record. On a handle whose object is
// gone, reads give empty values and writes do nothing.
#include "core/SceneObject.h"

#include <algorithm>
#include <cassert>

#include "core/Collider.h"
#include "core/PhysicsBody.h"
#include "core/ScriptRegistry.h"
#include "core/SuspensionWheel.h"
#include "core/World.h"
#include "engine/store/ObjectHost.h"
#include "engine/store/ObjectRecord.h"

namespace jr {
namespace {

// Looks up the live record behind a handle, then reads it, writes it, or passes the change to the
// record's host where the host keeps its own account of the object. The component getters wrap the
// same reference without checking that the component exists; the add calls first create what is
// missing. Scripts are handed out as plain pointers that own nothing. The static string here lets
// name() and tag() return a reference that stays valid when there is no record.
const std::string& emptyText() {
  static const std::string none;
  return none;
}

}  // namespace

World& SceneObject::world() const {
  ObjectRecord* r = liveRecord(ref_);
  // A reference has no empty value to fall back on, so a live object is a precondition here,
  // unlike in the other reads.
  assert(r && "world() of a handle whose object is gone");
  return r->host->world();
}

const std::string& SceneObject::name() const {
  ObjectRecord* r = liveRecord(ref_);
  return r ? r->name : emptyText();
}
void SceneObject::setName(std::string_view name) {
  if (ObjectRecord* r = liveRecord(ref_)) {
    // An object the host already tracks, in the world or in the child index, must be renamed
    // through it; writing the field alone would bypass the host. Only a record in neither takes
    // the name directly.
    if (r->inWorld || r->inChildIndex)
      r->host->rename(*r, name);
    else
      r->name = name;
  }
}
const std::string& SceneObject::tag() const {
  ObjectRecord* r = liveRecord(ref_);
  return r ? r->tag : emptyText();
}
void SceneObject::setTag(std::string_view tag) {
  if (ObjectRecord* r = liveRecord(ref_)) {
    if (r->inWorld)
      r->host->retag(*r, tag);
    else
      r->tag = tag;
  }
}
int SceneObject::layer() const {
  ObjectRecord* r = liveRecord(ref_);
  return r ? r->layer : 0;
}
void SceneObject::setLayer(int layer) {
  // A layer outside 0 to kLayerCount - 1 is ignored and the old one stays.
  if (ObjectRecord* r = liveRecord(ref_); r && layer >= 0 && layer < kLayerCount) r->layer = layer;
}

bool SceneObject::activeSelf() const {
  ObjectRecord* r = liveRecord(ref_);
  return r && r->activeSelf;
}
bool SceneObject::activeInHierarchy() const {
  ObjectRecord* r = liveRecord(ref_);
  return r && r->activeInHierarchy;
}
void SceneObject::setActive(bool active) {
  // The change goes through the host because activeInHierarchy is a stored flag, which its getter
  // returns without walking the parents.
  if (ObjectRecord* r = liveRecord(ref_)) r->host->setActive(*r, active);
}

SceneObject SceneObject::parent() const {
  ObjectRecord* r = liveRecord(ref_);
  return r && r->parent ? SceneObject(r->parent->ref()) : SceneObject();
}
void SceneObject::setParent(SceneObject parent, bool keepWorldPose) {
  ObjectRecord* r = liveRecord(ref_);
  if (!r) return;
  // A parent handle that is empty and one whose object is gone look the same to the host: both
  // arrive as null.
  r->host->setParent(*r, liveRecord(parent.ref()), keepWorldPose);
}
int SceneObject::childCount() const {
  ObjectRecord* r = liveRecord(ref_);
  return r ? static_cast<int>(r->children.size()) : 0;
}
SceneObject SceneObject::child(int index) const {
  ObjectRecord* r = liveRecord(ref_);
  if (!r || index < 0 || index >= static_cast<int>(r->children.size())) return {};
  return SceneObject(r->children[static_cast<size_t>(index)]->ref());
}
SceneObject SceneObject::findChild(std::string_view name) const {
  ObjectRecord* r = liveRecord(ref_);
  if (!r) return {};
  ObjectRecord* child = r->host->findChild(*r, name);
  return child ? SceneObject(child->ref()) : SceneObject();
}
int SceneObject::siblingPlace() const {
  ObjectRecord* r = liveRecord(ref_);
  if (!r) return -1;
  // A root is in no parent's list, so the host gives its place among the roots. The result -1
  // stands for a gone object or a root without a host.
  if (!r->parent) return r->host ? r->host->rootPlace(*r) : -1;
  const auto& siblings = r->parent->children;
  // A child's place is its index in the parent's list, found by a linear search: the third child
  // gives 2.
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), r) - siblings.begin());
}
void SceneObject::setSiblingPlace(int place) {
  if (ObjectRecord* r = liveRecord(ref_); r && r->host) r->host->setSiblingPlace(*r, place);
}

Pose SceneObject::pose() const { return Pose(ref_); }

PhysicsBody SceneObject::body() const { return PhysicsBody(ref_); }
int SceneObject::colliderCount() const {
  ObjectRecord* r = liveRecord(ref_);
  return r ? static_cast<int>(r->colliders.size()) : 0;
}
// The index is passed on as given; colliderCount() gives the range to stay within.
Collider SceneObject::collider(int index) const { return Collider(ref_, index); }
SuspensionWheel SceneObject::wheel() const { return SuspensionWheel(ref_); }
SoundEmitter SceneObject::sound() const { return SoundEmitter(ref_); }
SoundEmitter SceneObject::addSound() {
  // Only a missing state is created, so a second call keeps the existing emitter and does not
  // register the record with the host again.
  if (ObjectRecord* r = liveRecord(ref_); r && !r->sound) {
    r->sound = std::make_unique<SoundEmitterState>();
    r->host->trackMedia(*r);
  }
  return SoundEmitter(ref_);
}
PhysicsBody SceneObject::addBody() {
  // Without a host no body is made, yet the handle is returned all the same.
  if (ObjectRecord* r = liveRecord(ref_); r && !r->body && r->host) r->host->addBody(*r);
  return PhysicsBody(ref_);
}
SoundListener SceneObject::listener() const { return SoundListener(ref_); }
ParticleEmitter SceneObject::particles() const { return ParticleEmitter(ref_); }
LightSource SceneObject::light() const { return LightSource(ref_); }
ViewCamera SceneObject::camera() const { return ViewCamera(ref_); }
ViewCamera SceneObject::addCamera() {
  // The camera state is simply stored on the record, with no host call as there is for sound. An
  // existing camera keeps its settings.
  if (ObjectRecord* r = liveRecord(ref_); r && !r->camera)
    r->camera = std::make_unique<ViewCameraState>();
  return ViewCamera(ref_);
}
Drawable SceneObject::drawable() const { return Drawable(ref_); }
AnimationPlayer SceneObject::animation() const { return AnimationPlayer(ref_); }
UiImage SceneObject::image() const { return UiImage(ref_); }
UiText SceneObject::text() const { return UiText(ref_); }
UiButton SceneObject::button() const { return UiButton(ref_); }
UiSlider SceneObject::slider() const { return UiSlider(ref_); }
UiTextField SceneObject::textField() const { return UiTextField(ref_); }
UiRect SceneObject::rect() const { return UiRect(ref_); }
UiScroll SceneObject::scroll() const { return UiScroll(ref_); }
UiCanvas SceneObject::canvas() const { return UiCanvas(ref_); }

SceneScript* SceneObject::scriptOfClass(const ScriptClassInfo& info) const {
  ObjectRecord* r = liveRecord(ref_);
  if (!r) return nullptr;
  // Classes are compared by the address of their info, not by name, and the first match in slot
  // order wins if the object has several.
  for (const auto& slot : r->scripts)
    if (&slot->script->scriptClass() == &info) return slot->script.get();
  return nullptr;
}
SceneScript* SceneObject::scriptByClassName(std::string_view className) const {
  ObjectRecord* r = liveRecord(ref_);
  if (!r) return nullptr;
  for (const auto& slot : r->scripts)
    if (slot->script->scriptClass().name == className) return slot->script.get();
  return nullptr;
}
std::vector<SceneScript*> SceneObject::scripts() const {
  std::vector<SceneScript*> out;
  // The list is a snapshot: later changes to the object's slots do not alter it, and its pointers
  // do not keep the scripts alive.
  if (ObjectRecord* r = liveRecord(ref_))
    for (const auto& slot : r->scripts) out.push_back(slot->script.get());
  return out;
}

int SceneObject::scriptCount() const {
  ObjectRecord* r = liveRecord(ref_);
  return r ? static_cast<int>(r->scripts.size()) : 0;
}
SceneScript* SceneObject::scriptAt(int index) const {
  ObjectRecord* r = liveRecord(ref_);
  if (!r || index < 0 || index >= static_cast<int>(r->scripts.size())) return nullptr;
  return r->scripts[static_cast<size_t>(index)]->script.get();
}

void SceneObject::keepAcrossSceneLoads() {
  ObjectRecord* r = liveRecord(ref_);
  while (r && r->parent) r = r->parent;
  // The flag goes on the topmost ancestor, not on the object asked: called on C in /A/B/C, it
  // marks A.
  if (r) r->keepAcrossLoads = true;
}

void SceneObject::destroy(float delaySeconds) const {
  // Destruction is queued with the host rather than done here, and an object that is not in the
  // world is left alone.
  if (ObjectRecord* r = liveRecord(ref_); r && r->inWorld) r->host->queueDestroy(*r, delaySeconds);
}

std::string SceneObject::path() const {
  ObjectRecord* r = liveRecord(ref_);
  if (!r) return {};
  std::string out;
  // Each ancestor is put in front of what is there: "/Leaf", then "/Child/Leaf", then
  // "/Root/Child/Leaf".
  for (; r; r = r->parent) out.insert(0, "/" + r->name);
  return out;
}

}  // namespace jr
