// Reading build.json through tables: its keys, each scene entry, the layer names and the
// collision rules between layers. Every problem is logged as
// "<file>: <key path>: expected <allowed>, found <what was there>", and the rest still reads.
#include <charconv>
#include <optional>
#include <utility>

#include "core/ConsoleLog.h"
#include "core/FieldTable.h"
#include "core/JsonText.h"
#include "core/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/BuiltInComponents.h"
#include "engine/scene/SceneManager.h"

namespace jr {
namespace {

/// Logs each problem behind the file and key path; layers resolve among the names read so far.
class BuildListReader final : public FieldReader {
 public:
  BuildListReader(std::string file, ConsoleLog& log, const PhysicsWorld& physics)
      : file_(std::move(file)), log_(log), physics_(physics) {}

  ObjectRef resolveObject(std::string_view) override {
    fail("a build list names no objects");
    return {};
  }
  ObjectTemplate resolveTemplate(std::string_view) override {
    fail("a build list names no templates");
    return {};
  }
  int resolveLayer(std::string_view name) const override { return physics_.layerFromName(name); }
  std::string pathOf(ObjectRef) const override { return {}; }

 private:
  void report(std::string_view message) override {
    std::string line = file_ + ": ";
    if (!keyPath().empty()) line.append(keyPath()).append(": ");
    log_.error(line.append(message));
  }

  std::string file_;
  ConsoleLog& log_;
  const PhysicsWorld& physics_;
};

/// What a build list sets, gathered while its keys are read.
struct BuildList {
  std::filesystem::path folder;
  std::vector<SceneSource> scenes;
  std::vector<std::pair<int, std::string>> layerNames;
  const Json* collisions = nullptr;  // read once every layer has its name
  std::optional<float> physicsStep;
};

/// A scene entry given as an object; a plain string is the name alone.
struct SceneEntry {
  std::string name;
  std::string file;  // from the build list's folder; scenes/<name>.json when left out
};

const FieldTable<SceneEntry>& sceneEntryTable() {
  return FieldTable<SceneEntry>::once("a scene entry", [](auto& t) {
    t.field(JR_MEMBER(name))
        .field(JR_MEMBER(file))
        .check([](SceneEntry&, const Json& data, FieldReader& r) {
          if (data.contains("name")) return;
          FieldReader::Key at(r, "name");
          r.expected("a scene name", "none");
        });
  });
}

void readScenes(BuildList& list, const Json& j, FieldReader& r) {
  if (!j.is_array()) {
    r.expected("a list of scenes", detail::jsonTypeName(j));
    return;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    FieldReader::Key at(r, i);
    SceneEntry entry;
    const int before = r.failureCount();
    if (j[i].is_string())
      entry.name = j[i].get<std::string>();
    else if (j[i].is_object())
      sceneEntryTable().read(entry, j[i], r);
    else
      r.expected("a scene name or {\"name\", \"file\"}", detail::jsonTypeName(j[i]));
    if (r.failureCount() != before) continue;
    const auto file = entry.file.empty() ? list.folder / "scenes" / (entry.name + ".json")
                                         : list.folder / entry.file;
    list.scenes.push_back({std::move(entry.name), file, {}});
  }
}

void readLayerNames(BuildList& list, const Json& j, FieldReader& r) {
  if (!j.is_object()) {
    r.expected("an object of layer numbers and their names", detail::jsonTypeName(j));
    return;
  }
  for (const auto& [number, name] : j.items()) {
    FieldReader::Key at(r, number);
    int layer = -1;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), layer);
    if (error != std::errc{} || end != number.data() + number.size() || layer < 0 ||
        layer >= kLayerCount) {
      r.expected("a layer number from 0 to 31", "\"" + number + "\"");
      continue;
    }
    const int before = r.failureCount();
    std::string text;
    readValue(name, r, text);
    if (r.failureCount() == before) list.layerNames.emplace_back(layer, std::move(text));
  }
}

/// Each rule is [layer, layer, whether the two collide].
void readCollisions(const Json& j, FieldReader& r, PhysicsWorld& physics) {
  if (!j.is_array()) {
    r.expected("a list of [layer, layer, true or false]", detail::jsonTypeName(j));
    return;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    FieldReader::Key at(r, i);
    const Json& rule = j[i];
    if (!rule.is_array() || rule.size() != 3) {
      r.expected("[layer, layer, true or false]", rule.is_array()
                                                      ? "an array of " + std::to_string(rule.size())
                                                      : std::string(detail::jsonTypeName(rule)));
      continue;
    }
    const int before = r.failureCount();
    int layers[2] = {kNoLayer, kNoLayer};
    for (size_t k = 0; k < 2; ++k) {
      FieldReader::Key side(r, k);
      readLayer(rule[k], r, layers[k]);
    }
    bool collide = true;
    {
      FieldReader::Key side(r, 2);
      readValue(rule[2], r, collide);
    }
    if (r.failureCount() == before) physics.setLayersCollide(layers[0], layers[1], collide);
  }
}

const FieldTable<BuildList>& buildListTable() {
  return FieldTable<BuildList>::once("a build list", [](auto& t) {
    t.custom("scenes", readScenes)
        .custom("layers", readLayerNames)
        .custom("layerCollisions",
                [](BuildList& list, const Json& j, FieldReader&) { list.collisions = &j; })
        .custom("physicsStep", [](BuildList& list, const Json& j, FieldReader& r) {
          float step = 0;
          const int before = r.failureCount();
          readValue(j, r, step, FieldLimits::above(0, "s"));
          if (r.failureCount() == before) list.physicsStep = step;
        });
  });
}

}  // namespace

void SceneManager::readBuildList(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) return;
  Json doc;
  std::string problem;
  if (!parseJsonFile(file, doc, problem)) {
    world_.log().error(problem);
    return;
  }
  PhysicsWorld& physics = world_.physics();
  BuildListReader reader(file.string(), world_.log(), physics);
  BuildList list;
  list.folder = file.parent_path();
  buildListTable().read(list, doc, reader);
  // Layer names first: collision rules name layers.
  for (auto& [layer, name] : list.layerNames) physics.setLayerName(layer, std::move(name));
  if (list.collisions) {
    FieldReader::Key at(reader, "layerCollisions");
    readCollisions(*list.collisions, reader, physics);
  }
  for (auto& scene : list.scenes) build_.push_back(std::move(scene));
  if (list.physicsStep) world_.setPhysicsStep(*list.physicsStep);
}

}  // namespace jr
