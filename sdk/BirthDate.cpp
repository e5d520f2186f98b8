/*
 * Turns birthday text into a checked calendar date and compares calendar days to decide whether
 * someone has turned 18. parseBirthday yields only dates that exist, which the arithmetic in
 * isAdultOn builds on, and todayInChina can supply the day to compare with. No state is kept
 * between calls.
 */
#include "sdk/BirthDate.h"

#include <cctype>
#include <string>

namespace jr {
namespace {

std::optional<int> digits(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (char c : text) {
    // Signs are refused too, which stops "2000-1-1": it has 8 characters, but its month slice is
    // "-1".
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<std::chrono::year_month_day> parseBirthday(std::string_view text) {
  std::string_view y, m, d;
  if (text.size() == 8) {
    y = text.substr(0, 4), m = text.substr(4, 2), d = text.substr(6, 2);
  } else if (text.size() == 10 && text[4] == text[7] && (text[4] == '-' || text[4] == '/')) {
    y = text.substr(0, 4), m = text.substr(5, 2), d = text.substr(8, 2);
  } else {
    return std::nullopt;
  }
  auto year = digits(y), month = digits(m), day = digits(d);
  if (!year || !month || !day) return std::nullopt;
  std::chrono::year_month_day date{std::chrono::year(*year),
                                   std::chrono::month(static_cast<unsigned>(*month)),
                                   std::chrono::day(static_cast<unsigned>(*day))};
  if (!date.ok()) return std::nullopt;
  return date;
}

bool isAdultOn(std::chrono::year_month_day birthday, std::chrono::year_month_day today) {
  using namespace std::chrono;
  // Born 2004-02-29 gives 2022-02-29, which does not exist; the last day of that February plus one
  // is 2022-03-01.
  year_month_day eighteenth{birthday.year() + years(18), birthday.month(), birthday.day()};
  // 29 February of a common year: the day after 28 February.
  if (!eighteenth.ok())
    eighteenth = year_month_day(
        sys_days(year_month_day_last(eighteenth.year(), month_day_last(eighteenth.month()))) +
        days(1));
  return sys_days(today) >= sys_days(eighteenth);
}

std::chrono::year_month_day todayInChina() {
  using namespace std::chrono;
  // The shift comes before the floor, so 17:00 UTC already counts as the next day.
  return year_month_day(floor<days>(system_clock::now() + hours(8)));
}

}  // namespace jr
