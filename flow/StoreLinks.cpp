/*
 * Resolves the store addresses through one shared lookup: a non-empty address setting is returned
 * as it stands, otherwise the host, a fixed path and the encoded id are joined. Nothing is cached,
 * so each call reads the settings again.
 */
#include "flow/StoreLinks.h"

namespace jr {

std::string StoreLinks::escapeQueryValue(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  // Unsigned bytes keep c >> 4 within 0 to 15; a negative char would index outside kHex. The space
  // in "Jetroad Games" is 0x20, so it becomes kHex[2] and kHex[0] after the percent sign:
  // "Jetroad%20Games".
  for (unsigned char c : value) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::string StoreLinks::page(const Settings& settings, std::string_view urlKey,
                             std::string_view path, std::string_view idKey,
                             std::string_view defaultId) {
  std::string url = settings.get(urlKey);
  if (!url.empty()) return url;
  std::string host = settings.get("store.host", kDefaultHost);
  if (host.empty()) host = kDefaultHost;
  return "https://" + host + std::string(path) +
         "?id=" + escapeQueryValue(settings.get(idKey, defaultId));
}

std::string StoreLinks::moreGames(const Settings& settings) {
  return page(settings, "store.moreGamesUrl", "/store/apps/developer", "store.developerId",
              kDefaultDeveloperId);
}

std::string StoreLinks::currentGame(const Settings& settings) {
  return page(settings, "store.currentGameUrl", "/store/apps/details", "store.currentGameId",
              kDefaultCurrentGameId);
}

std::string StoreLinks::otherGame(const Settings& settings) {
  return page(settings, "store.otherGameUrl", "/store/apps/details", "store.otherGameId",
              kDefaultOtherGameId);
}

}  // namespace jr
