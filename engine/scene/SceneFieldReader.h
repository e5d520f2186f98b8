// The FieldReader of scene and template files: resolves object paths among the objects of
// the file being read and collects errors as "<file>: <object path>: <key path>: <message>".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/FieldCodec.h"

namespace jr {

struct ObjectRecord;
class ConsoleLog;
class TemplateLibrary;
class PhysicsWorld;

class SceneFieldReader : public FieldReader {
 public:
  /// `layers` names the layers of the build list.
  SceneFieldReader(std::string file, const std::vector<ObjectRecord*>& roots,
                   TemplateLibrary* templates, const PhysicsWorld& layers,
                   std::vector<std::string>& errors)
      : file_(std::move(file)),
        roots_(roots),
        templates_(templates),
        layers_(layers),
        errors_(errors) {}

  /// Where the next reads happen: the object that relative paths start from, its path and
  /// the key path named in errors.
  void at(ObjectRecord* self, std::string objectPath, std::string keyPath) {
    self_ = self;
    objectPath_ = std::move(objectPath);
    setKeyPath(std::move(keyPath));
  }

  /// Names of sounds, textures and meshes are looked for in `folder` and a missing one is
  /// warned of in `log`, naming the file, the object path and the key.
  void checkAssetsIn(std::filesystem::path folder, ConsoleLog& log) {
    assets_ = std::move(folder);
    log_ = &log;
  }

  ObjectRef resolveObject(std::string_view path) override;
  ObjectTemplate resolveTemplate(std::string_view name) override;
  int resolveLayer(std::string_view name) const override;
  std::string pathOf(ObjectRef ref) const override;
  void namedAsset(AssetKind kind, std::string_view name) override;

  /// The object at a path without reporting anything; null when there is none.
  ObjectRecord* lookup(std::string_view path) const;
  const std::string& file() const { return file_; }

 private:
  std::string file_;
  const std::vector<ObjectRecord*>& roots_;
  TemplateLibrary* templates_;
  const PhysicsWorld& layers_;
  std::vector<std::string>& errors_;
  ObjectRecord* self_ = nullptr;
  std::string objectPath_;
  std::filesystem::path assets_;
  ConsoleLog* log_ = nullptr;

  std::string where() const;

  void report(std::string_view message) override;
};

}  // namespace jr
