// Keyed curve evaluation: cubic Hermite segments between keys sorted by time.
#include "core/KeyCurve.h"

#include <algorithm>

namespace jr {
namespace {

bool earlier(const CurveKey& a, const CurveKey& b) { return a.time < b.time; }

}  // namespace

KeyCurve::KeyCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), earlier);
}

void KeyCurve::addKey(CurveKey key) {
  // After any keys of the same time, so that keys added later win at that time.
  keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key, earlier), key);
}

float KeyCurve::evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const CurveKey& k) { return t < k.time; });
  const CurveKey& k1 = *next;
  const CurveKey& k0 = *(next - 1);
  float span = k1.time - k0.time;
  if (span <= 0) return k1.value;
  float s = (time - k0.time) / span;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

}  // namespace jr
