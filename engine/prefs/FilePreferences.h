// Preferences kept in one JSON file {"ints": {...}, "strings": {...}}, written atomically on
// every change (temporary file in the same folder, flush to disk, rename). Without a path they
// live in memory only.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "core/ConsoleLog.h"
#include "core/Preferences.h"

namespace jr {

class FilePreferences final : public Preferences {
 public:
  /// Reads the file if it exists. A damaged file is reported on the log and renamed to
  /// "<file>.damaged"; the store then starts empty.
  FilePreferences(std::filesystem::path file, ConsoleLog& log);

  bool hasKey(std::string_view key) const override;
  int getInt(std::string_view key, int fallback = 0) const override;
  void setInt(std::string_view key, int value) override;
  std::string getString(std::string_view key, std::string_view fallback = {}) const override;
  void setString(std::string_view key, std::string_view value) override;
  void deleteKey(std::string_view key) override;
  bool save() override;

  const std::filesystem::path& file() const { return file_; }
  static std::filesystem::path temporaryFileOf(const std::filesystem::path& file);

 private:
  /// False, with an error on the log, when a key cannot be stored (it is not UTF-8 text).
  bool acceptsKey(std::string_view key);
  void open();

  std::filesystem::path file_;
  ConsoleLog& log_;
  std::map<std::string, int, std::less<>> ints_;
  std::map<std::string, std::string, std::less<>> strings_;
  bool keptInMemory_ = false;  // the file is damaged and could not be moved aside
};

}  // namespace jr
