// Live reads and edits of a world for the inspector.
#include "engine/inspect/WorldInspection.h"

#include <algorithm>

#include "core/Core.h"
#include "engine/store/ObjectRecord.h"
#include "engine/store/StoredObjects.h"
#include "engine/world/EngineWorld.h"

namespace jr {

namespace {

/// Resolves references among the live objects, from the script's own object, and keeps the
/// first complaint.
class LiveFieldReader final : public FieldReader {
 public:
  // The world is held by reference, so a reader must not outlive it. Relative paths start from
  // self.
  LiveFieldReader(EngineWorld& world, SceneObject self) : world_(world), self_(self) {}

  ObjectRef resolveObject(std::string_view path) override {
    // The loop below eats the path from the front, so the full text is kept for the complaint.
    const std::string_view whole = path;
    SceneObject found;
    if (path == ".") {
      found = self_;
    } else if (!path.empty() && path.front() == '/') {
      found = world_.findByPath(path);
    } else {
      found = self_;
      // Each turn takes one step, so "../Door" goes to the parent and then to its child Door. The
      // walk ends at the first step that finds nothing, and an empty path takes no step and gives
      // self.
      while (found && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        found = step == ".." ? found.parent() : step == "." ? found : found.findChild(step);
        // No slash means this was the last step. The case needs its own branch because npos + 1
        // wraps to 0, which would start the same path again without end.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
      }
    }
    if (!found)
      expected("the path of an object", "\"" + std::string(whole) + "\", where there is none");
    return found.ref();
  }
  ObjectTemplate resolveTemplate(std::string_view name) override {
    ObjectTemplate t = world_.findTemplate(name);
    if (!t) expected("the name of a template", "unknown template \"" + std::string(name) + "\"");
    return t;
  }
  std::string pathOf(ObjectRef ref) const override { return SceneObject(ref).path(); }

  std::string error;  // the first complaint, behind its key path

 private:
  void report(std::string_view message) override {
    // Only the first complaint is kept, as later ones may merely follow from it.
    if (error.empty()) error = keyPath() + ": " + std::string(message);
  }

  EngineWorld& world_;
  SceneObject self_;
};

/// Writes references as paths; reads nothing.
class PathWriter final : public FieldReader {
 public:
  ObjectRef resolveObject(std::string_view) override { return {}; }
  ObjectTemplate resolveTemplate(std::string_view) override { return {}; }
  std::string pathOf(ObjectRef ref) const override { return SceneObject(ref).path(); }

 private:
  void report(std::string_view) override {}
};

}  // namespace

void WorldInspection::roots(std::vector<SceneObject>& out) const {
  out.clear();
  std::vector<ObjectRecord*> roots;
  world_.storedObjects().appendRoots(roots);
  for (ObjectRecord* r : roots) out.emplace_back(r->ref());
}

std::string WorldInspection::fieldText(const SceneScript& script, const FieldInfo& field) {
  PathWriter paths;
  // A codec that throws yields a readable note in place of the value, so one bad field does not
  // stop the others from being shown.
  try {
    return field.write(script, &paths).dump();
  } catch (const std::exception& e) {
    return std::string("(cannot be shown: ") + e.what() + ")";
  }
}

bool WorldInspection::setField(SceneScript& script, const FieldInfo& field, std::string_view text,
                               std::string& error) {
  // The final false turns exceptions off, so text that does not parse comes back as a discarded
  // value. Thus 12 becomes a number, while Door is not JSON and becomes the string "Door".
  Json value = Json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) value = std::string(text);
  PathWriter paths;
  // The old value must be written out before the read below touches the field, since the restore
  // has nothing else to go by.
  const Json before = field.write(script, &paths);
  LiveFieldReader reader(world_, script.object());
  // The key path starts at the class name, so that a complaint says whose field it is about.
  reader.setKeyPath(script.scriptClass().name);
  FieldTable<SceneScript>::readField(field, script, value, reader);
  if (reader.error.empty()) return true;
  error = reader.error;
  // A codec may have written part of a bad value: the old one goes back. Where even that
  // fails, the field may hold neither value, and the error says so.
  LiveFieldReader restore(world_, script.object());
  // The restore has a reader of its own because the first already holds a complaint and would keep
  // no second one. An exception is caught and noted, so the caller still gets the original error.
  try {
    field.read(script, before, restore);
  } catch (const std::exception& e) {
    restore.error = e.what();
  }
  if (!restore.error.empty())
    error += "; putting its old value " + before.dump() + " back failed too: " + restore.error;
  return false;
}

bool WorldInspection::setField(SceneObject object, std::string_view className,
                               std::string_view fieldName, std::string_view text,
                               std::string& error) {
  // The checks run from object to script to field, so the error names the first link that is
  // missing and each check can rely on the one before.
  if (!object) {
    error = "the object is gone";
    return false;
  }
  SceneScript* script = object.scriptByClassName(className);
  if (!script) {
    error = object.path() + ": no script of class \"" + std::string(className) + "\"";
    return false;
  }
  const FieldInfo* field = script->scriptClass().field(fieldName);
  if (!field) {
    error = object.path() + ": " + std::string(className) + " has no field \"" +
            std::string(fieldName) + "\"";
    return false;
  }
  return setField(*script, *field, text, error);
}

FrameStepClock& WorldInspection::frameSteps() { return world_.frameSteps(); }

}  // namespace jr
