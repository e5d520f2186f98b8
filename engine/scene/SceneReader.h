// Reads scene and template files into records, in two passes: first every object with its
// components and scripts, then script fields and button bindings, whose references may point
// anywhere in the file. Errors read "<file>: <object path>: <field>: <message>".
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ScriptRegistry.h"
#include "engine/scene/SceneFieldReader.h"
#include "engine/scene/SceneHost.h"

namespace jr {

struct ObjectRecord;

/// One key an object of a scene or template file may hold, and what reads it.
struct ObjectKey {
  enum Kind { Name, Placement, Physics, Button, Scripts, Children, Template, BuiltIn, CopyFields };
  std::string_view key;
  Kind kind;
  bool onCopy;  // a template copy may give it too
};
/// The keys of an object (`copy` false) or of a template copy, in the order errors list them.
std::vector<ObjectKey> sceneObjectKeys(bool copy);
/// The keys of a button, and of one call of its onClick list.
std::vector<std::string_view> buttonKeys();
std::vector<std::string_view> buttonCallKeys();

class SceneReader {
 public:
  using Json = nlohmann::json;
  using Allocate = std::function<ObjectRecord&(std::string_view name)>;

  /// `allocate` hands out the records to fill (staged world records, or a template's own).
  SceneReader(SceneHost& world, std::string fileName, Allocate allocate);

  /// {"objects": [...]}. The document must outlive the reader.
  bool readScene(const Json& doc);
  /// One object, or {"objects": [one]}.
  bool readTemplate(const Json& doc);

  /// Every record made, in pre-order of the file.
  const std::vector<ObjectRecord*>& created() const { return created_; }
  const std::vector<ObjectRecord*>& roots() const { return roots_; }
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  struct PendingField {
    ObjectRecord* record;
    SceneScript* script;
    const FieldInfo* field;
    const Json* value;
    std::string path;
    std::string label;
  };
  struct PendingButton {
    ObjectRecord* record;
    const Json* onClick;
    std::string path;
  };

  ObjectRecord* readObject(const Json& data, ObjectRecord* parent, const std::string& parentPath,
                           const std::string& where);
  ObjectRecord* readTemplateCopy(const Json& data, ObjectRecord* parent,
                                 const std::string& parentPath, const std::string& where);
  void readCommon(const Json& data, ObjectRecord& r, const std::string& path);
  void readScripts(const Json& list, ObjectRecord& r, const std::string& path);
  void queueFields(const Json& fields, ObjectRecord& r, SceneScript& script,
                   const std::string& path, const std::string& label);
  void readButton(const Json& data, ObjectRecord& r, const std::string& path);
  void resolvePending();
  void bindButton(const PendingButton& pending);
  void error(const std::string& path, std::string_view field, std::string_view message);

  SceneHost& world_;
  std::string file_;
  Allocate allocate_;
  std::vector<ObjectRecord*> created_;
  std::vector<ObjectRecord*> roots_;
  std::vector<std::string> errors_;
  SceneFieldReader reader_;
  std::vector<PendingField> fields_;
  std::vector<PendingButton> buttons_;
};

}  // namespace jr
