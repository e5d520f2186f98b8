// The engine's game world: the object store with its name and tag indexes, the script
// dispatch lists, the frame loop, routines and repeating calls, scene and template loading,
// and the services of core/World.h. A headless run and every script test drive one of these.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ScriptRegistry.h"
#include "core/World.h"

namespace jr {

class FrameStepClock;
class PhysicsWorld;
class RecordingJavaBridge;
class StoredObjects;
struct ObjectRecord;

struct WorldOptions {
  /// Where scenes/, templates/, build.json and settings.json are; empty for none.
  std::filesystem::path assetsDir;
  /// The preferences file; empty keeps preferences in memory only.
  std::filesystem::path preferencesFile;
  float frameTime = 1.0f / 60.0f;  // fixed frame time of headless runs, seconds
  std::uint64_t randomSeed = 0x5eed;
  Screen screen;
};

class EngineWorld final : public World {
 public:
  explicit EngineWorld(WorldOptions options = {});
  ~EngineWorld() override;
  EngineWorld(const EngineWorld&) = delete;
  EngineWorld& operator=(const EngineWorld&) = delete;

  // --- Scene sources -------------------------------------------------------------------
  /// Registers a scene under a name from JSON text (tests) instead of a file; it joins the
  /// end of the build list.
  void addSceneSource(std::string name, std::string json);
  /// Registers a template from JSON text.
  void addTemplateSource(std::string name, std::string json);
  /// Loads a scene now, replacing the loaded one (the start of a run). False, with the error
  /// on the log, when it cannot be loaded.
  bool startScene(std::string_view name);
  /// The first scene of the build list, "" when it names none.
  std::string startSceneName() const;
  /// The error of the last failed load ("file: /Object/Path: field: message").
  const std::string& lastLoadError() const;

  // --- Frames --------------------------------------------------------------------------
  /// One frame of the given unscaled length (the fixed frame time when negative).
  void runFrame(float unscaledFrameTime = -1);
  void runFrames(int count);
  void runSeconds(float unscaledSeconds);
  void setFrameTime(float seconds);
  /// Wall time of each step of recent frames; measured once enabled.
  FrameStepClock& frameSteps();

  // --- Pointer events on UI elements or collider objects (front ends, runner, tests) -----
  void pointerDown(SceneObject target, const PointerEvent& event);
  void pointerUp(SceneObject target, const PointerEvent& event);
  void pointerDrag(SceneObject target, const PointerEvent& event);
  /// A press that began on `target` ended: onPointerUp, then onPointerReleased, and a
  /// button click when the target has a UiButton.
  void click(SceneObject target);

  // --- Scripts and messages -----------------------------------------------------------
  /// Adds a script of a registered class to an object; onCreate and onEnabled run at once when
  /// the object is active.
  SceneScript* addScript(SceneObject object, const ScriptClassInfo& info) override;
  template <class T>
  T* addScript(SceneObject object) {
    return static_cast<T*>(addScript(object, ScriptClass<T>::info()));
  }
  /// Queues a message as the Android side sends it; it is delivered at the start of the next
  /// frame.
  void queueMessage(ObjectMessage message);
  /// Queues a message for the first frame that starts `delaySeconds` of unscaled time from now
  /// (an answer of the Android side that takes a while, such as a watched video).
  void queueMessage(ObjectMessage message, double delaySeconds);

  // --- Test and tool access ------------------------------------------------------------
  PhysicsWorld& physics();
  /// The bridge that records calls (the default bridge of an engine world).
  RecordingJavaBridge& recordingBridge();
  void setJavaBridge(std::unique_ptr<JavaBridge> bridge);
  void setWebClient(std::unique_ptr<WebClient> client);
  /// Puts what `wrap` makes of the web client in its place (a layer in front of it, say).
  void wrapWebClient(
      const std::function<std::unique_ptr<WebClient>(std::unique_ptr<WebClient>)>& wrap);
  Settings& mutableSettings();
  /// Resolves "/Root/Child" paths (active or not).
  SceneObject findByPath(std::string_view path) const;
  /// Every live object, in creation order.
  std::vector<SceneObject> allObjects() const;
  /// Frees now the objects whose destruction is queued, as the end of a frame does.
  void runQueuedDestructions();
  /// Routines and repeating calls not yet ended, for tests and tools.
  int runningRoutineCount() const;
  int pendingCallCount() const;
  /// The records of the world's objects, for drawing and inspection.
  const StoredObjects& storedObjects() const;

  // --- core/World ----------------------------------------------------------------------
  SceneObject find(std::string_view name) const override;
  SceneObject findWithTag(std::string_view tag) const override;
  std::vector<SceneObject> findAll(std::string_view name) const override;
  std::vector<SceneObject> findAllWithTag(std::string_view tag) const override;
  SceneObject createObject(std::string_view name) override;
  ObjectTemplate findTemplate(std::string_view name) const override;
  SceneObject instantiate(const ObjectTemplate& source) override;
  SceneObject instantiate(const ObjectTemplate& source, Vec3 position, Quat rotation) override;
  int layerFromName(std::string_view name) const override;
  const std::string& layerName(int layer) const override;
  bool raycast(const RayQuery& query, RayHit& hit) const override;
  bool deliver(const ObjectMessage& message) override;
  Input& input() override;
  InputAxisRegistry& virtualInput() override;
  ConsoleLog& log() override;
  Preferences& preferences() override;
  SceneLoader& scenes() override;
  WebClient& web() override;
  JavaBridge& javaBridge() override;
  ImmediateGui& gui() override;
  Application& app() override;
  Screen& screen() override;
  Random& random() override;
  const Settings& settings() const override;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace jr
