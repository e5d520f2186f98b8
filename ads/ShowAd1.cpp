/*
 * On enable, fetches the ad component through AdUtils and requests an interstitial, or does
 * nothing when there is none.
 */
#include "ads/ShowAd1.h"

#include "ads/AdUtils.h"
#include "sdk/AdComponent.h"

namespace jr {

void ShowAd1::onEnabled() {
  if (AdComponent* ad = AdUtils::adComponent(world(), "ShowInterstitialAd"))
    ad->ShowInterstitialAd({});
}

void ShowAd1::describe(ClassTable<ShowAd1>&) {}

}  // namespace jr
