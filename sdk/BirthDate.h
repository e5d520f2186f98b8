// Calendar dates for the identity gate's age test: reading the identity service's birthday,
// and whether a player born on a day is an adult on another.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace jr {

/// "YYYY-MM-DD", "YYYY/MM/DD" or "YYYYMMDD" (the service's forms); nothing for anything else,
/// an impossible day (30 February) included.
std::optional<std::chrono::year_month_day> parseBirthday(std::string_view text);

/// Adult from the 18th birthday on, by the calendar; born on 29 February, the 18th birthday of a
/// common year is 1 March.
bool isAdultOn(std::chrono::year_month_day birthday, std::chrono::year_month_day today);

/// Today in UTC+8, the time zone of the play-time rules.
std::chrono::year_month_day todayInChina();

}  // namespace jr
