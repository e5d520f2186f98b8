// Trace: the trace of a headless run: chosen object poses and script fields, one JSON line a frame.
#include "app/cli/Trace.h"

#include "core/Core.h"
#include "engine/world/EngineWorld.h"

namespace jr {

// The separators decide the kind: "::" means a static field, a single ":" a script field, and no
// colon one of the four object values. "::" has to be tested first, since the search for ":" would
// match it too. "Car:Engine.rpm" gives object Car, class Engine and field rpm. On failure item may
// be left partly filled.
bool parseTraceItem(const std::string& text, TraceItem& item, std::string& error) {
  item = {};
  item.label = text;
  if (auto statics = text.find("::"); statics != std::string::npos) {
    item.kind = TraceItem::Kind::StaticField;
    item.className = text.substr(0, statics);
    item.field = text.substr(statics + 2);
  } else if (auto colon = text.find(':'); colon != std::string::npos) {
    // The search starts at the colon, so dots in the object's name do no harm: "/A.b:C.d" gives
    // object /A.b, class C and field d.
    auto dot = text.find('.', colon);
    if (dot == std::string::npos) {
      error = "trace item '" + text + "' is not Object:Class.field";
      return false;
    }
    item.kind = TraceItem::Kind::ScriptField;
    item.object = text.substr(0, colon);
    item.className = text.substr(colon + 1, dot - colon - 1);
    item.field = text.substr(dot + 1);
  } else {
    // The last dot splits the text, so the name may hold dots itself: "Door.01.active" asks for
    // active of Door.01.
    auto dot = text.rfind('.');
    if (dot == std::string::npos) {
      error = "trace item '" + text + "' names no value (Object.position, Object:Class.field)";
      return false;
    }
    item.object = text.substr(0, dot);
    std::string what = text.substr(dot + 1);
    if (what == "position")
      item.kind = TraceItem::Kind::Position;
    else if (what == "rotation")
      item.kind = TraceItem::Kind::Rotation;
    else if (what == "velocity")
      item.kind = TraceItem::Kind::Velocity;
    else if (what == "active")
      item.kind = TraceItem::Kind::Active;
    else {
      error =
          "trace item '" + text + "': '" + what + "' is not position, rotation, velocity or active";
      return false;
    }
  }
  // Catches items with a separator but an empty side, such as ".position" or "Car:.x".
  // traceValue() depends on this, because it calls front() on the object's name.
  if ((item.kind != TraceItem::Kind::StaticField && item.object.empty()) ||
      ((item.kind == TraceItem::Kind::ScriptField || item.kind == TraceItem::Kind::StaticField) &&
       (item.className.empty() || item.field.empty()))) {
    error = "trace item '" + text + "' is incomplete";
    return false;
  }
  return true;
}

namespace {

nlohmann::json vec(Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

/// Writes references as the paths of the objects they point at; traces only write.
class PathWriter final : public FieldReader {
 public:
  ObjectRef resolveObject(std::string_view) override { return {}; }
  ObjectTemplate resolveTemplate(std::string_view) override { return {}; }
  void report(std::string_view) override {}
  std::string pathOf(ObjectRef ref) const override { return SceneObject(ref).path(); }
};

}  // namespace

nlohmann::json traceValue(EngineWorld& world, const TraceItem& item) {
  // Static fields belong to a class and leave item.object empty, so they are answered before the
  // lookup below, which needs at least one character there.
  if (item.kind == TraceItem::Kind::StaticField) {
    const ScriptClassInfo* info = ScriptRegistry::global().find(item.className);
    if (!info) return nullptr;
    for (const auto& s : info->statics)
      if (s.name == item.field) return s.write();
    return nullptr;
  }
  SceneObject object =
      item.object.front() == '/' ? world.findByPath(item.object) : world.find(item.object);
  if (!object) return nullptr;
  switch (item.kind) {
    case TraceItem::Kind::Position:
      return vec(object.pose().position());
    case TraceItem::Kind::Rotation:
      return vec(object.pose().eulerAngles());
    case TraceItem::Kind::Velocity: {
      PhysicsBody body = object.body();
      // An object without a physics body gives null, not a zero velocity, so a trace can tell it
      // from a body at rest.
      return body ? vec(body.velocity()) : nlohmann::json(nullptr);
    }
    case TraceItem::Kind::Active:
      return object.activeInHierarchy();
    case TraceItem::Kind::ScriptField: {
      SceneScript* script = object.scriptByClassName(item.className);
      if (!script) return nullptr;
      const FieldInfo* field = script->scriptClass().field(item.field);
      PathWriter paths;
      return field ? field->write(*script, &paths) : nlohmann::json(nullptr);
    }
    // Answered at the top of the function; the case is here so that the switch names every kind.
    case TraceItem::Kind::StaticField:
      break;
  }
  return nullptr;
}

}  // namespace jr
