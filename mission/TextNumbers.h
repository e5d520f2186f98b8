// Texts that end in a number as the game's counters show them, written into a label's string
// without allocating once it has its room.
#pragma once

#include <string>
#include <string_view>

namespace jr {

/// `out` = `text`. The string gets room for any counter line on its first write, so a count
/// that gains digits later (a countdown going below zero) allocates nothing.
void setCounterText(std::string& out, std::string_view text);

/// `out` = `prefix` followed by `value` as the nearest whole number (halves away from zero),
/// so -0.4 reads "0".
void writeWholeNumber(std::string& out, std::string_view prefix, float value);

}  // namespace jr
