// The store pages the menus open: the developer's page, this game's page and another game's
// page. Each is a setting; left empty, it is built from the store host and an id setting.
#pragma once

#include <string>
#include <string_view>

#include "core/Settings.h"

namespace jr {

class StoreLinks {
 public:
  /// "store.moreGamesUrl", else https://<store.host>/store/apps/developer?id=<store.developerId>.
  static std::string moreGames(const Settings& settings);
  /// "store.currentGameUrl", else .../store/apps/details?id=<store.currentGameId>.
  static std::string currentGame(const Settings& settings);
  /// "store.otherGameUrl", else .../store/apps/details?id=<store.otherGameId>.
  static std::string otherGame(const Settings& settings);

  /// Percent-encodes everything but letters, digits and "-._~", for a query value.
  static std::string escapeQueryValue(std::string_view value);

  static constexpr std::string_view kDefaultHost = "store.jetroad.invalid";
  static constexpr std::string_view kDefaultDeveloperId = "Jetroad Games";
  static constexpr std::string_view kDefaultCurrentGameId = "com.jetroad.game";
  static constexpr std::string_view kDefaultOtherGameId = "com.jetroad.othergame";

 private:
  static std::string page(const Settings& settings, std::string_view urlKey, std::string_view path,
                          std::string_view idKey, std::string_view defaultId);
};

}  // namespace jr
