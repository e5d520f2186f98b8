// The URLs of measurement hits: every value in its fixed place of the query, the texts
// escaped as the hit protocol wants them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace jr {

/// Escapes text for a hit's query: ASCII letters, digits and - . ( ) * _ ~ stay as they are,
/// a space becomes "+", every other byte of the UTF-8 text becomes "%" and two lower-case
/// hexadecimal digits ("Yes (Quit)" -> "Yes+(Quit)", "关" -> "%e5%85%b3").
std::string escapeHitText(std::string_view text);
void appendEscapedHitText(std::string& out, std::string_view text);

/// The values every hit carries, inserted as they are (the client escapes its application
/// fields once, before the first frame).
struct HitUrl {
  std::string_view endpoint;  // scheme and host, e.g. "http://analytics.jetroad.invalid"
  std::string_view userLanguage;
  std::string_view screenResolution;
  std::string_view appName;
  std::string_view propertyId;
  std::string_view bundleId;
  std::string_view clientId;
  std::string_view appVersion;

  std::string screenView(std::string_view title) const;
  /// A label of exactly "CLIENT_ID" sends the client id, unescaped, instead.
  std::string event(std::string_view category, std::string_view action, std::string_view label,
                    std::int32_t value) const;
  std::string exception(std::string_view description, bool fatal) const;

 private:
  std::string begin(std::string_view hitType, std::size_t extra) const;
};

}  // namespace jr
