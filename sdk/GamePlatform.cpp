/*
 * Translates between platform values and names by scanning one table, so both directions agree.
 */
#include "sdk/GamePlatform.h"

#include <array>
#include <utility>

namespace jr {

namespace {
// A new enum value needs a row here and a larger count. A count above the number of rows would
// leave entries with an empty name, which empty text would match.
constexpr std::array<std::pair<std::string_view, GamePlatform>, 18> kNames{{
    {"Hw", GamePlatform::Hw},
    {"HwOverseas", GamePlatform::HwOverseas},
    {"Oppo", GamePlatform::Oppo},
    {"Vivo", GamePlatform::Vivo},
    {"Google", GamePlatform::Google},
    {"Toutiao", GamePlatform::Toutiao},
    {"Xm", GamePlatform::Xm},
    {"Mz", GamePlatform::Mz},
    {"HwQg", GamePlatform::HwQg},
    {"OppoQg", GamePlatform::OppoQg},
    {"VivoQg", GamePlatform::VivoQg},
    {"Qq", GamePlatform::Qq},
    {"Wx", GamePlatform::Wx},
    {"Bilibili", GamePlatform::Bilibili},
    {"Zfb", GamePlatform::Zfb},
    {"BdQg", GamePlatform::BdQg},
    {"TtoQg", GamePlatform::TtoQg},
    {"W4399", GamePlatform::W4399},
}};
}  // namespace

std::string gamePlatformName(GamePlatform platform) {
  for (const auto& [name, value] : kNames)
    if (value == platform) return std::string(name);
  // A value of 118 gives "118", a text that gamePlatformFromName does not turn back.
  return std::to_string(static_cast<int>(platform));
}

std::optional<GamePlatform> gamePlatformFromName(std::string_view name) {
  for (const auto& [candidate, value] : kNames)
    if (candidate == name) return value;
  return std::nullopt;
}

}  // namespace jr
