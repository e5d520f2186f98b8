// The running game world as scripts see it: finding and creating objects, and the services
// (clock, input, log, preferences, scenes, requests, bridge, GUI, physics queries).
#pragma once

#include <string_view>
#include <vector>

#include "core/Application.h"
#include "core/Clock.h"
#include "core/ConsoleLog.h"
#include "core/ImmediateGui.h"
#include "core/Input.h"
#include "core/JavaBridge.h"
#include "core/ObjectTemplate.h"
#include "core/Preferences.h"
#include "core/Quat.h"
#include "core/Random.h"
#include "core/RayQuery.h"
#include "core/SceneLoader.h"
#include "core/SceneObject.h"
#include "core/Settings.h"
#include "core/WebRequest.h"

namespace jr {

class World {
 public:
  virtual ~World() = default;

  /// The active object with this name (constant time), or a false handle.
  virtual SceneObject find(std::string_view name) const = 0;
  /// The active object with this tag (constant time), or a false handle.
  virtual SceneObject findWithTag(std::string_view tag) const = 0;
  /// Every active object with this name, in creation order.
  virtual std::vector<SceneObject> findAll(std::string_view name) const = 0;
  virtual std::vector<SceneObject> findAllWithTag(std::string_view tag) const = 0;

  /// A new empty object at the origin, at the top of the hierarchy.
  virtual SceneObject createObject(std::string_view name) = 0;
  /// Attaches a new script of a registered class; onCreate and onEnabled run at once when the
  /// object is active. Null when the object is gone.
  virtual SceneScript* addScript(SceneObject object, const ScriptClassInfo& info) = 0;
  template <class T>
  T* addScript(SceneObject object) {
    return static_cast<T*>(addScript(object, ScriptClass<T>::info()));
  }
  virtual ObjectTemplate findTemplate(std::string_view name) const = 0;
  /// Copies a template at its stored pose; the copy is named "<template>(Clone)".
  virtual SceneObject instantiate(const ObjectTemplate& source) = 0;
  virtual SceneObject instantiate(const ObjectTemplate& source, Vec3 position, Quat rotation) = 0;

  /// Layer index of a layer name, or kNoLayer when the scene does not define it.
  virtual int layerFromName(std::string_view name) const = 0;
  virtual const std::string& layerName(int layer) const = 0;
  /// The nearest hit along the ray; false when nothing is hit.
  virtual bool raycast(const RayQuery& query, RayHit& hit) const = 0;

  /// Delivers a message as the Android side sends it; false, with a warning, when the
  /// object or operation does not exist.
  virtual bool deliver(const ObjectMessage& message) = 0;

  /// The game clock, read in place: every moving script asks for it each frame.
  Clock& clock() const { return *clock_; }
  virtual Input& input() = 0;
  virtual InputAxisRegistry& virtualInput() = 0;
  virtual ConsoleLog& log() = 0;
  virtual Preferences& preferences() = 0;
  virtual SceneLoader& scenes() = 0;
  virtual WebClient& web() = 0;
  virtual JavaBridge& javaBridge() = 0;
  virtual ImmediateGui& gui() = 0;
  virtual Application& app() = 0;
  virtual Screen& screen() = 0;
  virtual Random& random() = 0;
  virtual const Settings& settings() const = 0;

 protected:
  Clock* clock_ = nullptr;  // the implementation's clock, set before any script runs
};

}  // namespace jr
