// What a live inspector reads and changes in a running world: its root objects, and script
// fields as scene data writes them, set from text through the same field codecs the scene
// reader uses, so that a typed value is checked as a scene file's would be.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/SceneObject.h"

namespace jr {

class EngineWorld;
class FrameStepClock;
class SceneScript;
template <class Owner>
struct TableField;
using FieldInfo = TableField<SceneScript>;

class WorldInspection {
 public:
  explicit WorldInspection(EngineWorld& world) : world_(world) {}

  /// The objects without a parent, in creation order, into `out` (its storage reused).
  void roots(std::vector<SceneObject>& out) const;

  /// A script's field as scene data holds it (JSON text; references as object paths).
  static std::string fieldText(const SceneScript& script, const FieldInfo& field);
  /// Sets a field from text in scene data's form. Text that is not JSON is taken as a string,
  /// so that words and object paths need no quotes. References resolve as in a scene file:
  /// "/Root/Child" from the top, "Child/Leaf" below the script's object, ".." its parent,
  /// "." the object itself. False with `error` saying what was wrong; the field then keeps its
  /// value.
  bool setField(SceneScript& script, const FieldInfo& field, std::string_view text,
                std::string& error);
  /// The same by class and field name on an object's script of that class.
  bool setField(SceneObject object, std::string_view className, std::string_view fieldName,
                std::string_view text, std::string& error);

  FrameStepClock& frameSteps();

 private:
  EngineWorld& world_;
};

}  // namespace jr
