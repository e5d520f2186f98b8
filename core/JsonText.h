// The one way outside JSON text is read: settings, scene and template files, the build list,
// input timelines, preferences, server answers. Every failure of the JSON library becomes an
// error naming the source, line and column; nesting is bounded so no reader recurses without
// end on a hostile file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace jr {

/// Arrays and objects nested deeper than this are refused. Scene objects take two levels
/// each (an object and its "children" list), so a scene may nest objects about 120 deep.
inline constexpr int kMaxJsonDepth = 256;

/// Parses `text` into `out`. On failure returns false with
/// `error` = "<source>: line L, column C: <what is wrong>" and leaves `out` null.
bool parseJsonText(std::string_view text, std::string_view source, nlohmann::json& out,
                   std::string& error);

/// Reads and parses a file; errors name the file as the source.
bool parseJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error);

}  // namespace jr

namespace jr {

/// True when `text` is well-formed UTF-8 (what JSON text may hold; no overlong forms, no
/// surrogates, nothing above U+10FFFF).
bool isUtf8(std::string_view text);

}  // namespace jr
