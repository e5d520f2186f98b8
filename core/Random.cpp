// A splitmix64 generator: small, fast and the same sequence for the same seed everywhere.
#include "core/Random.h"

namespace jr {

std::uint64_t Random::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // The high half of a 64 × 64-bit product maps the draw onto the span without a division.
  auto offset = static_cast<std::uint64_t>((static_cast<unsigned __int128>(next()) * span) >> 64);
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                          static_cast<std::int64_t>(offset));
}

float Random::range(float minInclusive, float maxInclusive) {
  float v = minInclusive + (maxInclusive - minInclusive) * value();
  // Rounding may step just past the upper end; keep the promise of an inclusive range.
  if (minInclusive <= maxInclusive)
    return v < minInclusive ? minInclusive : (v > maxInclusive ? maxInclusive : v);
  return v;
}

float Random::value() {
  // 24 random bits over 2^24 - 1: both 0 and 1 can come out, evenly spaced in float.
  return static_cast<float>(next() >> 40) / 16777215.0f;
}

}  // namespace jr
