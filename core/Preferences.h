// The persistent key-value store of integers and strings.
#pragma once

#include <string>
#include <string_view>

namespace jr {

class Preferences {
 public:
  virtual ~Preferences() = default;
  virtual bool hasKey(std::string_view key) const = 0;
  virtual int getInt(std::string_view key, int fallback = 0) const = 0;
  virtual void setInt(std::string_view key, int value) = 0;
  virtual std::string getString(std::string_view key, std::string_view fallback = {}) const = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
  virtual void deleteKey(std::string_view key) = 0;
  /// Writes the store out now; stores also save on every change.
  virtual bool save() = 0;
};

}  // namespace jr
