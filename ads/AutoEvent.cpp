#include "ads/AutoEvent.h"

#include <mutex>
#include <random>

#include "ads/AdEventManager.h"
#include "ads/AdUtils.h"
#include "sdk/AdComponent.h"

namespace jr {

AutoEvent::AutoEvent(World& world) : EventId(newGuid()), world_(&world) {}

AutoEvent::AutoEvent(World& world, Callback action)
    : EventId(newGuid()), Action(std::move(action)), world_(&world) {}

void AutoEvent::Release() { AdEventManager::ReleaseEvent(*world_, EventId); }

void AutoEvent::PostEvent() {
  if (AdComponent* ad = AdUtils::adComponent(*world_, "ShowRewardedVideoAd"))
    ad->ShowRewardedVideoAd({EventId});
}

std::string AutoEvent::newGuid() {
  // Ids must not repeat across runs either: the Android side may report a reward of an
  // earlier run, so the generator is seeded from the device, not from the world's seed.
  static std::mutex lock;
  static std::mt19937_64 generator{std::random_device{}()};
  std::uint64_t hi, lo;
  {
    std::lock_guard<std::mutex> guard(lock);
    hi = generator();
    lo = generator();
  }
  hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
  lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  auto put = [&](std::uint64_t v, int firstNibble, int count) {
    for (int i = 0; i < count; ++i) text += kHex[(v >> (4 * (firstNibble - i))) & 0xF];
  };
  put(hi, 15, 8);
  text += '-';
  put(hi, 7, 4);
  text += '-';
  put(hi, 3, 4);
  text += '-';
  put(lo, 15, 4);
  text += '-';
  put(lo, 11, 12);
  return text;
}

}  // namespace jr
