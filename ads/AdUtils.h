// The game's own way to start advertisements and to log ad lines: interstitials, the
// treasure-box offer and rewarded videos go to the SDK's ad component.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Core.h"

namespace jr {

class AdComponent;

class AdUtils {
 public:
  using Args = std::vector<std::string>;

  /// An interstitial, with no arguments.
  static void ShowInterstitialAd(World& world);
  static void BaoXiang(World& world);
  /// The treasure-box offer of the Android side, with no arguments.
  static void ShowBox(World& world);
  static void BaoXiangReward(World& world, Args args = {});
  /// A rewarded video; with no arguments it goes out with one empty string.
  static void EmptyReward(World& world, Args args = {});
  /// A rewarded video whose reward sends `method` with `args` to the object named `name`.
  static void ShowReward(World& world, std::string name, std::string method, std::string args);
  static void ShowRewardAD(World& world, std::string name, std::string method, std::string args);
  static void ShowRewardAd(World& world, std::string name, std::string method, std::string args);

  /// Writes `t` as an info line and gives it back.
  static std::string Log(World& world, std::string t);
  /// `s` in a rich-text colour tag, the colour as eight upper-case hex digits RGBA.
  static std::string SetColor(std::string_view s, Rgba color);

  /// The SDK's ad component, or nullptr with a warning naming the request that is dropped.
  static AdComponent* adComponent(World& world, std::string_view request);
};

}  // namespace jr
