// A keyed curve of (time, value) keys with tangents: cubic Hermite between keys,
// clamped to the first and last value outside them.
#pragma once

#include <vector>

namespace jr {

struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key (value per unit of time)
  float outTangent = 0;  // slope leaving the key
  constexpr bool operator==(const CurveKey&) const = default;
};

class KeyCurve {
 public:
  KeyCurve() = default;
  explicit KeyCurve(std::vector<CurveKey> keys);

  /// Value at `time`; 0 for a curve without keys.
  float evaluate(float time) const;
  int keyCount() const { return static_cast<int>(keys_.size()); }
  const CurveKey& key(int index) const { return keys_[index]; }
  const std::vector<CurveKey>& keys() const { return keys_; }
  /// Adds a key, keeping the keys sorted by time.
  void addKey(CurveKey key);

  bool operator==(const KeyCurve&) const = default;

 private:
  std::vector<CurveKey> keys_;
};

}  // namespace jr
