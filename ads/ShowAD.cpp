/*
 * Each enable looks up the ad component and asks it for an interstitial; without a component
 * nothing happens.
 */
#include "ads/ShowAD.h"

#include "ads/AdUtils.h"
#include "sdk/AdComponent.h"

namespace jr {

void ShowAD::onEnabled() {
  if (AdComponent* ad = AdUtils::adComponent(world(), "ShowInterstitialAd"))
    ad->ShowInterstitialAd({});
}

void ShowAD::describe(ClassTable<ShowAD>&) {}

}  // namespace jr
