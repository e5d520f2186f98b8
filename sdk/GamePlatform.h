// The publisher's app stores and platforms, by the names remote command lines use.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace jr {

enum class GamePlatform : int {
  Hw = 100,
  HwOverseas = 101,
  Oppo = 102,
  Vivo = 103,
  Google = 104,
  Toutiao = 105,
  Xm = 106,
  Mz = 107,
  HwQg = 108,
  OppoQg = 109,
  VivoQg = 110,
  Qq = 111,
  Wx = 112,
  Bilibili = 113,
  Zfb = 114,
  BdQg = 115,
  TtoQg = 116,
  W4399 = 117,
};

/// The platform's name, or its number in decimal for a value outside the list.
std::string gamePlatformName(GamePlatform platform);
/// The platform of an exact (case-sensitive) name; nothing for any other text.
std::optional<GamePlatform> gamePlatformFromName(std::string_view name);

}  // namespace jr
