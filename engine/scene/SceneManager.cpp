// SceneManager: requests are only recorded during the frame; the world's end of frame carries
// them out, so no object disappears while scripts of the frame still run.
#include "engine/scene/SceneManager.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/JsonText.h"
#include "engine/scene/BackgroundSceneLoad.h"
#include "core/ConsoleLog.h"
#include "core/Layers.h"
#include "engine/physics/PhysicsWorld.h"

namespace jr {

SceneManager::~SceneManager() = default;

void SceneManager::readBuildList(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) return;
  const std::string where = file.string();
  ConsoleLog& log = world_.log();
  nlohmann::json doc;
  std::string problem;
  if (!parseJsonFile(file, doc, problem)) {
    log.error(problem);
    return;
  }
  if (!doc.is_object()) {
    log.error(where + ": not a JSON object");
    return;
  }
  const auto folder = file.parent_path();
  for (const auto& [key, value] : doc.items())
    if (key != "scenes" && key != "layers" && key != "layerCollisions" && key != "physicsStep")
      log.error(where + ": " + key + ": unknown key");
  // Layer names first: collision rules name layers.
  for (const char* key : {"scenes", "layers", "layerCollisions", "physicsStep"}) {
    auto it = doc.find(key);
    if (it == doc.end()) continue;
    const nlohmann::json& value = *it;
    if (it.key() == "scenes" && value.is_array()) {
      for (size_t i = 0; i < value.size(); ++i) {
        const auto& entry = value[i];
        SceneSource s;
        if (entry.is_string()) {
          s.name = entry.get<std::string>();
          s.file = folder / "scenes" / (s.name + ".json");
        } else if (entry.is_object() && entry.contains("name") && entry["name"].is_string()) {
          s.name = entry["name"].get<std::string>();
          s.file = entry.contains("file") && entry["file"].is_string()
                       ? folder / entry["file"].get<std::string>()
                       : folder / "scenes" / (s.name + ".json");
        } else {
          log.error(where + ": scenes[" + std::to_string(i) +
                    "]: expected a name or {\"name\", \"file\"}");
          continue;
        }
        build_.push_back(std::move(s));
      }
    } else if (it.key() == "layers" && value.is_object()) {
      for (const auto& [index, name] : value.items()) {
        int layer = -1;
        try {
          layer = std::stoi(index);
        } catch (const std::exception&) {
        }
        if (layer < 0 || layer >= kLayerCount || !name.is_string())
          log.error(where + ": layers." + index + ": expected a layer 0-31 with a name");
        else
          world_.physics().setLayerName(layer, name.get<std::string>());
      }
    } else if (it.key() == "layerCollisions" && value.is_array()) {
      for (size_t i = 0; i < value.size(); ++i) {
        const auto& rule = value[i];
        auto layerOf = [&](const nlohmann::json& j) {
          return j.is_string()           ? world_.physics().layerFromName(j.get<std::string>())
                 : j.is_number_integer() ? j.get<int>()
                                         : kNoLayer;
        };
        if (!rule.is_array() || rule.size() != 3 || !rule[2].is_boolean() || layerOf(rule[0]) < 0 ||
            layerOf(rule[1]) < 0) {
          log.error(where + ": layerCollisions[" + std::to_string(i) +
                    "]: expected [layer, layer, true|false] with known layers");
          continue;
        }
        world_.physics().setLayersCollide(layerOf(rule[0]), layerOf(rule[1]), rule[2].get<bool>());
      }
    } else if (it.key() == "physicsStep" && value.is_number() && value.get<double>() > 0) {
      world_.setPhysicsStep(value.get<float>());
    } else {
      log.error(where + ": " + it.key() + ": bad value " + value.dump());
    }
  }
}

void SceneManager::addSource(std::string name, std::string json) {
  for (auto& s : build_)
    if (s.name == name) {
      s.file.clear();
      s.json = std::move(json);
      return;
    }
  build_.push_back({std::move(name), {}, std::move(json)});
}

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
    std::string name;
    name.swap(pendingReplacement_);
    world_.loadScene(name, true);
  }
  // Loads requested while these run (by onCreate of a loaded scene) wait for the next frame.
  const size_t count = loads_.size();
  for (size_t i = 0; i < count; ++i) {
    auto load = loads_[i];
    if (!load->activationAllowed()) {
      load->setWaiting();
      continue;
    }
    load->finish(world_.loadScene(load->sceneName(), load->replaces()));
  }
  std::erase_if(loads_, [](const auto& load) { return load->isDone(); });
}

}  // namespace jr
