// TemplateLibrary: prototypes are read by the scene reader into the template's own records,
// which never enter the world; copies are made from them without reading any JSON.
#include "engine/scene/TemplateLibrary.h"

#include <fstream>
#include <sstream>

#include "core/ConsoleLog.h"
#include "core/JsonText.h"
#include "core/ScriptRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneFieldReader.h"
#include "engine/scene/SceneReader.h"
#include "engine/store/ScriptHost.h"
#include "engine/ui/ButtonListeners.h"

namespace jr {
namespace {

// Copies one component by value into a new object, so prototype and copy share nothing through
// this pointer. A null `from` leaves `to` as it is.
template <class T>
void copyState(const std::unique_ptr<T>& from, std::unique_ptr<T>& to) {
  if (from) to = std::make_unique<T>(*from);
}

}  // namespace

TemplateLibrary::~TemplateLibrary() = default;

// Adds or replaces a text source. Dropping both the prototype and the stored problem makes the
// next find() build again; a TemplateRecord pointer that find() gave out earlier for this name
// dangles from here on.
void TemplateLibrary::addSource(std::string name, std::string json) {
  Entry& entry = entries_[name];
  entry.json = std::move(json);
  entry.built.reset();
  entry.problem.clear();
}

bool TemplateLibrary::has(std::string_view name) const {
  if (entries_.find(name) != entries_.end()) return true;
  return !folder_.empty() && std::filesystem::exists(folder_ / (std::string(name) + ".json"));
}

// The first request builds the prototype, later ones return the same pointer. A failed build is
// remembered through `problem`, so it isn't retried until addSource() clears it.
const TemplateRecord* TemplateLibrary::find(std::string_view name, std::string* problem) {
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    // Checked before the entry is made, so an unknown name leaves nothing in the map and is found
    // later if its file appears.
    if (!has(name)) {
      if (problem) *problem = "unknown template \"" + std::string(name) + "\"";
      return nullptr;
    }
    it = entries_.emplace(std::string(name), Entry{}).first;
  }
  // Map nodes stay put, so this reference holds even if the build adds further entries.
  Entry& entry = it->second;
  if (!entry.built && entry.problem.empty()) build(it->first, entry);
  if (!entry.built && problem) *problem = entry.problem;
  return entry.built.get();
}

