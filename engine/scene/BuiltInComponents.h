// Reads the built-in components of scene data ("sound", "listener", "particles", "light",
// "camera", "drawable", "animation", "image", "text", "slider", "rect") onto a record. Each is
// an object of named properties; an unknown property is an error.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace jr {

struct ObjectRecord;
class SceneFieldReader;
class PhysicsWorld;

bool isBuiltInComponentKey(std::string_view key);
/// Creates the component and reads its properties; errors go to the reader, which the caller
/// has pointed at the object.
void readBuiltInComponent(std::string_view key, const nlohmann::json& data, ObjectRecord& record,
                          SceneFieldReader& reader, const PhysicsWorld& physics);

}  // namespace jr
