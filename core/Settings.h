// Settings: hosts, store pages and other values kept out of the code. Defaults come from
// assets/settings.json; an environment variable JETROAD_<KEY> (upper case, dots as
// underscores) overrides a key.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace jr {

class Settings {
 public:
  /// The value, or `fallback` when the key is not set.
  std::string get(std::string_view key, std::string_view fallback = {}) const;
  bool has(std::string_view key) const;
  void set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
  /// Applies JETROAD_* environment overrides to every known key.
  void applyEnvironment();
  /// The JETROAD_* variables of the environment that override no key here (a misspelt
  /// override would otherwise be ignored without a word), sorted.
  std::vector<std::string> unknownEnvironmentNames() const;
  /// The environment variable that overrides `key`.
  static std::string environmentName(std::string_view key);

  /// Reads a JSON object of string values; nested objects give "outer.inner" keys. On a bad
  /// file `error` names the file and the problem and the result is empty; else `error` is "".
  static Settings fromJsonFile(const std::filesystem::path& file, std::string& error);
  /// The same for JSON text; `source` names it in errors.
  static Settings fromJsonText(std::string_view text, std::string_view source, std::string& error);

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace jr
