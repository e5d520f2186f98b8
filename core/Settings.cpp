// Settings lookup, environment overrides and the settings file reader.
#include "core/Settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include <unistd.h>  // environ

#include "core/JsonText.h"

namespace jr {
namespace {

using Json = nlohmann::json;

/// "a number", "an array", "null": the JSON type of a value for messages.
std::string describeType(const Json& value) {
  if (value.is_null()) return "null";
  std::string name = value.type_name();
  // Picks the article by first letter: JSON's "array" and "object" take "an", while "string",
  // "number" and "boolean" take "a". Null has returned above because it reads without an article.
  return (name[0] == 'a' || name[0] == 'o' ? "an " : "a ") + name;
}

/// Adds the string values of `object` under `prefix`; false with `error` set at the first
/// value that is not a string or an object.
bool flatten(const Json& object, const std::string& prefix, Settings& out, std::string& error) {
  for (const auto& [name, value] : object.items()) {
    // The empty prefix marks the top level, so {"a": {"b": "x"}} stores "x" under "a.b" and no key
    // starts with a dot.
    std::string key = prefix.empty() ? name : prefix + "." + name;
    if (value.is_object()) {
      // A failure below ends every level at once, so `error` keeps the first problem. Entries
      // added before it stay in `out`, and the caller has to drop them.
      if (!flatten(value, key, out, error)) return false;
    } else if (value.is_string()) {
      out.set(key, value.get<std::string>());
    } else {
      error = "\"" + key + "\" is " + describeType(value) +
              "; settings are strings (quote numbers and flags)";
      return false;
    }
  }
  return true;
}

}  // namespace

std::string Settings::get(std::string_view key, std::string_view fallback) const {
  // The map's transparent std::less<> lets find take the string_view without building a string. A
  // key set to an empty string counts as found and does not give the fallback.
  auto it = values_.find(key);
  return it == values_.end() ? std::string(fallback) : it->second;
}

bool Settings::has(std::string_view key) const { return values_.find(key) != values_.end(); }

std::string Settings::environmentName(std::string_view key) {
  std::string name = "JETROAD_";
  name.reserve(name.size() + key.size());
  for (char c : key) {
    // std::isalnum and std::toupper are undefined for negative values, which a plain char may hold
    // for non-ASCII bytes.
    auto u = static_cast<unsigned char>(c);
    // "store.page-2" becomes JETROAD_STORE_PAGE_2. Keys that differ only in case or punctuation
    // share one variable, which then overrides them all.
    name += std::isalnum(u) ? static_cast<char>(std::toupper(u)) : '_';
  }
  return name;
}

void Settings::applyEnvironment() {
  // Walks the stored keys, so overrides reach only keys set before this call. A variable that is
  // set but empty still replaces the value.
  for (auto& [key, value] : values_)
    if (const char* overridden = std::getenv(environmentName(key).c_str())) value = overridden;
}

std::vector<std::string> Settings::unknownEnvironmentNames() const {
  std::set<std::string, std::less<>> known;
  for (const auto& [key, value] : values_) known.insert(environmentName(key));
  std::vector<std::string> unknown;
  for (char** entry = environ; entry && *entry; ++entry) {
    std::string_view variable(*entry);
    // Entries have the form NAME=value; one without '=' is kept whole, since substr accepts npos
    // as the length.
    variable = variable.substr(0, variable.find('='));
    if (variable.rfind("JETROAD_", 0) == 0 && !known.count(variable))
      unknown.emplace_back(variable);
  }
  std::sort(unknown.begin(), unknown.end());
  return unknown;
}

namespace {

Settings settingsFromDocument(const Json& root, std::string_view source, std::string& error) {
  if (!root.is_object()) {
    error =
        std::string(source) + ": expected a JSON object of settings, found " + describeType(root);
    return {};
  }
  Settings settings;
  std::string problem;
  if (!flatten(root, "", settings, problem)) {
    error = std::string(source) + ": " + problem;
    // Returns a fresh object because `settings` may already hold the entries read before the bad
    // one.
    return {};
  }
  return settings;
}

}  // namespace

Settings Settings::fromJsonText(std::string_view text, std::string_view source,
                                std::string& error) {
  Json root;
  if (!parseJsonText(text, source, root, error)) return {};
  return settingsFromDocument(root, source, error);
}

Settings Settings::fromJsonFile(const std::filesystem::path& file, std::string& error) {
  Json root;
  if (!parseJsonFile(file, root, error)) return {};
  return settingsFromDocument(root, file.string(), error);
}

}  // namespace jr
