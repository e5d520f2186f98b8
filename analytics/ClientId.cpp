/*
 * Makes, checks and keeps the random id. clientIdOf reads the stored text and returns it if
 * isClientId accepts it; otherwise it stores and returns a new one from makeClientId. The maker
 * and the check must agree on the form, or a new id would be made on each call.
 */
#include "analytics/ClientId.h"

#include <array>
#include <cstdint>
#include <random>

#include "core/Preferences.h"

namespace jr {

std::string makeClientId() {
  std::random_device entropy;
  std::array<std::uint8_t, 16> bytes{};
  // Four 32-bit words fill the sixteen bytes, each word lowest byte first.
  for (size_t i = 0; i < bytes.size(); i += 4) {
    const std::uint32_t word = entropy();
    for (size_t j = 0; j < 4; ++j) bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
  }
  // Replaces the high half of the byte and keeps the random low half: 0xAB becomes 0x4B.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  // Fixes the top two bits only: 0xFF becomes 0xBF, so the digit is 8, 9, a or b.
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  id.reserve(36);
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Dashes before these bytes land at text positions 8, 13, 18 and 23, where isClientId expects
    // them.
    if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
    id += kHex[bytes[i] >> 4];
    id += kHex[bytes[i] & 0x0F];
  }
  return id;
}

bool isClientId(std::string_view text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
      return false;
    }
  }
  // Position 14 is the high digit of byte 6 and position 19 that of byte 8, the two that
  // makeClientId fixes.
  const char variant = text[19];
  return text[14] == '4' && (variant == '8' || variant == '9' || variant == 'a' || variant == 'b');
}

std::string clientIdOf(Preferences& preferences) {
  std::string id = preferences.getString(kClientIdKey);
  if (isClientId(id)) return id;
  id = makeClientId();
  preferences.setString(kClientIdKey, id);
  return id;
}

}  // namespace jr
