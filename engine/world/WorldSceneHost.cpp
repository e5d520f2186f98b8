// WorldSceneHost: each call forwards to the world's inside.
#include "engine/world/WorldSceneHost.h"

#include "engine/world/EngineWorldImpl.h"

namespace jr {

ObjectHost& WorldSceneHost::objects() { return world_.objectHost; }
ConsoleLog& WorldSceneHost::log() { return world_.log; }
PhysicsWorld& WorldSceneHost::physics() { return world_.physics; }
// Dereferenced without a check, so the library must exist before a reader asks for it.
TemplateLibrary& WorldSceneHost::templates() { return *world_.templates; }
const std::filesystem::path& WorldSceneHost::assetsFolder() const {
  return world_.options.assetsDir;
}
// Changes the clock shared by the whole world, not a setting kept per scene.
void WorldSceneHost::setPhysicsStep(float seconds) { world_.clock.setPhysicsStep(seconds); }

void WorldSceneHost::attachChild(ObjectRecord& parent, ObjectRecord& child) {
  world_.attachChild(parent, child);
}

// The script's ownership passes to a slot held by the record. The returned reference survives
// later additions, because the record stores pointers to slots.
ScriptSlot& WorldSceneHost::addScript(ObjectRecord& record, std::unique_ptr<SceneScript> script,
                                      const ScriptClassInfo& info) {
  return world_.addScript(record, std::move(script), info);
}

bool WorldSceneHost::loadScene(std::string_view name, bool replace) {
  return world_.loadScene(name, replace);
}

}  // namespace jr
