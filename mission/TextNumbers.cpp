#include "mission/TextNumbers.h"

#include <cmath>
#include <cstdio>

namespace jr {

void writeWholeNumber(std::string& out, std::string_view prefix, float value) {
  // Far beyond any countdown; keeps lround defined for every input.
  constexpr float kLimit = 1e9f;
  long whole = std::isfinite(value) ? std::lround(value > kLimit    ? kLimit
                                                  : value < -kLimit ? -kLimit
                                                                    : value)
                                    : 0;
  char digits[24];
  int length = std::snprintf(digits, sizeof digits, "%ld", whole);
  out.assign(prefix);
  out.append(digits, static_cast<size_t>(length));
}

}  // namespace jr
