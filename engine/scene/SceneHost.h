// What reading scenes and templates needs of the world it loads into, and nothing more: the
// host of the records it makes, the world's log and physics, its templates, the physics step of
// a build list, placing a record under a parent, giving a record a script, and loading a scene.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace jr {

class ConsoleLog;
class ObjectHost;
class PhysicsWorld;
class SceneScript;
class TemplateLibrary;
struct ObjectRecord;
struct ScriptClassInfo;
struct ScriptSlot;

class SceneHost {
 public:
  /// What the handles of the records it makes reach of the world.
  virtual ObjectHost& objects() = 0;
  virtual ConsoleLog& log() = 0;
  virtual PhysicsWorld& physics() = 0;
  virtual TemplateLibrary& templates() = 0;
  /// The folder of the sounds, textures and meshes that data names; empty when the world has
  /// none, and then names are not checked.
  virtual const std::filesystem::path& assetsFolder() const = 0;
  /// The physics step length, in seconds (from the build list).
  virtual void setPhysicsStep(float seconds) = 0;
  /// Makes `child` the last child of `parent`; neither is in the world yet.
  virtual void attachChild(ObjectRecord& parent, ObjectRecord& child) = 0;
  /// Adds a script to a record; its moments run once the record is in the world.
  virtual ScriptSlot& addScript(ObjectRecord& record, std::unique_ptr<SceneScript> script,
                                const ScriptClassInfo& info) = 0;
  /// Loads a scene's objects into the world; with `replace`, every object not kept across
  /// loads goes first. False when it fails (the world has logged why).
  virtual bool loadScene(std::string_view name, bool replace) = 0;

 protected:
  ~SceneHost() = default;
};

}  // namespace jr
