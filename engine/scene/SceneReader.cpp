// SceneReader: pass one builds records (name, placement, components, scripts with their
// defaults); pass two reads script fields and button bindings once every object exists.
#include "engine/scene/SceneReader.h"

#include <algorithm>
#include <initializer_list>

#include "core/ScriptRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/BuiltInComponents.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/store/ScriptHost.h"
#include "engine/ui/ButtonListeners.h"

namespace jr {
namespace {

bool oneOf(std::string_view key, std::initializer_list<std::string_view> keys) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

/// The keys of an object's own state, which a template copy may set too ("name" is read
/// before the record exists).
const FieldTable<ObjectRecord>& placementTable() {
  return FieldTable<ObjectRecord>::once("an object", [](auto& t) {
    t.field(JR_MEMBER(tag))
        .custom("layer", [](ObjectRecord& r, const Json& j,
                            FieldReader& reader) { readLayer(j, reader, r.layer); })
        .field("active", &ObjectRecord::activeSelf)
        .field("position", &ObjectRecord::localPosition, FieldLimits::any("m"))
        .field("rotation", &ObjectRecord::localRotation)
        .field("scale", &ObjectRecord::localScale)
        .field("keepAcrossSceneLoads", &ObjectRecord::keepAcrossLoads);
  });
}

/// The table of an object's outer keys, in the order errors list them: each key, what reads it
/// and whether a template copy may give it.
const std::vector<ObjectKey>& objectKeyTable() {
  // Built once, on first use. Placement keys come from placementTable and built-in ones from
  // builtInComponentKeys, so a key added there is accepted here without another edit. The flag is
  // the permission for copies: "position" and "rect" have it, "scripts" and "children" do not.
  static const std::vector<ObjectKey> table = [] {
    std::vector<ObjectKey> t{{"name", ObjectKey::Name, true}};
    for (const auto& f : placementTable()) t.push_back({f.name, ObjectKey::Placement, true});
    for (std::string_view key : {"body", "colliders", "wheel"})
      t.push_back({key, ObjectKey::Physics, false});
    t.push_back({"button", ObjectKey::Button, false});
    t.push_back({"scripts", ObjectKey::Scripts, false});
    t.push_back({"children", ObjectKey::Children, false});
    t.push_back({"template", ObjectKey::Template, true});
    // A copy's rect moves or sizes its root over the template's own.
    for (std::string_view key : builtInComponentKeys())
      t.push_back({key, ObjectKey::BuiltIn, key == "rect"});
    t.push_back({"fields", ObjectKey::CopyFields, true});
    return t;
  }();
  return table;
}

const ObjectKey* findObjectKey(std::string_view key) {
  for (const ObjectKey& k : objectKeyTable())
    if (k.key == key) return &k;
  return nullptr;
}

/// "a key of an object (name, tag, ...)": the keys an object, or a copy, may hold.
std::string allowedObjectKeys(bool copy) {
  std::vector<std::string_view> keys;
  for (const ObjectKey& k : sceneObjectKeys(copy)) keys.push_back(k.key);
  return std::string("a key of ") + (copy ? "a template copy" : "an object") + " (" +
         joinNames(keys) + ")";
}

std::string inQuotes(std::string_view key) { return "\"" + std::string(key) + "\""; }

const FieldTable<UiButtonState>& buttonTable() {
  return FieldTable<UiButtonState>::once("a button", [](auto& t) {
    // The calls are bound in the second pass, once every object they name exists.
    t.field(JR_MEMBER(interactable))
        .custom("onClick", [](UiButtonState&, const Json&, FieldReader&) {});
  });
}

/// One call of a button's onClick list, as the file gives it.
struct ButtonCall {
  // A call that gives no target keeps ".", which lookup answers with the button's own object.
  std::string target = ".";  // the object path, from the button's object
  std::string script;        // the script class on the target
  std::string operation;
  std::string argument;
};

const FieldTable<ButtonCall>& buttonCallTable() {
  return FieldTable<ButtonCall>::once("a call", [](auto& t) {
    t.field(JR_MEMBER(target))
        .field(JR_MEMBER(script))
        .field(JR_MEMBER(operation))
        .field(JR_MEMBER(argument));
  });
}

}  // namespace

// For an object, every key except "fields"; for a copy, the keys flagged onCopy. "template" is in
// both lists, since giving it is what makes an object a copy.
std::vector<ObjectKey> sceneObjectKeys(bool copy) {
  std::vector<ObjectKey> keys;
  for (const ObjectKey& k : objectKeyTable()) {
    const bool onObject = k.kind != ObjectKey::CopyFields;
    if (copy ? k.onCopy : onObject) keys.push_back(k);
  }
  return keys;
}

namespace {
template <class Owner>
std::vector<std::string_view> keysOf(const FieldTable<Owner>& table) {
  std::vector<std::string_view> keys;
  for (const auto& f : table) keys.push_back(f.name);
  return keys;
}
}  // namespace

std::vector<std::string_view> buttonKeys() { return keysOf(buttonTable()); }
std::vector<std::string_view> buttonCallKeys() { return keysOf(buttonCallTable()); }

// reader_ is given roots_ and errors_ themselves, so paths can find roots that are added later,
// and its reports land in this reader's list. With an empty assets folder the names of assets are
// not checked.
SceneReader::SceneReader(SceneHost& world, std::string fileName, Allocate allocate)
    : world_(world),
      file_(std::move(fileName)),
      allocate_(std::move(allocate)),
      reader_(file_, roots_, &world.templates(), world.physics(), errors_) {
  reader_.checkAssetsIn(world.assetsFolder(), world.log());
}

// Moves the shared reader to the place of the error, with no current object. Code that reads on
// afterwards must call at() again, or relative paths and messages would use this place.
void SceneReader::error(const std::string& path, std::string_view field, std::string_view message) {
  reader_.at(nullptr, path, std::string(field));
  reader_.fail(message);
}

// A wrong key or a bad entry is reported and reading goes on, so one run can report several
// problems. The result is false if any error was collected, even when records have been created. A
// document without "objects" is an empty scene, not an error.
bool SceneReader::readScene(const Json& doc) {
  if (!doc.is_object()) {
    errors_.push_back(file_ + ": expected an object with \"objects\"");
    return false;
  }
  for (const auto& [key, value] : doc.items()) {
    if (key == "objects") continue;
    reader_.at(nullptr, "/", key);
    reader_.expected("a key of a scene (objects)", inQuotes(key));
  }
  auto it = doc.find("objects");
  if (it != doc.end()) {
    if (!it->is_array()) {
      error("", "objects",
            std::string("expected a list of objects, found ") + detail::jsonTypeName(*it));
    } else {
      // A root joins roots_ only after its whole subtree has been read. An absolute path therefore
      // cannot find it during the first pass, which is why script fields and button calls wait for
      // resolvePending.
      for (size_t i = 0; i < it->size(); ++i)
        if (ObjectRecord* r =
                readObject((*it)[i], nullptr, "", "objects[" + std::to_string(i) + "]"))
          roots_.push_back(r);
    }
  }
  resolvePending();
  return errors_.empty();
}

// Takes either the bare object or a document whose "objects" list has exactly one entry; with two
// entries nothing is read. Unlike a scene, a template that yields no root fails.
bool SceneReader::readTemplate(const Json& doc) {
  const Json* object = &doc;
  if (doc.is_object() && doc.contains("objects")) {
    const Json& list = doc["objects"];
    if (!list.is_array() || list.size() != 1) {
      errors_.push_back(file_ + ": a template holds exactly one root object");
      return false;
    }
    object = &list[0];
  }
  if (ObjectRecord* r = readObject(*object, nullptr, "", "template")) roots_.push_back(r);
  resolvePending();
  return errors_.empty() && !roots_.empty();
}

// Makes the record and attaches it, then reads placement, the other keys, physics and, by
// recursion, the children. Null means that no record was made; other problems are collected and
// the record is still returned. `where` is the key path for errors while the object has no name
// yet, such as "children[2]".
ObjectRecord* SceneReader::readObject(const Json& data, ObjectRecord* parent,
                                      const std::string& parentPath, const std::string& where) {
  if (!data.is_object()) {
    error(parentPath.empty() ? "/" : parentPath, where,
          std::string("expected an object, found ") + detail::jsonTypeName(data));
    return nullptr;
  }
  if (data.contains("template")) return readTemplateCopy(data, parent, parentPath, where);
  // The name stays "Object" when the key is missing or not a string. In the second case the error
  // is reported but the record is still made, so its other keys are checked too.
  std::string name = "Object";
  if (auto it = data.find("name"); it != data.end()) {
    if (it->is_string())
      name = it->get<std::string>();
    else
      error(parentPath + "/" + where, "name",
            std::string("expected a string, found ") + detail::jsonTypeName(*it));
  }
  ObjectRecord& r = allocate_(name);
  if (parent) world_.attachChild(*parent, r);
  created_.push_back(&r);
  const std::string path = parentPath + "/" + name;

  // Placement goes first whatever the order of keys in the file, so components and scripts are
  // read onto a record that already has its tag, layer and pose.
  readCommon(data, r, path);
  bool hasPhysics = false;
  for (const auto& [key, value] : data.items()) {
    const ObjectKey* k = findObjectKey(key);
    // An unknown key is given the CopyFields kind, so it shares the error branch with "fields",
    // which is valid on copies only.
    switch (k ? k->kind : ObjectKey::CopyFields) {
      case ObjectKey::Name:
      case ObjectKey::Placement:
      case ObjectKey::Children:
      case ObjectKey::Template:  // read before and after the other keys
        break;
      case ObjectKey::Physics:
        // Only noted here: "body", "colliders" and "wheel" are read by one call after the loop,
        // which gets the whole object, so an object with two of them is not read twice.
        hasPhysics = true;
        break;
      case ObjectKey::BuiltIn:
        reader_.at(&r, path, "");
        readBuiltInComponent(key, value, r, reader_);
        break;
      case ObjectKey::Button:
        readButton(value, r, path);
        break;
      case ObjectKey::Scripts:
        readScripts(value, r, path);
        break;
      case ObjectKey::CopyFields: {  // or a key no object has
        static const std::string allowed = allowedObjectKeys(false);
        reader_.at(&r, path, key);
        reader_.expected(allowed, inQuotes(key));
        break;
      }
    }
  }
  if (hasPhysics) {
    reader_.at(&r, path, "");
    world_.physics().readComponents(data, r, reader_);
  }
  if (auto it = data.find("children"); it != data.end()) {
    if (!it->is_array()) {
      error(path, "children",
            std::string("expected a list of objects, found ") + detail::jsonTypeName(*it));
    } else {
      // The parent's record and path exist by now and each child extends them: "Door" under
      // "/House" gets the path "/House/Door". Children follow their parent in created_.
      for (size_t i = 0; i < it->size(); ++i)
        readObject((*it)[i], &r, path, "children[" + std::to_string(i) + "]");
    }
  }
  return &r;
}

// Keys that are not placement are skipped without a report, because readObject and
// readTemplateCopy check the keys themselves. On a copy, a key that is not given leaves the
// template's value in place.
void SceneReader::readCommon(const Json& data, ObjectRecord& r, const std::string& path) {
  for (const auto& [key, value] : data.items()) {
    const TableField<ObjectRecord>* field = placementTable().find(key);
    if (!field) continue;
    reader_.at(&r, path, "");
    FieldTable<ObjectRecord>::readField(*field, r, value, reader_);
  }
  r.poseChangedOutsidePhysics = true;
}

// An entry without a usable class is reported and skipped, and the next ones are still read. An
// unknown key beside a good class is an error too, but the script is added all the same.
void SceneReader::readScripts(const Json& list, ObjectRecord& r, const std::string& path) {
  if (!list.is_array()) {
    error(path, "scripts",
          std::string("expected a list of scripts, found ") + detail::jsonTypeName(list));
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& entry = list[i];
    const std::string where = "scripts[" + std::to_string(i) + "]";
    if (!entry.is_object()) {
      error(path, where, std::string("expected an object, found ") + detail::jsonTypeName(entry));
      continue;
    }
    for (const auto& [key, value] : entry.items())
      if (!oneOf(key, {"class", "enabled", "fields"}))
        error(path, where + "." + key,
              "expected a key of a script (class, enabled or fields), found " + inQuotes(key));
    auto cls = entry.find("class");
    if (cls == entry.end() || !cls->is_string()) {
      error(path, where + ".class",
            "expected a script class name, found " +
                std::string(cls == entry.end() ? "none" : detail::jsonTypeName(*cls)));
      continue;
    }
    const std::string className = cls->get<std::string>();
    const ScriptClassInfo* info = ScriptRegistry::global().find(className);
    if (!info) {
      error(
          path, where + ".class",
          "expected a registered script class, found unknown script class " + inQuotes(className));
      continue;
    }
    // The script is created at once so that fields and button calls of other objects can find it
    // in the second pass. Its enabled flag needs no other object and is read now; its fields are
    // queued.
    ScriptSlot& slot = world_.addScript(r, info->create(), *info);
    if (auto en = entry.find("enabled"); en != entry.end()) {
      reader_.at(&r, path, className + ".enabled");
      ScriptHost::setEnabledFlag(*slot.script, FieldCodec<bool>::read(*en, reader_));
    }
    if (auto fields = entry.find("fields"); fields != entry.end())
      queueFields(*fields, r, *slot.script, path, className);
  }
}

// Finds the field for each key now but leaves the value for resolvePending. The queue points at
// the script and into the JSON document, so both must stay alive until then; readScene and
// readTemplate resolve before they return.
void SceneReader::queueFields(const Json& fields, ObjectRecord& r, SceneScript& script,
                              const std::string& path, const std::string& label) {
  if (!fields.is_object()) {
    error(
        path, label + ".fields",
        "expected an object of the fields of " + label + ", found " + detail::jsonTypeName(fields));
    return;
  }
  const ScriptClassInfo& info = script.scriptClass();
  for (const auto& [key, value] : fields.items()) {
    reader_.at(&r, path, label);
    if (const FieldInfo* field = info.fields.fieldFor(key, reader_))
      fields_.push_back({&r, &script, field, &value, path, label});
  }
}

void SceneReader::readButton(const Json& data, ObjectRecord& r, const std::string& path) {
  if (!r.button) r.button = std::make_unique<UiButtonState>();
  reader_.at(&r, path, "button");
  buttonTable().read(*r.button, data, reader_);
  if (!data.is_object()) return;
  if (auto onClick = data.find("onClick"); onClick != data.end())
    buttons_.push_back({&r, &*onClick, path});
}

// Copies the template's records, then lets the file's keys override the root's name, placement,
// rect and script fields. Keys such as "scripts" or "children" are rejected, so a copy cannot gain
// parts this way. Null is returned only before anything is copied.
ObjectRecord* SceneReader::readTemplateCopy(const Json& data, ObjectRecord* parent,
                                            const std::string& parentPath,
                                            const std::string& where) {
  const Json& nameOfTemplate = data["template"];
  if (!nameOfTemplate.is_string()) {
    error(parentPath + "/" + where, "template",
          std::string("expected a template name, found ") + detail::jsonTypeName(nameOfTemplate));
    return nullptr;
  }
  std::string problem;
  const TemplateRecord* source =
      world_.templates().find(nameOfTemplate.get<std::string>(), &problem);
  if (!source) {
    error(parentPath + "/" + where, "template",
          "expected the name of a template that loads, found " + problem);
    return nullptr;
  }
  // The root is the first record of the list. Only it is renamed and attached to the parent, but
  // every copied record goes into created_.
  std::vector<ObjectRecord*> copies = world_.templates().copy(*source, allocate_);
  ObjectRecord& root = *copies.front();
  if (auto it = data.find("name"); it != data.end()) {
    if (it->is_string())
      root.name = it->get<std::string>();
    else
      error(parentPath + "/" + where, "name",
            std::string("expected a string, found ") + detail::jsonTypeName(*it));
  }
  if (parent) world_.attachChild(*parent, root);
  created_.insert(created_.end(), copies.begin(), copies.end());
  // Built after the name is settled, so a copy that the file names "LeftDoor" under "/House" is
  // reported as "/House/LeftDoor" and not by the template's name.
  const std::string path = parentPath + "/" + root.name;
  readCommon(data, root, path);
  for (const auto& [key, value] : data.items()) {
    const ObjectKey* k = findObjectKey(key);
    if (!k || !k->onCopy) {
      static const std::string allowed = allowedObjectKeys(true);
      error(path, key, "expected " + allowed + ", found " + inQuotes(key));
      continue;
    }
    if (k->kind == ObjectKey::BuiltIn) {
      // Copies of one button or panel stand in different places on the screen: the keys
      // given move or size the copy's root over the template's own.
      reader_.at(&root, path, "");
      readBuiltInComponent(key, value, root, reader_);
      continue;
    }
    if (k->kind != ObjectKey::CopyFields) continue;  // name, placement, template: read above
    if (!value.is_object()) {
      error(path, "fields",
            std::string("expected an object of script classes, found ") +
                detail::jsonTypeName(value));
      continue;
    }
    for (const auto& [className, fields] : value.items()) {
      SceneScript* script = SceneObject(root.ref()).scriptByClassName(className);
      if (!script) {
        error(path, "fields." + className,
              "expected a script class on the template's root, found " + inQuotes(className));
        continue;
      }
      queueFields(fields, root, *script, path, className);
    }
  }
  return &root;
}

// Runs once the roots and their children are in place. The reader is moved back to the record,
// path and label saved with each field, so relative paths start from the right object. The queues
// are cleared at the end because their pointers lead into the document.
void SceneReader::resolvePending() {
  for (const auto& pending : fields_) {
    reader_.at(pending.record, pending.path, pending.label);
    FieldTable<SceneScript>::readField(*pending.field, *pending.script, *pending.value, reader_);
  }
  for (const auto& pending : buttons_) bindButton(pending);
  fields_.clear();
  buttons_.clear();
}

// Checks each call in turn for its shape, target, script class, a script of that class on the
// target, and operation. A call that fails a step is reported and left out while the others are
// still bound. An onClick that is no list returns before the listeners are rebuilt.
void SceneReader::bindButton(const PendingButton& pending) {
  ObjectRecord& r = *pending.record;
  const Json& list = *pending.onClick;
  reader_.at(&r, pending.path, "button.onClick");
  if (!list.is_array()) {
    reader_.expected("a list of calls", detail::jsonTypeName(list));
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = "button.onClick[" + std::to_string(i) + "]";
    reader_.at(&r, pending.path, "button.onClick");
    // Problems in a call go to the reader, not into a return value, so a changed count is the sign
    // of failure. The call is then dropped, and the checks below add no errors about half-read
    // values.
    const int before = reader_.failureCount();
    ButtonCall call;
    {
      FieldReader::Key index(reader_, i);
      buttonCallTable().read(call, list[i], reader_);
    }
    if (reader_.failureCount() != before) continue;
    reader_.at(&r, pending.path, where + ".target");
    // The path starts from the button's object: for a button at "/Menu/Start", "../Panel" goes up
    // to "/Menu" and then to its child "Panel".
    ObjectRecord* targetRecord = reader_.lookup(call.target);
    if (!targetRecord) {
      reader_.expected("the path of an object of the file",
                       inQuotes(call.target) + ", where there is none");
      continue;
    }
    reader_.at(&r, pending.path, where + ".script");
    const ScriptClassInfo* info = ScriptRegistry::global().find(call.script);
    if (!info) {
      reader_.expected("a registered script class",
                       "unknown script class " + inQuotes(call.script));
      continue;
    }
    if (!SceneObject(targetRecord->ref()).scriptOfClass(*info)) {
      reader_.expected("an object with a " + call.script + " script",
                       inQuotes(call.target) + " without one");
      continue;
    }
    reader_.at(&r, pending.path, where + ".operation");
    const OperationInfo* op = info->operation(call.operation);
    if (!op) {
      std::vector<std::string_view> names;
      for (const OperationInfo& o : info->operations) names.push_back(o.name);
      reader_.expected("an operation of " + call.script + " (" + joinNames(names) + ")",
                       "unknown operation " + inQuotes(call.operation));
      continue;
    }
    r.buttonBindings.push_back({targetRecord->ref(), info, op, call.argument});
  }
  // Done once after the loop, so the listeners are rebuilt with all the new bindings in place;
  // this also runs when every call was dropped.
  rebuildButtonListeners(r);
}

}  // namespace jr