bool TemplateLibrary::build(const std::string& name, Entry& entry) {
  // Still set only when find() comes back to this entry while its own reader is running, which
  // would otherwise recurse without end.
  if (entry.building) {
    entry.problem = "template \"" + name + "\" contains itself";
    return false;
  }
  std::string fileName = "template " + name;
  std::string text = entry.json;
  // Empty text means the template comes from a file in the folder.
  if (text.empty()) {
    auto path = folder_ / (name + ".json");
    fileName = path.string();
    std::ifstream in(path);
    if (!in) {
      entry.problem = fileName + ": cannot be read";
      return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
  }
  Json doc;
  if (!parseJsonText(text, fileName, doc, entry.problem)) return false;
  auto built = std::make_unique<TemplateRecord>();
  built->name = name;
  TemplateRecord* target = built.get();
  entry.building = true;
  SceneReader reader(world_, fileName,
                     [this, target](std::string_view objectName) -> ObjectRecord& {
                       ObjectRecord& r = target->objects.emplace_back();
                       // The index in `objects` doubles as the creation order: the third object
                       // gets 2. copy() relies on this to get from a prototype record to its copy.
                       r.creationOrder = target->objects.size() - 1;
                       r.alive = true;
                       r.host = &world_.objects();
                       r.name = objectName;
                       return r;
                     });
  bool ok = reader.readTemplate(doc);
  entry.building = false;
  if (!ok) {
    std::string joined;
    for (const auto& e : reader.errors()) joined += (joined.empty() ? "" : "\n") + e;
    entry.problem = joined;
    return false;
  }
  // Stored only after a read without errors, so find() never hands out a half-filled prototype.
  entry.built = std::move(built);
  return true;
}

// Works in two passes: the first makes all records with their components, the second adds buttons
// and scripts, whose references may point at any record of the template, later ones included.
std::vector<ObjectRecord*> TemplateLibrary::copy(const TemplateRecord& source,
                                                 const Allocate& allocate) {
  const size_t n = source.objects.size();
  std::vector<ObjectRecord*> out(n, nullptr);
  for (size_t i = 0; i < n; ++i) {
    const ObjectRecord& p = source.objects[i];
    ObjectRecord& c = allocate(p.name);
    out[i] = &c;
    c.tag = p.tag;
    c.layer = p.layer;
    c.activeSelf = p.activeSelf;
    c.keepAcrossLoads = p.keepAcrossLoads;
    c.localPosition = p.localPosition;
    c.localRotation = p.localRotation;
    c.localScale = p.localScale;
    c.poseChangedOutsidePhysics = true;
    if (p.parent) {
      // Records stand in pre-order, so the parent's copy is already in `out`. The root has no
      // parent and is left unattached.
      ObjectRecord* parent = out[p.parent->creationOrder];
      c.parent = parent;
      parent->children.push_back(&c);
    }
    copyState(p.sound, c.sound);
    copyState(p.listener, c.listener);
    copyState(p.particles, c.particles);
    copyState(p.light, c.light);
    copyState(p.camera, c.camera);
    copyState(p.drawable, c.drawable);
    copyState(p.animation, c.animation);
    copyState(p.image, c.image);
    copyState(p.text, c.text);
    copyState(p.button, c.button);
    copyState(p.slider, c.slider);
    copyState(p.textField, c.textField);
    copyState(p.rect, c.rect);
    copyState(p.scroll, c.scroll);
    copyState(p.canvas, c.canvas);
    if (p.hasPhysics()) world_.physics().copyComponents(p, c);
  }
  auto inside = [&](const ObjectRecord* r) {
    // The address is compared too, because creation orders aren't unique across the world and
    // templates: a world record with order 2 would otherwise pass for the template's third object.
    return r && r->creationOrder < n && &source.objects[r->creationOrder] == r;
  };
  RefMap map = [&](ObjectRef ref) -> ObjectRef {
    ObjectRecord* r = ref.record();
    // References out of the template, and those without a record, stay as they are.
    return inside(r) ? out[r->creationOrder]->ref() : ref;
  };
  std::vector<std::string> errors;
  std::vector<ObjectRecord*> roots{out.empty() ? nullptr : out[0]};
  for (size_t i = 0; i < n; ++i) {
    const ObjectRecord& p = source.objects[i];
    ObjectRecord& c = *out[i];
    if (!p.buttonBindings.empty()) {
      c.buttonBindings = p.buttonBindings;
      // The bindings were copied with targets in the prototype; they are turned to the copy before
      // the listeners are rebuilt.
      for (auto& b : c.buttonBindings) b.target = map(b.target);
      rebuildButtonListeners(c);
    }
    for (const auto& slot : p.scripts) {
      const SceneScript& original = *slot->script;
      const ScriptClassInfo& info = original.scriptClass();
      // A clone still refers to the prototype's objects, so each field with a remap function is
      // passed through `map`.
      if (info.clone) {
        ScriptSlot& s = world_.addScript(c, info.clone(original), info);
        for (const auto& field : info.fields)
          if (field.remap) field.remap(*s.script, map);
        continue;
      }
      // A class that cannot be copied: a fresh script, its fields written out of the original
      // and read back with paths resolved in the copy.
      ScriptSlot& s = world_.addScript(c, info.create(), info);
      ScriptHost::setEnabledFlag(*s.script, original.enabled());
      // `roots` holds just the copy's root, which is where the reader starts to resolve the
      // written paths.
      SceneFieldReader reader("template " + source.name, roots, this, world_.physics(), errors);
      reader.at(&c, SceneObject(c.ref()).path(), info.name);
      for (const auto& field : info.fields)
        field.read(*s.script, field.write(original, &reader), reader);
    }
  }
  // Field errors are logged but don't stop the copy; the records are returned all the same.
  for (const auto& e : errors) world_.log().error(e);
  return out;
}

}  // namespace jr
