// The FieldReader of scene and template files: resolves object paths among the objects of
// the file being read and collects errors as "<file>: <object path>: <field>: <message>".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/FieldCodec.h"

namespace jr {

struct ObjectRecord;
class TemplateLibrary;

class SceneFieldReader : public FieldReader {
 public:
  SceneFieldReader(std::string file, const std::vector<ObjectRecord*>& roots,
                   TemplateLibrary* templates, std::vector<std::string>& errors)
      : file_(std::move(file)), roots_(roots), templates_(templates), errors_(errors) {}

  /// Where the next reads happen: the object that relative paths start from, its path and
  /// the field named in errors.
  void at(ObjectRecord* self, std::string objectPath, std::string field) {
    self_ = self;
    objectPath_ = std::move(objectPath);
    field_ = std::move(field);
  }
  void setField(std::string field) { field_ = std::move(field); }
  /// Reports an error at the current place.
  void error(std::string_view message) { fail(message); }

  ObjectRef resolveObject(std::string_view path) override;
  ObjectTemplate resolveTemplate(std::string_view name) override;
  void fail(std::string_view message) override;
  std::string pathOf(ObjectRef ref) const override;

  /// The object at a path without reporting anything; null when there is none.
  ObjectRecord* lookup(std::string_view path) const;
  const std::string& file() const { return file_; }

 private:
  std::string file_;
  const std::vector<ObjectRecord*>& roots_;
  TemplateLibrary* templates_;
  std::vector<std::string>& errors_;
  ObjectRecord* self_ = nullptr;
  std::string objectPath_;
  std::string field_;
};

}  // namespace jr
