// The analytics client id: a random UUID (version 4) made on the first run and kept in the
// preferences, so that hits of one installation share it. Nothing personal goes into it.
#pragma once

#include <string>
#include <string_view>

namespace jr {

class Preferences;

/// The preference that keeps the id.
inline constexpr std::string_view kClientIdKey = "AnalyticsClientID";

/// A new random id, "xxxxxxxx-xxxx-4xxx-Yxxx-xxxxxxxxxxxx" in lower-case hexadecimal, Y one of
/// 8, 9, a, b; from the system's entropy source, never from the game's seeded random numbers.
std::string makeClientId();
/// True for text of exactly that form.
bool isClientId(std::string_view text);
/// The kept id; a new one is made and kept when there is none or the kept one is malformed.
std::string clientIdOf(Preferences& preferences);

}  // namespace jr
