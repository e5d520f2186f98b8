// Reads the built-in components of scene data (a sound, a light, a camera, a text, ...) onto a
// record, each through its FieldTable; the list of them is in BuiltInComponents.cpp.
#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace jr {

struct ObjectRecord;
class FieldReader;

const std::vector<std::string_view>& builtInComponentKeys();
/// The keys of a built-in component's table (none for a key that is no built-in component).
std::vector<std::string_view> builtInComponentFields(std::string_view key);
bool isBuiltInComponentKey(std::string_view key);
/// Creates the component if the record has none and reads its keys; errors go to the reader,
/// which the caller has pointed at the object.
void readBuiltInComponent(std::string_view key, const nlohmann::json& data, ObjectRecord& record,
                          FieldReader& reader);
/// A layer given by a name of the build list or by its number; false, with the error reported,
/// for anything else.
bool readLayer(const nlohmann::json& data, FieldReader& reader, int& layer);

}  // namespace jr
