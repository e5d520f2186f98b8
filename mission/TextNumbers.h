// Texts that end in a number as the game's counters show them.
#pragma once

#include <string>
#include <string_view>

namespace jr {

/// `out` = `prefix` followed by `value` as the nearest whole number (halves away from zero),
/// so -0.4 reads "0". Reuses the string's storage: no allocation once it has grown.
void writeWholeNumber(std::string& out, std::string_view prefix, float value);

}  // namespace jr
