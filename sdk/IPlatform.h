// The publisher SDK's way to the native layer of the device it runs on.
#pragma once

#include <string>
#include <vector>

namespace jr {

class IPlatform {
 public:
  virtual ~IPlatform() = default;
  /// Calls a named method of the native layer; false when the call failed.
  virtual bool call(const std::string& method, const std::vector<std::string>& args) = 0;
};

}  // namespace jr
