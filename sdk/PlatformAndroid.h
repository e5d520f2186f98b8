// The native layer on Android: methods of the current activity, called through the bridge.
#pragma once

#include "core/Core.h"
#include "sdk/IPlatform.h"

namespace jr {

class PlatformAndroid : public IPlatform {
 public:
  explicit PlatformAndroid(World& world) : world_(world) {}

  /// A failed call is a warning on the log naming the arguments, the method and the error.
  bool call(const std::string& method, const std::vector<std::string>& args) override;

  /// Every argument followed by ";", or "空" for an empty list.
  static std::string argumentText(const std::vector<std::string>& args);

 private:
  World& world_;
};

}  // namespace jr
