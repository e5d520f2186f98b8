// The world as scene and template reading sees it: SceneHost over the world's inside, so that
// scene/ reaches only what loading needs.
#pragma once

#include "engine/scene/SceneHost.h"
#include "engine/world/EngineWorld.h"

namespace jr {

class WorldSceneHost final : public SceneHost {
 public:
  explicit WorldSceneHost(EngineWorld::Impl& world) : world_(world) {}

  ObjectHost& objects() override;
  ConsoleLog& log() override;
  PhysicsWorld& physics() override;
  TemplateLibrary& templates() override;
  const std::filesystem::path& assetsFolder() const override;
  void setPhysicsStep(float seconds) override;
  void attachChild(ObjectRecord& parent, ObjectRecord& child) override;
  ScriptSlot& addScript(ObjectRecord& record, std::unique_ptr<SceneScript> script,
                        const ScriptClassInfo& info) override;
  bool loadScene(std::string_view name, bool replace) override;

 private:
  EngineWorld::Impl& world_;
};

}  // namespace jr
