// SceneFieldReader: "/Root/Child" from the file's roots, "Child/Leaf" and ".." from the
// reading object, "." for the object itself.
#include "engine/scene/SceneFieldReader.h"

#include "core/ConsoleLog.h"
#include "core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/store/ObjectRecord.h"

namespace jr {
namespace {

// Looks at direct children only. Of several with the same name the first in child order wins, so a
// path cannot reach the later ones.
ObjectRecord* childNamed(ObjectRecord* parent, std::string_view name) {
  for (ObjectRecord* child : parent->children)
    if (child->name == name) return child;
  return nullptr;
}

}  // namespace

// Walks the path one segment at a time, from self_ or, after a leading slash, from roots_. From
// "/Root/A", "../B/C" goes up to Root, then down to B and C. An empty path, a missing name or a
// step to a null parent gives null, and so does a relative path while self_ is null.
ObjectRecord* SceneFieldReader::lookup(std::string_view path) const {
  if (path.empty()) return nullptr;
  if (path == ".") return self_;
  ObjectRecord* current = self_;
  bool absolute = path.front() == '/';
  if (absolute) path.remove_prefix(1);
  bool first = true;
  while (true) {
    auto cut = path.find('/');
    std::string_view segment = path.substr(0, cut);
    if (absolute && first) {
      current = nullptr;
      for (ObjectRecord* root : roots_)
        if (root->name == segment) {
          current = root;
          break;
        }
    } else if (segment == "..") {
      current = current ? current->parent : nullptr;
    } else if (segment != "." && current) {
      current = childNamed(current, segment);
    }
    first = false;
    if (!current) return nullptr;
    if (cut == std::string_view::npos) return current;
    path.remove_prefix(cut + 1);
  }
}

ObjectRef SceneFieldReader::resolveObject(std::string_view path) {
  if (ObjectRecord* r = lookup(path)) return r->ref();
  expected("the path of an object of the file",
           "\"" + std::string(path) + "\", where there is none");
  return {};
}

// A failed search is reported and still returns a handle, one around null. The library's own
// problem text is preferred; "unknown template" fills in when there is none.
ObjectTemplate SceneFieldReader::resolveTemplate(std::string_view name) {
  std::string problem;
  const TemplateRecord* t = templates_ ? templates_->find(name, &problem) : nullptr;
  if (!t)
    expected("the name of a template that loads",
             problem.empty() ? "unknown template \"" + std::string(name) + "\"" : problem);
  return ObjectTemplate(t);
}

int SceneFieldReader::resolveLayer(std::string_view name) const {
  return layers_.layerFromName(name);
}

// Gives, for example, "level.json: /Menu/Start: button.onClick[0].target: ". An empty object path
// shows as "/", and an empty key path is left out.
std::string SceneFieldReader::where() const {
  std::string line = file_ + ": " + (objectPath_.empty() ? "/" : objectPath_) + ": ";
  if (!keyPath().empty()) line.append(keyPath()).append(": ");
  return line;
}

void SceneFieldReader::report(std::string_view message) {
  errors_.push_back(where().append(message));
}

void SceneFieldReader::namedAsset(AssetKind kind, std::string_view name) {
  if (!log_ || assets_.empty()) return;
  struct Place {
    const char* what;
    const char* folder;
    const char* extension;
  };
  static constexpr Place kPlaces[] = {{"sound clip", "sounds", ".wav"},
                                      {"texture", "textures", ".png"},
                                      {"mesh", "meshes", ".obj"}};
  // The enum value is the index, so the rows of kPlaces must stay in the order of AssetKind.
  const Place& place = kPlaces[static_cast<int>(kind)];
  const std::filesystem::path file = assets_ / place.folder / (std::string(name) + place.extension);
  // With an error code the check does not throw; a file that cannot be examined counts as missing.
  // That is a warning, not an error, so the read can still succeed.
  std::error_code error;
  if (std::filesystem::is_regular_file(file, error)) return;
  log_->warning(where() + "no " + place.what + " \"" + std::string(name) + "\" in the assets (" +
                (std::filesystem::path(place.folder) / file.filename()).string() + " is missing)");
}

std::string SceneFieldReader::pathOf(ObjectRef ref) const { return SceneObject(ref).path(); }

}  // namespace jr
