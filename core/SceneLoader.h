// Scene loading: replace the loaded scene at the end of the frame, or add a scene in the
// background with an operation that reports when it is done.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/AsyncOperation.h"

namespace jr {

class SceneLoadOperation : public AsyncOperation {
 public:
  /// 0 to 1; a held load stops at 0.9 until its activation is allowed.
  virtual float progress() const = 0;
  /// A held load keeps its objects out of the world until this is set.
  virtual void allowActivation(bool allow) = 0;
  virtual bool activationAllowed() const = 0;
  /// The scene could not be loaded (unknown name, broken file); it is done and adds nothing.
  virtual bool failed() const = 0;
  virtual const std::string& sceneName() const = 0;
};

class SceneLoader {
 public:
  virtual ~SceneLoader() = default;
  /// Replaces the loaded scene at the end of the frame. False, with a warning on the log, when
  /// the build list has no such scene.
  virtual bool replaceScene(std::string_view name) = 0;
  virtual bool replaceScene(int buildIndex) = 0;
  /// Adds a scene to the loaded one in the background; null when no such scene exists.
  virtual std::shared_ptr<SceneLoadOperation> addSceneInBackground(std::string_view name) = 0;
  virtual std::shared_ptr<SceneLoadOperation> loadSceneInBackground(int buildIndex) = 0;
  virtual bool hasScene(std::string_view name) const = 0;
  virtual int sceneCount() const = 0;
  /// Name of the scene loaded last by replacement ("" before any).
  virtual const std::string& activeSceneName() const = 0;
};

}  // namespace jr
