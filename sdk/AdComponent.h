// The publisher SDK's ad component: ad and service requests forwarded to the native layer by
// method name, and the receiver through which completed rewards come back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Core.h"
#include "sdk/AppPlatform.h"
#include "sdk/GamePlatform.h"
#include "sdk/IPlatform.h"
#include "sdk/NativeMsgReceiver.h"

namespace jr {

class AdComponent : public SceneScript {
 public:
  using Args = std::vector<std::string>;

  AppPlatform m_CurrentPlatformType = AppPlatform::Android;   // where this build is published
  GamePlatform m_CurrentGamePlatformType = GamePlatform::Hw;  // the store it runs on
  bool m_SimulatedRewards = false;  // deliver a reward right after each rewarded-video request
  bool m_WhitePackage = false;      // a build without the publisher's branding

  /// Each request returns true when the native call went through.
  bool ShowInterstitialAd(const Args& args = {});
  /// The treasure-box offer; always called without arguments.
  bool BaoXiang(const Args& args = {});
  /// The game passes one event id; with simulated rewards it is delivered at once.
  bool ShowRewardedVideoAd(const Args& args = {});
  bool PrivacyPolicy(const Args& args = {});
  bool ContactCustomerService(const Args& args = {});
  bool MoreWonderful(const Args& args = {});
  bool CleanPackageData(const Args& args = {});

  /// Logs the set-up, picks the platform and makes sure a receiver exists.
  void Init();

  /// The cached receiver, looked up again when there is none or it was destroyed.
  jr::NativeMsgReceiver* NativeMsgReceiver();

  IPlatform* currentPlatform() const { return m_CurrentGamePlatform.get(); }

  void onCreate();
  void onDestroy();

  static void describe(ClassTable<AdComponent>& t);

 private:
  bool request(const std::string& method, const Args& args);
  void choosePlatform();

  std::shared_ptr<IPlatform> m_CurrentGamePlatform;
  jr::NativeMsgReceiver* m_NativeMsgReceiver = nullptr;
};

}  // namespace jr
