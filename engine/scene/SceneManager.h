// The SceneLoader of an EngineWorld: the build list of scenes, replacement of the loaded scene
// at the end of the frame, and background loads (additive, or a held replacement that waits
// at 0.9 until its activation is allowed).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/SceneLoader.h"
#include "engine/scene/SceneHost.h"

namespace jr {

class BackgroundSceneLoad;

struct SceneSource {
  std::string name;
  std::filesystem::path file;  // empty for scenes given as text
  std::string json;
};

class SceneManager final : public SceneLoader {
 public:
  explicit SceneManager(SceneHost& world) : world_(world) {}
  ~SceneManager() override;

  /// Reads build.json: scenes, layer names, layer collisions, physics step. Problems go to
  /// the log as errors naming the file and the entry.
  void readBuildList(const std::filesystem::path& file);
  /// Adds (or replaces) a scene given as text, at the end of the build list.
  void addSource(std::string name, std::string json);
  const SceneSource* source(std::string_view name) const;
  /// The build list's first scene, "" for an empty list.
  std::string firstSceneName() const { return build_.empty() ? std::string() : build_[0].name; }
  /// The text of a scene; false, with `problem`, when it cannot be read.
  bool readText(const SceneSource& source, std::string& text, std::string& problem) const;

  bool replaceScene(std::string_view name) override;
  bool replaceScene(int buildIndex) override;
  std::shared_ptr<SceneLoadOperation> addSceneInBackground(std::string_view name) override;
  std::shared_ptr<SceneLoadOperation> loadSceneInBackground(int buildIndex) override;
  bool hasScene(std::string_view name) const override;
  int sceneCount() const override { return static_cast<int>(build_.size()); }
  const std::string& activeSceneName() const override { return activeScene_; }

  void setActiveSceneName(std::string name) { activeScene_ = std::move(name); }
  /// The end of a frame: a requested replacement, then background loads that may proceed.
  void endOfFrame();
  bool replacementPending() const { return !pendingReplacement_.empty(); }

 private:
  SceneHost& world_;
  std::vector<SceneSource> build_;
  std::string activeScene_;
  std::string pendingReplacement_;
  std::vector<std::shared_ptr<BackgroundSceneLoad>> loads_;
};

}  // namespace jr
