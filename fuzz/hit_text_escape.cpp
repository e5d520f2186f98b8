// Hit text escaping: any bytes escape to the query's safe characters only, and decoding the
// escaped text gives the bytes back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "analytics/HitUrl.h"

namespace {

bool isSafe(char c) {
  auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
         std::string_view("-.()*_~+%").find(c) != std::string_view::npos;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string unescape(std::string_view escaped) {
  std::string out;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] == '+') {
      out += ' ';
    } else if (escaped[i] == '%') {
      if (i + 2 >= escaped.size()) std::abort();  // a cut-off escape
      int high = hexValue(escaped[i + 1]);
      int low = hexValue(escaped[i + 2]);
      if (high < 0 || low < 0) std::abort();  // upper-case or broken escape
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += escaped[i];
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string escaped = jr::escapeHitText(text);
  for (char c : escaped)
    if (!isSafe(c)) std::abort();
  if (unescape(escaped) != text) std::abort();
  return 0;
}
