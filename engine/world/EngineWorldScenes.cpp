// Scene and template loading of EngineWorld: a scene is read into staged records and only
// committed when the whole file is sound, so a broken file changes nothing.
#include "core/JsonText.h"
#include "engine/scene/SceneReader.h"
#include "engine/world/EngineWorldImpl.h"

namespace jr {

// Returns false with lastLoadError set on every failure path, and each of those returns comes
// before the replace step, so the objects of the current scene outlive a failed load.
bool EngineWorld::Impl::loadScene(std::string_view name, bool replace) {
  const SceneSource* source = scenes->source(name);
  auto failWith = [&](std::string problem) {
    lastLoadError = std::move(problem);
    log.error(lastLoadError);
    return false;
  };
  if (!source) return failWith("no scene \"" + std::string(name) + "\" in the build list");
  std::string text, problem;
  if (!scenes->readText(*source, text, problem)) return failWith(problem);
  const std::string fileName =
      source->file.empty() ? "scene " + source->name : source->file.string();
  Json doc;
  if (!parseJsonText(text, fileName, doc, problem)) return failWith(problem);

  std::vector<ObjectRecord*> staged;
  // Each record the reader allocates is also noted in staged, so a failed read can release them
  // all, whatever the reader itself lists as created.
  SceneReader reader(sceneHost, fileName, [&](std::string_view objectName) -> ObjectRecord& {
    ObjectRecord& r = allocate(objectName);
    staged.push_back(&r);
    return r;
  });
  if (!reader.readScene(doc)) {
    for (ObjectRecord* r : staged) release(*r);
    std::string joined;
    for (const auto& e : reader.errors()) joined += (joined.empty() ? "" : "\n") + e;
    return failWith(joined);
  }
  // The old scene goes only after the new one has been read. The id is raised before the records
  // are stamped below: replacing scene 3 stamps them 4, while an additive load shares the current
  // 3.
  if (replace) {
    destroyAllButKept();
    ++currentSceneId;
    scenes->setActiveSceneName(std::string(name));
  }
  for (ObjectRecord* r : reader.created()) r->sceneId = currentSceneId;
  commit(reader.created());
  return true;
}

// Only roots are tested, so keepAcrossLoads on a child has no effect here. The flags are read
// afresh for each record, since an earlier destroyNow may have changed them.
void EngineWorld::Impl::destroyAllButKept() {
  for (ObjectRecord* r : liveRecordsInOrder())
    if (r->alive && !r->parent && !r->keepAcrossLoads && !r->destroying) destroyNow(*r);
}

SceneObject EngineWorld::Impl::instantiate(const TemplateRecord& source, const Vec3* position,
                                           const Quat* rotation) {
  // The first copy is taken as the root. Its name and pose are set before commit, so "Crate"
  // enters the world already named "Crate(Clone)"; a null position or rotation keeps the copied
  // value.
  std::vector<ObjectRecord*> copies = templates->copy(
      source, [this](std::string_view name) -> ObjectRecord& { return allocate(name); });
  if (copies.empty()) return {};
  ObjectRecord& root = *copies.front();
  root.name = source.name + "(Clone)";
  if (position) root.localPosition = *position;
  if (rotation) root.localRotation = *rotation;
  commit(copies);
  return SceneObject(root.ref());
}

}  // namespace jr
