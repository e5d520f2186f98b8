/*
 * Sends ad requests to the SDK's ad component and formats the coloured log text. Requests pass
 * through adComponent, which turns a missing component into a warning and a null pointer, so they
 * are dropped rather than failing. Rewards meant for a scene object take a longer path: ShowReward
 * registers a callback with AdEventManager, and that callback delivers the message once the reward
 * is reported.
 */
#include "ads/AdUtils.h"

#include <cstdio>
#include <stdexcept>

#include "ads/AdEventManager.h"
#include "sdk/AdComponent.h"
#include "sdk/GameEntry.h"

namespace jr {

AdComponent* AdUtils::adComponent(World& world, std::string_view request) {
  if (!GameEntry::Ad)
    world.log().warning("AdUtils: no SDK ad component; \"" + std::string(request) +
                        "\" is dropped");
  return GameEntry::Ad;
}

void AdUtils::ShowInterstitialAd(World& world) {
  if (AdComponent* ad = adComponent(world, "ShowInterstitialAd")) ad->ShowInterstitialAd({});
}

void AdUtils::BaoXiang(World& world) { ShowBox(world); }

void AdUtils::ShowBox(World& world) {
  if (AdComponent* ad = adComponent(world, "BaoXiang")) ad->BaoXiang({});
}

void AdUtils::BaoXiangReward(World& world, Args args) { EmptyReward(world, std::move(args)); }

void AdUtils::EmptyReward(World& world, Args args) {
  if (args.empty()) args.emplace_back();
  if (AdComponent* ad = adComponent(world, "ShowRewardedVideoAd")) ad->ShowRewardedVideoAd(args);
}

void AdUtils::ShowReward(World& world, std::string name, std::string method, std::string args) {
  // The callback keeps this pointer until the reward arrives, so the world must outlive the
  // registered event. The texts are captured by copy.
  World* w = &world;
  AdEventManager::PostReward(world, [w, name, method, args] {
    // The target is looked up when the reward arrives, not when the video is requested. If it is
    // missing by then, the exception leaves through the event handler and nothing is delivered.
    if (!w->find(name))
      throw std::runtime_error("reward for \"" + method + "\": no active object named \"" + name +
                               "\"");
    w->deliver({name, method, args});
  });
}

void AdUtils::ShowRewardAD(World& world, std::string name, std::string method, std::string args) {
  ShowReward(world, std::move(name), std::move(method), std::move(args));
}

void AdUtils::ShowRewardAd(World& world, std::string name, std::string method, std::string args) {
  ShowReward(world, std::move(name), std::move(method), std::move(args));
}

std::string AdUtils::Log(World& world, std::string t) {
  world.log().info(t);
  return t;
}

std::string AdUtils::SetColor(std::string_view s, Rgba color) {
  auto channel = [](float v) {
    // Truncated like an integer cast of channel × 255; out-of-range channels are held in a byte.
    int c = static_cast<int>(v * 255.0f);
    return c < 0 ? 0 : c > 255 ? 255 : c;
  };
  // Eight digits and the terminating zero. This fits because each channel is held within 0 to 255,
  // two digits each: {0, 1, 1, 1} becomes 00FFFFFF, and a channel of 0.5 becomes 127, written 7F.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", channel(color.r), channel(color.g),
                channel(color.b), channel(color.a));
  std::string out = "<color=#";
  out += hex;
  out += '>';
  out += s;
  out += "</color>";
  return out;
}

}  // namespace jr
