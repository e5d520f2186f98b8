// Random numbers, seeded per world so that headless runs repeat exactly.
#pragma once

#include <cstdint>

namespace jr {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed) : state_(seed ? seed : 1) {}
  void seed(std::uint64_t seed) { state_ = seed ? seed : 1; }
  /// Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  /// Float in [minInclusive, maxInclusive].
  float range(float minInclusive, float maxInclusive);
  /// Float in [0, 1].
  float value();

 private:
  std::uint64_t next();
  std::uint64_t state_;
};

}  // namespace jr
