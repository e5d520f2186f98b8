#include "mission/TextNumbers.h"

#include <cmath>
#include <cstdio>

namespace jr {

namespace {
constexpr size_t kCounterRoom = 64;  // bytes: a prefix of a few words and a number
}  // namespace

void setCounterText(std::string& out, std::string_view text) {
  if (out.capacity() < kCounterRoom) out.reserve(kCounterRoom);
  out.assign(text);
}

void writeWholeNumber(std::string& out, std::string_view prefix, float value) {
  // Far beyond any countdown; keeps lround defined for every input.
  constexpr float kLimit = 1e9f;
  long whole = std::isfinite(value) ? std::lround(value > kLimit    ? kLimit
                                                  : value < -kLimit ? -kLimit
                                                                    : value)
                                    : 0;
  char line[kCounterRoom];
  int length = std::snprintf(line, sizeof line, "%.*s%ld", static_cast<int>(prefix.size()),
                             prefix.data(), whole);
  setCounterText(out, std::string_view(line, static_cast<size_t>(length)));
}

}  // namespace jr
