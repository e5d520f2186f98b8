// Hit URL building: one pass of appends into a string sized up front.
#include "analytics/HitUrl.h"

#include <charconv>

namespace jr {
namespace {

constexpr std::string_view kClosing = "&qt=2500&z=185";  // fixed queue time and cache buster

// Compares plain ASCII ranges, so the result does not depend on the locale.
bool keptAsIs(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '(' || c == ')' || c == '*' || c == '_' || c == '~';
}

}  // namespace

void appendEscapedHitText(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (char ch : text) {
    // Where char is signed, a byte above 0x7F would be negative and give a negative index into
    // kHex. A literal "+" is escaped to "%2b", which keeps it distinct from a space.
    auto c = static_cast<unsigned char>(ch);
    if (keptAsIs(c)) {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
}

std::string escapeHitText(std::string_view text) {
  std::string out;
  // A byte grows to three characters at most, so the appends never reallocate.
  out.reserve(text.size() * 3);
  appendEscapedHitText(out, text);
  return out;
}

// Builds the part shared by the three hit types, from the address up to the fixed version key. The
// fields go in unescaped, so they must already be fit for a query. The caller passes in extra the
// most its own texts can take; too small a value would cost a reallocation, not a wrong URL.
std::string HitUrl::begin(std::string_view hitType, std::size_t extra) const {
  std::string url;
  url.reserve(160 + endpoint.size() + userLanguage.size() + screenResolution.size() +
              appName.size() + propertyId.size() + bundleId.size() + clientId.size() +
              appVersion.size() + extra);
  url += endpoint;
  url += "/collect?v=1&ul=";
  url += userLanguage;
  url += "&t=";
  url += hitType;
  url += "&sr=";
  url += screenResolution;
  url += "&an=";
  url += appName;
  url += "&tid=";
  url += propertyId;
  url += "&aid=";
  url += bundleId;
  url += "&cid=";
  url += clientId;
  url += "&_u=.sB&av=";
  url += appVersion;
  url += "&_v=ma1b3";
  return url;
}

std::string HitUrl::screenView(std::string_view title) const {
  std::string url = begin("appview", 3 * title.size());
  url += "&cd=";
  appendEscapedHitText(url, title);
  url += kClosing;
  return url;
}

std::string HitUrl::event(std::string_view category, std::string_view action,
                          std::string_view label, std::int32_t value) const {
  // The 16 on top of the tripled texts leaves room for the digits of the value.
  std::string url = begin("event", 3 * (category.size() + action.size() + label.size()) + 16);
  url += "&ec=";
  appendEscapedHitText(url, category);
  url += "&ea=";
  appendEscapedHitText(url, action);
  url += "&ev=";
  // The longest value, "-2147483648", has 11 characters, so the conversion always fits and its
  // error code needs no check.
  char digits[12];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  url.append(digits, end);
  url += "&el=";
  // The label is compared before escaping, and the comparison is case-sensitive.
  if (label == "CLIENT_ID")
    url += clientId;
  else
    appendEscapedHitText(url, label);
  url += kClosing;
  return url;
}

std::string HitUrl::exception(std::string_view description, bool fatal) const {
  std::string url = begin("exception", 3 * description.size());
  url += "&exd=";
  appendEscapedHitText(url, description);
  url += "&exf=";
  url += fatal ? '1' : '0';
  url += kClosing;
  return url;
}

}  // namespace jr
