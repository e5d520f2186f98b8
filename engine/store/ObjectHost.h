// What an object's handles reach of the world the object lives in, and nothing more: the
// changes that keep the world's indexes, lists and physics in step with a record, and the
// routines and repeating calls of its scripts. The world gives every record it allocates a
// pointer to its host.
#pragma once

#include <string_view>

#include "core/TimedRoutine.h"

namespace jr {

class PhysicsWorld;
class World;
struct ObjectRecord;
struct OperationInfo;
struct ScriptSlot;

class ObjectHost {
 public:
  /// The world as scripts see it.
  virtual World& world() = 0;
  /// The physics of the world; only the physics folder, which knows the type, calls this.
  virtual PhysicsWorld& physics() = 0;

  // --- The object (`record` is alive) ---------------------------------------------------
  virtual void rename(ObjectRecord& record, std::string_view name) = 0;
  virtual void retag(ObjectRecord& record, std::string_view tag) = 0;
  virtual void setActive(ObjectRecord& record, bool active) = 0;
  /// `parent` null: a root.
  virtual void setParent(ObjectRecord& record, ObjectRecord* parent, bool keepWorldPose) = 0;
  /// Moves `record` to `place` among its parent's children (or among the roots); a place past
  /// the last is the last.
  virtual void setSiblingPlace(ObjectRecord& record, int place) = 0;
  /// Its place among the roots (it has no parent), or -1 while it is not in the world.
  virtual int rootPlace(const ObjectRecord& record) const = 0;
  virtual ObjectRecord* findChild(const ObjectRecord& parent, std::string_view name) const = 0;
  /// The record got a sound, so its playhead advances with the frames.
  virtual void trackMedia(ObjectRecord& record) = 0;
  /// Gives the record a body (it has none), in the world's physics when the record is there.
  virtual void addBody(ObjectRecord& record) = 0;
  virtual void queueDestroy(ObjectRecord& record, float delaySeconds) = 0;

  // --- Its scripts ----------------------------------------------------------------------
  /// Runs whatever onCreate/onEnabled/onDisabled the script's state now calls for.
  virtual void syncScript(ScriptSlot& slot) = 0;
  virtual RoutineId startRoutine(ScriptSlot& slot, TimedRoutine routine) = 0;
  virtual void stopRoutine(RoutineId id) = 0;
  virtual void stopRoutinesOf(ScriptSlot& slot) = 0;
  /// Calls the operation `delay` seconds of scaled time from now, then every `period` seconds
  /// (once when `period` is not positive).
  virtual void scheduleCall(ScriptSlot& slot, const OperationInfo& operation, float delay,
                            float period) = 0;
  virtual void cancelCalls(ScriptSlot& slot, std::string_view operation) = 0;
  virtual bool callPending(ScriptSlot& slot, std::string_view operation) const = 0;

 protected:
  ~ObjectHost() = default;
};

}  // namespace jr
