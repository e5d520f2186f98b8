// A scene load that happens at an end of frame after its request; additive, or a replacement.
#pragma once

#include <string>

#include "core/SceneLoader.h"

namespace jr {

class BackgroundSceneLoad final : public SceneLoadOperation {
 public:
  BackgroundSceneLoad(std::string scene, bool replaces)
      : scene_(std::move(scene)), replaces_(replaces) {}

  bool isDone() const override { return done_; }
  float progress() const override { return progress_; }
  void allowActivation(bool allow) override { allowed_ = allow; }
  bool activationAllowed() const override { return allowed_; }
  bool failed() const override { return failed_; }
  const std::string& sceneName() const override { return scene_; }

  bool replaces() const { return replaces_; }
  void setWaiting() { progress_ = 0.9f; }
  void finish(bool ok) {
    done_ = true;
    failed_ = !ok;
    progress_ = 1;
  }

 private:
  std::string scene_;
  bool replaces_ = false;
  bool allowed_ = true;
  bool done_ = false;
  bool failed_ = false;
  float progress_ = 0;
};

}  // namespace jr
