// The world as objects' handles see it: ObjectHost over the world's inside.
#pragma once

#include "engine/store/ObjectHost.h"
#include "engine/world/EngineWorld.h"

namespace jr {

// Holds no state of its own beyond a reference to the world's inside, so every call acts on the
// world's current state.
class WorldObjectHost final : public ObjectHost {
 public:
  explicit WorldObjectHost(EngineWorld::Impl& world) : world_(world) {}

  World& world() override;
  PhysicsWorld& physics() override;
  void rename(ObjectRecord& record, std::string_view name) override;
  void retag(ObjectRecord& record, std::string_view tag) override;
  void setActive(ObjectRecord& record, bool active) override;
  void setParent(ObjectRecord& record, ObjectRecord* parent, bool keepWorldPose) override;
  void setSiblingPlace(ObjectRecord& record, int place) override;
  // The place counts from 0 among the roots; -1 means the record is not one of them.
  int rootPlace(const ObjectRecord& record) const override;
  // Takes the parent by reference, so roots, which have none, cannot be looked up through it.
  ObjectRecord* findChild(const ObjectRecord& parent, std::string_view name) const override;
  void trackMedia(ObjectRecord& record) override;
  void addBody(ObjectRecord& record) override;
  void queueDestroy(ObjectRecord& record, float delaySeconds) override;
  void syncScript(ScriptSlot& slot) override;
  RoutineId startRoutine(ScriptSlot& slot, TimedRoutine routine) override;
  void stopRoutine(RoutineId id) override;
  void stopRoutinesOf(ScriptSlot& slot) override;
  // The delay counts from the clock's time at the moment of the call.
  void scheduleCall(ScriptSlot& slot, const OperationInfo& operation, float delay,
                    float period) override;
  void cancelCalls(ScriptSlot& slot, std::string_view operation) override;
  bool callPending(ScriptSlot& slot, std::string_view operation) const override;

 private:
  // Not owned: the Impl must outlive this host. Being a reference, it also lets the const methods
  // call non-const members of the Impl.
  EngineWorld::Impl& world_;
};

}  // namespace jr
