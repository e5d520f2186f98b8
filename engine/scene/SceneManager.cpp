// SceneManager: requests are only recorded during the frame; the world's end of frame carries
// them out, so no object disappears while scripts of the frame still run.
#include "engine/scene/SceneManager.h"

#include <fstream>
#include <sstream>

#include "core/ConsoleLog.h"
#include "engine/scene/BackgroundSceneLoad.h"

namespace jr {

SceneManager::~SceneManager() = default;

// A scene with a known name keeps its place, and so its build index. Its file path is cleared
// because readText prefers a file over the stored text.
void SceneManager::addSource(std::string name, std::string json) {
  for (auto& s : build_)
    if (s.name == name) {
      s.file.clear();
      s.json = std::move(json);
      return;
    }
  build_.push_back({std::move(name), {}, std::move(json)});
}

// The pointer leads into build_, so adding a scene can invalidate it.
const SceneSource* SceneManager::source(std::string_view name) const {
  for (const auto& s : build_)
    if (s.name == name) return &s;
  return nullptr;
}

bool SceneManager::readText(const SceneSource& source, std::string& text,
                            std::string& problem) const {
  if (source.file.empty()) {
    text = source.json;
    return true;
  }
  std::ifstream in(source.file);
  if (!in) {
    problem = source.file.string() + ": cannot be read";
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

bool SceneManager::hasScene(std::string_view name) const { return source(name) != nullptr; }

// True means only that the request is recorded. A second request in the same frame overwrites the
// first, so the last one wins.
bool SceneManager::replaceScene(std::string_view name) {
  if (!source(name)) {
    world_.log().warning("SceneLoader: no scene \"" + std::string(name) + "\" in the build list");
    return false;
  }
  pendingReplacement_ = name;
  return true;
}

bool SceneManager::replaceScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    world_.log().warning("SceneLoader: no scene at build index " + std::to_string(buildIndex));
    return false;
  }
  return replaceScene(build_[static_cast<size_t>(buildIndex)].name);
}

// The operation is shared between loads_ and the caller, and nothing is loaded before endOfFrame
// reaches it. The false marks an additive load; loadSceneInBackground passes true to replace.
std::shared_ptr<SceneLoadOperation> SceneManager::addSceneInBackground(std::string_view name) {
  if (!source(name)) {
    world_.log().warning("SceneLoader: no scene \"" + std::string(name) + "\" to add");
    return nullptr;
  }
  auto load = std::make_shared<BackgroundSceneLoad>(std::string(name), false);
  loads_.push_back(load);
  return load;
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneInBackground(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    world_.log().warning("SceneLoader: no scene at build index " + std::to_string(buildIndex));
    return nullptr;
  }
  auto load =
      std::make_shared<BackgroundSceneLoad>(build_[static_cast<size_t>(buildIndex)].name, true);
  loads_.push_back(load);
  return load;
}

void SceneManager::endOfFrame() {
  if (!pendingReplacement_.empty()) {
    // The request is taken out before the load, so one made while the scene loads stays pending
    // for the next frame instead of being cleared.
    std::string name;
    name.swap(pendingReplacement_);
    world_.loadScene(name, true);
  }
  // Loads requested while these run (by onCreate of a loaded scene) wait for the next frame.
  const size_t count = loads_.size();
  for (size_t i = 0; i < count; ++i) {
    // The copied pointer keeps the operation valid if loadScene leads to a new request and loads_
    // reallocates.
    auto load = loads_[i];
    if (!load->activationAllowed()) {
      load->setWaiting();
      continue;
    }
    load->finish(world_.loadScene(load->sceneName(), load->replaces()));
  }
  // Loads still held back stay in the list and are asked again at the end of the next frame.
  std::erase_if(loads_, [](const auto& load) { return load->isDone(); });
}

}  // namespace jr
