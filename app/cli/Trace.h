// The trace of a headless run: chosen object poses and script fields, one JSON line a frame.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace jr {

class EngineWorld;

struct TraceItem {
  enum class Kind { Position, Rotation, Velocity, Active, ScriptField, StaticField };
  std::string label;  // as given on the command line
  Kind kind = Kind::Position;
  std::string object;     // name, or a /path
  std::string className;  // ScriptField, StaticField
  std::string field;      // ScriptField, StaticField
};

/// Parses one trace item; false with `error` for a malformed one.
bool parseTraceItem(const std::string& text, TraceItem& item, std::string& error);

/// The current value of an item: null when its object, script or field is not there now.
nlohmann::json traceValue(EngineWorld& world, const TraceItem& item);

}  // namespace jr
