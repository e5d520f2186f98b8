// The inside of EngineWorld. Sections: the object store and hierarchy (EngineWorldObjects.cpp),
// script lifecycle and dispatch (EngineWorldScripts.cpp), the frame (EngineWorldFrame.cpp),
// scenes and templates (EngineWorldScenes.cpp), services (EngineWorld.cpp).
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/World.h"
#include "engine/bridge/RecordingJavaBridge.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/FrameSteps.h"
#include "engine/loop/RepeatingCalls.h"
#include "engine/loop/RoutineScheduler.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/store/MomentList.h"
#include "engine/store/NameIndex.h"
#include "engine/store/ObjectRecord.h"
#include "engine/store/StoredObjects.h"
#include "engine/world/EngineWorld.h"
#include "engine/world/WorldObjectHost.h"
#include "engine/world/WorldSceneHost.h"

namespace jr {

class PolledWebClient;

struct EngineWorld::Impl final : StoredObjects, LoopHost {
  Impl(EngineWorld& self, WorldOptions options);
  ~Impl();

  EngineWorld& self;
  WorldOptions options;
  Clock clock;
  Input input;
  InputAxisRegistry virtualInput;
  ConsoleLog log;
  ImmediateGui gui;
  Application app;
  Screen screen;
  Random random;
  Settings settings;
  PhysicsWorld physics;
  std::unique_ptr<Preferences> preferences;
  std::unique_ptr<WebClient> web;
  PolledWebClient* polledWeb = nullptr;
  RecordingJavaBridge recordingBridge;
  std::unique_ptr<JavaBridge> customBridge;  // replaces the recording bridge when set
  RoutineScheduler routines{log};
  RepeatingCalls calls{log};
  WorldSceneHost sceneHost{*this};    // what scene and template reading sees of this world
  WorldObjectHost objectHost{*this};  // what objects' handles see of it
  std::unique_ptr<SceneManager> scenes;
  std::unique_ptr<TemplateLibrary> templates;
  std::string lastLoadError;

  // --- Object store (EngineWorldObjects.cpp) ------------------------------------------
  std::deque<ObjectRecord> records;
  std::vector<ObjectRecord*> freeRecords;
  std::uint64_t nextCreationOrder = 1;
  int currentSceneId = 0;
  NameIndex names{&ObjectRecord::nameLinks, &ObjectRecord::nameEntry};
  NameIndex tags{&ObjectRecord::tagLinks, &ObjectRecord::tagEntry};
  /// Roots in the world by name, and the children of parents with more than
  /// kIndexedChildren children; smaller families are searched in place.
  ChildIndex childIndex;
  static constexpr size_t kIndexedChildren = 16;

  /// A fresh record, alive but not yet in the world (no index, no scripts called).
  ObjectRecord& allocate(std::string_view name);
  /// Gives a record back: a new generation, so references to it test false.
  void release(ObjectRecord& record);
  /// Puts staged records into the world: indexes and physics first for all of them, then the
  /// scripts' onCreate/onEnabled, so that scripts find every object of the batch.
  void commit(const std::vector<ObjectRecord*>& batch);
  void attachChild(ObjectRecord& parent, ObjectRecord& child);
  void detachFromParent(ObjectRecord& record);
  void setParent(ObjectRecord& record, ObjectRecord* parent, bool keepWorldPose);
  /// Moves a record to `place` among its siblings (clamped to the first and the last).
  void setSiblingPlace(ObjectRecord& record, int place);
  void appendObjects(std::vector<ObjectRecord*>& out) const override;
  void appendRoots(std::vector<ObjectRecord*>& out) const override;
  void setActive(ObjectRecord& record, bool active);
  /// Brings active-in-hierarchy of `record` and its subtree up to date, with callbacks.
  void refreshActivation(ObjectRecord& record);
  void rename(ObjectRecord& record, std::string_view name);
  void retag(ObjectRecord& record, std::string_view tag);
  void markPoseChanged(ObjectRecord& record);
  ObjectRecord* findByPath(std::string_view path) const;
  /// The first direct child of `parent` with this name, or null.
  ObjectRecord* findChild(const ObjectRecord& parent, std::string_view name) const;
  /// Links `record` into the child index where it belongs (as a root once in the world, as a
  /// child of an indexed parent), and indexes the children of a parent that grew large.
  void indexAsChild(ObjectRecord& record);
  void unindexAsChild(ObjectRecord& record);
  void indexChildrenOf(ObjectRecord& parent);
  std::vector<ObjectRecord*> liveRecordsInOrder() const;

  // --- Destruction ----------------------------------------------------------------------
  struct DelayedDestroy {
    ObjectRef ref;
    double dueAt = 0;
  };
  std::vector<ObjectRef> destroyQueue;
  std::vector<ObjectRecord*> activationScratch;  // a stack shared by nested refreshActivation
  std::vector<ObjectRecord*> destroyScratch;     // a stack shared by nested destroyNow
  std::vector<DelayedDestroy> delayedDestroys;
  void queueDestroy(ObjectRecord& record, float delaySeconds);
  /// Destroys a record and its subtree now: onDisabled and onDestroy, then release.
  void destroyNow(ObjectRecord& record);
  void runQueuedDestructions();

  // --- Scripts (EngineWorldScripts.cpp) -------------------------------------------------
  MomentList lists[kListedMomentCount];  // one per listed moment, in kListedMoments order
  std::vector<ScriptSlot*> joining;      // scripts that join the moment lists next frame
  ScriptSlot& addScript(ObjectRecord& record, std::unique_ptr<SceneScript> script,
                        const ScriptClassInfo& info);
  /// Runs whatever onCreate/onEnabled/onDisabled the script's state now calls for.
  void syncScript(ScriptSlot& slot);
  void syncScripts(ObjectRecord& record);
  void leaveLists(ScriptSlot& slot);
  void admitJoiningScripts() override;
  void dispatch(Moment moment) override;
  void compactList(int list);
  /// Hands the run of entries of one class starting at `first` to the class's run handler
  /// (calling on their own those it leaves); the index to go on from.
  size_t takeRun(const MomentList& list, size_t first, size_t count, std::string_view moment);
  void callMoment(ScriptSlot& slot, Moment moment);
  ScriptSlot* slotOf(const SceneScript& script) const;

  // --- Frame (EngineWorldFrame.cpp; the loop keeps the order) -----------------------
  FrameLoop frame{*this, clock, input, gui, routines, calls};
  void completeWebAnswers() override;
  bool deliver(const ObjectMessage& message) override;
  void stepPhysics(float seconds) override;
  void deliverPhysicsEvents() override;
  /// Records with a sound or an animation, whose playheads advance with scaled frame time.
  std::vector<ObjectRecord*> mediaRecords;
  void trackMedia(ObjectRecord& record);
  void advanceMedia(float dt) override;
  void endOfFrame() override;
  /// Calls a pointer moment on the target's enabled scripts that have it.
  template <Moment M>
  void pointerEvent(ObjectRecord& target, const PointerEvent& event);

  // --- Scenes and templates (EngineWorldScenes.cpp) -------------------------------------
  /// Loads a scene's objects into the world. With `replace` every object not kept across
  /// loads goes first. False, with lastLoadError set and the log told, when it fails.
  bool loadScene(std::string_view name, bool replace);
  void destroyAllButKept();
  SceneObject instantiate(const TemplateRecord& source, const Vec3* position, const Quat* rotation);

  JavaBridge& bridge() { return customBridge ? *customBridge : recordingBridge; }
};

}  // namespace jr
