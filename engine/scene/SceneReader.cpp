// SceneReader: pass one builds records (name, placement, components, scripts with their
// defaults); pass two reads script fields and button bindings once every object exists.
#include "engine/scene/SceneReader.h"

#include <algorithm>
#include <initializer_list>

#include "core/ScriptRegistry.h"
#include "engine/scene/BuiltInComponents.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/ui/ButtonListeners.h"
#include "engine/world/EngineWorldImpl.h"
#include "engine/world/ScriptHost.h"

namespace jr {
namespace {

// Turns a JSON document into object records obtained from allocate_. readScene and readTemplate
// call readObject, which recurses through the children, fills each record and queues script fields
// and onClick lists in fields_ and buttons_; resolvePending then works through both queues.
// Problems gather in errors_ while reading goes on, so one run can report many of them, and
// success means that errors_ stayed empty. reader_ carries the current place for messages: at()
// sets it and fail() reports there, so at() must come first.
bool oneOf(std::string_view key, std::initializer_list<std::string_view> keys) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The keys readCommon handles, for plain objects and template copies alike. "name" is listed so
// that it is not reported as unknown, but it is read earlier because the path depends on it.
const std::initializer_list<std::string_view> kCommonKeys = {
    "name", "tag", "layer", "active", "position", "rotation", "scale", "keepAcrossSceneLoads"};
const std::initializer_list<std::string_view> kPhysicsKeys = {"body", "colliders", "wheel"};

}  // namespace

// file_, roots_ and errors_ are declared before reader_ in the class, so they are constructed by
// the time it receives them. Moving reader_ above them would break this.
SceneReader::SceneReader(EngineWorld::Impl& world, std::string fileName, Allocate allocate)
    : world_(world),
      file_(std::move(fileName)),
      allocate_(std::move(allocate)),
      reader_(file_, roots_, world.templates.get(), errors_) {}

// Reports a problem at a place of its own. This moves the position of reader_, so a later
// reader_.fail() needs a fresh at() first.
void SceneReader::error(const std::string& path, std::string_view field, std::string_view message) {
  reader_.at(nullptr, path, std::string(field));
  reader_.fail(message);
}

// A document without "objects" is an empty scene, not an error. On false, records may already have
// been made and stand in created(), so the caller has to deal with them.
bool SceneReader::readScene(const Json& doc) {
  if (!doc.is_object()) {
    errors_.push_back(file_ + ": expected an object with \"objects\"");
    return false;
  }
  for (const auto& [key, value] : doc.items())
    if (key != "objects") error("", key, "unknown key");
  auto it = doc.find("objects");
  if (it != doc.end()) {
    if (!it->is_array()) {
      error("", "objects", "expected an array");
    } else {
      for (size_t i = 0; i < it->size(); ++i)
        if (ObjectRecord* r =
                readObject((*it)[i], nullptr, "", "objects[" + std::to_string(i) + "]"))
          roots_.push_back(r);
    }
  }
  // Runs even after errors in the first pass, so that bad fields and bindings are reported in the
  // same run.
  resolvePending();
  return errors_.empty();
}

bool SceneReader::readTemplate(const Json& doc) {
  const Json* object = &doc;
  if (doc.is_object() && doc.contains("objects")) {
    const Json& list = doc["objects"];
    if (!list.is_array() || list.size() != 1) {
      errors_.push_back(file_ + ": a template holds exactly one root object");
      return false;
    }
    // Unwraps the one object of a list, so both accepted forms go through the same readObject
    // call.
    object = &list[0];
  }
  if (ObjectRecord* r = readObject(*object, nullptr, "", "template")) roots_.push_back(r);
  resolvePending();
  return errors_.empty() && !roots_.empty();
}

ObjectRecord* SceneReader::readObject(const Json& data, ObjectRecord* parent,
                                      const std::string& parentPath, const std::string& where) {
  if (!data.is_object()) {
    error(parentPath.empty() ? "/" : parentPath, where, "expected an object");
    return nullptr;
  }
  // Branches off before allocate_ is called, because the copy brings its own records.
  if (data.contains("template")) return readTemplateCopy(data, parent, parentPath, where);
  std::string name = "Object";
  if (auto it = data.find("name"); it != data.end()) {
    if (it->is_string())
      name = it->get<std::string>();
    else
      error(parentPath + "/" + where, "name", "expected a string");
  }
  // The record is made and listed before its children are read, which gives created_ its
  // pre-order. It is kept even if some of its values turn out bad.
  ObjectRecord& r = allocate_(name);
  if (parent) world_.attachChild(*parent, r);
  created_.push_back(&r);
  // Names joined from the root down: "Wheel" under "/Car" becomes "/Car/Wheel". Siblings with the
  // same name share a path in messages.
  const std::string path = parentPath + "/" + name;

  readCommon(data, r, path);
  bool hasPhysics = false;
  for (const auto& [key, value] : data.items()) {
    if (oneOf(key, kCommonKeys)) continue;
    if (oneOf(key, kPhysicsKeys)) {
      hasPhysics = true;
    } else if (isBuiltInComponentKey(key)) {
      reader_.at(&r, path, key);
      readBuiltInComponent(key, value, r, reader_, world_.physics);
    } else if (key == "button") {
      readButton(value, r, path);
    } else if (key == "scripts") {
      readScripts(value, r, path);
    } else if (key != "children") {
      error(path, key, "unknown key");
    }
  }
  // The physics keys are read in one call on the whole object, however many of them are present.
  // Its messages lack file and path, which are put in front here.
  if (hasPhysics) {
    std::vector<std::string> physicsErrors;
    world_.physics.readComponents(data, r, physicsErrors);
    for (const auto& e : physicsErrors) errors_.push_back(file_ + ": " + path + ": " + e);
  }
  if (auto it = data.find("children"); it != data.end()) {
    if (!it->is_array()) {
      error(path, "children", "expected an array");
    } else {
      for (size_t i = 0; i < it->size(); ++i)
        readObject((*it)[i], &r, path, "children[" + std::to_string(i) + "]");
    }
  }
  return &r;
}

// Sets only what the data names. On a template copy the absent keys therefore leave the values
// that came from the template.
void SceneReader::readCommon(const Json& data, ObjectRecord& r, const std::string& path) {
  for (const auto& [key, value] : data.items()) {
    if (!oneOf(key, kCommonKeys) || key == "name") continue;
    reader_.at(&r, path, key);
    if (key == "tag") {
      r.tag = FieldCodec<std::string>::read(value, reader_);
    } else if (key == "layer") {
      int layer = kNoLayer;
      if (value.is_string()) {
        layer = world_.physics.layerFromName(value.get<std::string>());
        if (layer == kNoLayer) reader_.fail("unknown layer \"" + value.get<std::string>() + "\"");
      } else {
        layer = FieldCodec<int>::read(value, reader_);
        if (layer < 0 || layer >= kLayerCount) reader_.fail("a layer is 0 to 31");
      }
      // After a bad layer the record keeps the one it had: 40 is reported and r.layer stays
      // unchanged.
      if (layer >= 0 && layer < kLayerCount) r.layer = layer;
    } else if (key == "active") {
      r.activeSelf = FieldCodec<bool>::read(value, reader_);
    } else if (key == "position") {
      r.localPosition = FieldCodec<Vec3>::read(value, reader_);
    } else if (key == "rotation") {
      r.localRotation = FieldCodec<Quat>::read(value, reader_);
    } else if (key == "scale") {
      r.localScale = FieldCodec<Vec3>::read(value, reader_);
    } else if (key == "keepAcrossSceneLoads") {
      r.keepAcrossLoads = FieldCodec<bool>::read(value, reader_);
    }
  }
  // Set even when no pose key was given, as TemplateLibrary::copy does for its records.
  r.poseChangedOutsidePhysics = true;
}

void SceneReader::readScripts(const Json& list, ObjectRecord& r, const std::string& path) {
  if (!list.is_array()) {
    error(path, "scripts", "expected an array");
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& entry = list[i];
    const std::string where = "scripts[" + std::to_string(i) + "]";
    if (!entry.is_object()) {
      error(path, where, "expected an object");
      continue;
    }
    for (const auto& [key, value] : entry.items())
      if (!oneOf(key, {"class", "enabled", "fields"}))
        error(path, where + "." + key, "unknown key");
    auto cls = entry.find("class");
    if (cls == entry.end() || !cls->is_string()) {
      error(path, where + ".class", "missing script class name");
      continue;
    }
    const std::string className = cls->get<std::string>();
    const ScriptClassInfo* info = ScriptRegistry::global().find(className);
    if (!info) {
      error(path, where + ".class", "unknown script class \"" + className + "\"");
      continue;
    }
    // The script is created in the first pass, with its defaults, so that references and button
    // calls read in the second pass can find it wherever it stands in the file.
    ScriptSlot& slot = world_.addScript(r, info->create(), *info);
    if (auto en = entry.find("enabled"); en != entry.end()) {
      reader_.at(&r, path, className + ".enabled");
      ScriptHost::setEnabledFlag(*slot.script, FieldCodec<bool>::read(*en, reader_));
    }
    if (auto fields = entry.find("fields"); fields != entry.end())
      queueFields(*fields, r, *slot.script, path, className);
  }
}

// Matches the given keys against the fields of the script's class and queues the known ones.
// Fields that are not mentioned keep their defaults, or on a template copy the template's values.
void SceneReader::queueFields(const Json& fields, ObjectRecord& r, SceneScript& script,
                              const std::string& path, const std::string& label) {
  if (!fields.is_object()) {
    error(path, label + ".fields", "expected an object");
    return;
  }
  const ScriptClassInfo& info = script.scriptClass();
  for (const auto& [key, value] : fields.items()) {
    const FieldInfo* field = info.field(key);
    if (!field) {
      error(path, label + "." + key, "unknown field of " + info.name);
      continue;
    }
    // Holds the address of the JSON value, not a copy. The label joins class and field, as in
    // "Mover.speed".
    fields_.push_back({&r, &script, field, &value, path, label + "." + key});
  }
}

void SceneReader::readButton(const Json& data, ObjectRecord& r, const std::string& path) {
  if (!data.is_object()) {
    error(path, "button", "expected an object");
    return;
  }
  // An empty object is enough to make a button; its onClick list waits because a target may come
  // later in the file.
  r.button = std::make_unique<UiButtonState>();
  for (const auto& [key, value] : data.items()) {
    reader_.at(&r, path, "button." + key);
    if (key == "interactable")
      r.button->interactable = FieldCodec<bool>::read(value, reader_);
    else if (key == "onClick")
      buttons_.push_back({&r, &value, path});
    else
      reader_.fail("unknown property");
  }
}

ObjectRecord* SceneReader::readTemplateCopy(const Json& data, ObjectRecord* parent,
                                            const std::string& parentPath,
                                            const std::string& where) {
  const Json& nameOfTemplate = data["template"];
  if (!nameOfTemplate.is_string()) {
    error(parentPath + "/" + where, "template", "expected a template name");
    return nullptr;
  }
  std::string problem;
  // The first use of a template builds it here, which can run another SceneReader inside this one.
  const TemplateRecord* source =
      world_.templates->find(nameOfTemplate.get<std::string>(), &problem);
  if (!source) {
    error(parentPath + "/" + where, "template", problem);
    return nullptr;
  }
  std::vector<ObjectRecord*> copies = world_.templates->copy(*source, allocate_);
  // A template that was built has a root, so the list of copies is not empty and its front is that
  // root.
  ObjectRecord& root = *copies.front();
  if (auto it = data.find("name"); it != data.end()) {
    if (it->is_string())
      root.name = it->get<std::string>();
    else
      error(parentPath + "/" + where, "name", "expected a string");
  }
  // Only the root needs attaching, since copy() has already linked the other copies to their
  // parents.
  if (parent) world_.attachChild(*parent, root);
  created_.insert(created_.end(), copies.begin(), copies.end());
  const std::string path = parentPath + "/" + root.name;
  readCommon(data, root, path);
  for (const auto& [key, value] : data.items()) {
    // A copy can override common keys and script fields of its root; components, scripts and
    // children are refused with an error.
    if (oneOf(key, kCommonKeys) || key == "template") continue;
    if (key != "fields") {
      error(path, key, "not allowed on a template copy");
      continue;
    }
    if (!value.is_object()) {
      error(path, "fields", "expected an object of script classes");
      continue;
    }
    // For example {"Mover": {"speed": 3}} queues speed for the root's Mover script. The value is
    // read in the second pass and so replaces the one copied from the template.
    for (const auto& [className, fields] : value.items()) {
      SceneScript* script = SceneObject(root.ref()).scriptByClassName(className);
      if (!script) {
        error(path, "fields." + className, "the template's root has no script " + className);
        continue;
      }
      queueFields(fields, root, *script, path, className);
    }
  }
  return &root;
}

void SceneReader::resolvePending() {
  for (const auto& pending : fields_) {
    reader_.at(pending.record, pending.path, pending.label);
    // An exception from one value becomes an ordinary error, and the remaining fields are still
    // read.
    try {
      pending.field->read(*pending.script, *pending.value, reader_);
    } catch (const std::exception& e) {
      reader_.fail(e.what());
    }
  }
  for (const auto& pending : buttons_) bindButton(pending);
  // The queues point into the document and are of no use once resolved.
  fields_.clear();
  buttons_.clear();
}

void SceneReader::bindButton(const PendingButton& pending) {
  ObjectRecord& r = *pending.record;
  const Json& list = *pending.onClick;
  reader_.at(&r, pending.path, "button.onClick");
  if (!list.is_array()) {
    reader_.fail("expected an array of calls");
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& call = list[i];
    const std::string where = "button.onClick[" + std::to_string(i) + "]";
    reader_.at(&r, pending.path, where);
    if (!call.is_object()) {
      reader_.fail("expected an object");
      continue;
    }
    // Gathers the key and type errors of a call, so that all of them are reported before the call
    // is skipped.
    bool bad = false;
    for (const auto& [key, value] : call.items()) {
      if (oneOf(key, {"target", "script", "operation", "argument"})) continue;
      reader_.at(&r, pending.path, where + "." + key);
      reader_.fail("unknown key");
      bad = true;
    }
    // Returns the fallback for an absent key, or an empty string where the fallback is null. A
    // value of the wrong type also sets bad.
    auto text = [&](const char* key, const char* fallback) -> std::string {
      auto it = call.find(key);
      if (it == call.end()) return fallback ? fallback : "";
      reader_.at(&r, pending.path, where + "." + key);
      if (!it->is_string()) {
        reader_.fail("expected a string");
        bad = true;
        return {};
      }
      return it->get<std::string>();
    };
    std::string target = text("target", ".");
    std::string className = text("script", nullptr);
    std::string operation = text("operation", nullptr);
    std::string argument = text("argument", "");
    if (bad) continue;
    // text() may have moved the position to another key, so it is set again before the lookup.
    reader_.at(&r, pending.path, where + ".target");
    ObjectRecord* targetRecord = reader_.lookup(target);
    if (!targetRecord) {
      reader_.fail("no object at \"" + target + "\"");
      continue;
    }
    reader_.at(&r, pending.path, where + ".script");
    const ScriptClassInfo* info = ScriptRegistry::global().find(className);
    if (!info) {
      reader_.fail("unknown script class \"" + className + "\"");
      continue;
    }
    if (!SceneObject(targetRecord->ref()).scriptOfClass(*info)) {
      reader_.fail("\"" + target + "\" has no script " + className);
      continue;
    }
    reader_.at(&r, pending.path, where + ".operation");
    const OperationInfo* op = info->operation(operation);
    if (!op) {
      reader_.fail("unknown operation \"" + operation + "\" of " + className);
      continue;
    }
    // The binding names its target by object, class and operation, not by script instance. A
    // template copy therefore only has to change the target.
    r.buttonBindings.push_back({targetRecord->ref(), info, op, argument});
  }
  // Done once after the loop; a bad call is left out while the valid ones still get their
  // listeners.
  rebuildButtonListeners(r);
}

}  // namespace jr
