// The engine's record of one scene object. Records live in stable storage owned by the
// world and are reused with a new generation, so an ObjectRef to a destroyed object tests
// false instead of dangling.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Drawable.h"
#include "core/LightSource.h"
#include "core/Moment.h"
#include "core/ObjectRecordHead.h"
#include "core/ParticleEmitter.h"
#include "core/Quat.h"
#include "core/SceneScript.h"
#include "core/SoundEmitter.h"
#include "core/UiElements.h"
#include "core/Vec.h"
#include "core/ViewCamera.h"
#include "engine/store/NameIndex.h"

namespace jr {

class ObjectHost;
struct ObjectRecord;
struct ScriptClassInfo;
struct OperationInfo;
struct BodyComponent;      // engine/physics
struct ColliderComponent;  // engine/physics
struct WheelComponent;     // engine/physics

/// Physics makes its components and alone knows what they hold (bodies in its own world), so
/// each one carries the function physics gave for releasing it; the store never sees the type.
template <class T>
struct ReleasedByPhysics {
  void (*release)(T*) = nullptr;
  void operator()(T* component) const { release(component); }
};
template <class T>
using PhysicsOwned = std::unique_ptr<T, ReleasedByPhysics<T>>;

/// A script's place in each per-frame moment list (core/Moment.h), -1 where it is in none.
struct MomentListPlaces {
  int at[kListedMomentCount];
  MomentListPlaces() {
    for (int& i : at) i = -1;
  }
  int& operator[](int list) { return at[list]; }
  int operator[](int list) const { return at[list]; }
};

/// One script on an object with the engine's bookkeeping for it. Heap-allocated so that the
/// script's back pointer (its host data) stays valid while the object's script list grows.
struct ScriptSlot {
  std::unique_ptr<SceneScript> script;
  ObjectRecord* record = nullptr;
  bool created = false;            // onCreate ran
  bool startedFirstFrame = false;  // beforeFirstFrame ran
  bool enabledCalled = false;      // onEnabled was the last of onEnabled/onDisabled to run
  MomentListPlaces listIndex;
  int joinIndex = -1;  // position in the queue of scripts joining the lists next frame
  // Its routines and repeating calls not yet ended, so that an object without any is
  // destroyed or hidden without a search of the scheduler's lists.
  int liveRoutines = 0;
  int liveCalls = 0;
};

/// A button listener bound by scene data: an operation of a script on a target object.
/// Kept as data so that a template copy can point it at the copy's own objects.
struct ButtonBinding {
  ObjectRef target;
  const ScriptClassInfo* scriptClass = nullptr;
  const OperationInfo* operation = nullptr;
  std::string argument;
};

/// The head (core/ObjectRecordHead.h) holds the generation, the alive flag, the local pose and
/// the parent and children, which handles read inline.
struct ObjectRecord : ObjectRecordHead {
  ObjectRecord();
  ~ObjectRecord();
  ObjectRecord(const ObjectRecord&) = delete;
  ObjectRecord& operator=(const ObjectRecord&) = delete;

  std::string name;         // first, beside the head's parent: a child lookup reads one cache line
  bool inWorld = false;     // committed to the world (false while staged and for templates)
  bool destroying = false;  // its end-of-frame destruction is under way
  ObjectHost* host = nullptr;       // the world it lives in, as its handles reach it
  std::uint64_t creationOrder = 0;  // for enumeration in creation order
  std::string tag = "Untagged";
  int layer = 0;
  bool activeSelf = true;
  bool activeInHierarchy = true;
  bool keepAcrossLoads = false;
  bool destroyQueued = false;
  int sceneId = 0;  // which loaded scene the object belongs to

  // The world's indexes link through the records, so that leaving one is constant time.
  IndexLinks nameLinks;              // same name, in the world's name index
  IndexLinks tagLinks;               // same tag, in the tag index
  NameEntry* nameEntry = nullptr;    // its entry in the name index, while in the world
  NameEntry* tagEntry = nullptr;     // its entry in the tag index, while in the world
  IndexLinks siblingLinks;           // same name under the same parent (or among roots)
  std::uint64_t siblingOrder = 0;    // place among the siblings (roots: creation order)
  std::uint64_t nextChildOrder = 0;  // for the next child attached
  bool inChildIndex = false;         // linked into the world's child index
  bool childrenIndexed = false;      // its children are in the child index (it has many)
  int mediaSlot = -1;                // position in the world's list of sound/animation records

  // Built-in components; null or empty when absent.
  PhysicsOwned<BodyComponent> body;
  std::vector<PhysicsOwned<ColliderComponent>> colliders;
  PhysicsOwned<WheelComponent> wheel;
  std::unique_ptr<SoundEmitterState> sound;
  std::unique_ptr<SoundListenerState> listener;
  std::unique_ptr<ParticleEmitterState> particles;
  std::unique_ptr<LightSourceState> light;
  std::unique_ptr<ViewCameraState> camera;
  std::unique_ptr<DrawableState> drawable;
  std::unique_ptr<AnimationPlayerState> animation;
  std::unique_ptr<UiImageState> image;
  std::unique_ptr<UiTextState> text;
  std::unique_ptr<UiButtonState> button;
  std::unique_ptr<UiSliderState> slider;
  std::unique_ptr<UiTextFieldState> textField;
  std::unique_ptr<UiRectState> rect;
  std::unique_ptr<UiScrollState> scroll;
  std::unique_ptr<UiCanvasState> canvas;
  std::vector<ButtonBinding> buttonBindings;

  std::vector<std::unique_ptr<ScriptSlot>> scripts;

  ObjectRef ref() { return ObjectRef(this, generation); }
  bool hasPhysics() const { return body || !colliders.empty() || wheel; }
  /// Drops everything but the generation, for reuse of the record.
  void clear();
};

/// The record behind a live reference, or null.
inline ObjectRecord* liveRecord(ObjectRef ref) {
  ObjectRecord* r = ref.record();
  return r && r->alive && r->generation == ref.generation() ? r : nullptr;
}

/// One component of the record behind a live reference (`&ObjectRecord::body`, say), or null.
template <auto Member>
auto* liveComponent(ObjectRef ref) {
  ObjectRecord* record = liveRecord(ref);
  return record ? (record->*Member).get() : nullptr;
}

}  // namespace jr
