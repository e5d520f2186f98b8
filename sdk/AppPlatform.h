// Where a build of the game is published: the desktop, Android or iOS.
#pragma once

#include <string_view>

namespace jr {

enum class AppPlatform { Pc = 0, Android = 1, Ios = 2 };

constexpr std::string_view appPlatformName(AppPlatform platform) {
  switch (platform) {
    case AppPlatform::Pc:
      return "Pc";
    case AppPlatform::Android:
      return "Android";
    case AppPlatform::Ios:
      return "Ios";
  }
  return "Unknown";
}

}  // namespace jr
