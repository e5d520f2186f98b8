// The base of every scene script. A script has no virtual moments: the engine calls only the
// moments a class declares (see ScriptRegistry.h for the names it looks for).
#pragma once

#include <string_view>

#include "core/ObjectRef.h"
#include "core/Pose.h"
#include "core/SceneObject.h"
#include "core/TimedRoutine.h"

namespace jr {

class World;
struct ScriptClassInfo;
class ScriptHost;  // the engine's side of a script

class SceneScript {
 public:
  SceneScript() = default;
  /// A copy carries the fields and state but belongs to no object until the engine attaches it.
  SceneScript(const SceneScript& other) : enabled_(other.enabled_) {}
  SceneScript& operator=(const SceneScript&) = delete;
  virtual ~SceneScript() = default;

  SceneObject object() const { return SceneObject(owner_); }
  Pose pose() const { return Pose(owner_); }
  World& world() const { return *world_; }
  const ScriptClassInfo& scriptClass() const { return *class_; }

  bool enabled() const { return enabled_; }
  /// Enabling and disabling call the onEnabled and onDisabled moments while the object is
  /// active in the scene.
  void setEnabled(bool enabled);
  /// Enabled and on an object that is active in the scene.
  bool activeAndEnabled() const;

  /// Starts a routine on this script; its first step runs before this returns.
  RoutineId startRoutine(TimedRoutine routine);
  void stopRoutine(RoutineId id);
  /// Stops every routine of this script.
  void stopAllRoutines();

  /// Calls the named operation after `delay` seconds of game time, then every `period`.
  void callRepeating(std::string_view operation, float delay, float period);
  /// Calls the named operation once after `delay` seconds of game time.
  void callLater(std::string_view operation, float delay);
  /// Cancels pending calls of one operation, or of all when the name is empty.
  void cancelCalls(std::string_view operation = {});
  bool isCallPending(std::string_view operation = {}) const;

 private:
  friend class ScriptHost;
  ObjectRef owner_;
  World* world_ = nullptr;
  const ScriptClassInfo* class_ = nullptr;
  bool enabled_ = true;
  void* hostData_ = nullptr;  // the engine's bookkeeping for this script
};

}  // namespace jr
