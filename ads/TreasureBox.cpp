/*
 * Starts up to two repeating calls before the first frame, one per switch, and each call passes
 * straight on to AdUtils. The switches and times are read only at that moment, so changing them
 * later does not start or retime a call. The panel is hidden at the same point and shown only
 * through ShowBoxHanler.
 */
#include "ads/TreasureBox.h"

#include "ads/AdUtils.h"

namespace jr {

void TreasureBox::RepeatBox() { AdUtils::BaoXiang(world()); }

void TreasureBox::RepeatAd() { AdUtils::ShowInterstitialAd(world()); }

void TreasureBox::ShowBoxHanler() {
  if (boxPanel) boxPanel.setActive(true);
}

void TreasureBox::onCreate() {
  // A later TreasureBox is neither registered nor kept across scene loads, yet its
  // beforeFirstFrame still runs with its own settings.
  if (Instance) return;
  Instance = this;
  object().keepAcrossSceneLoads();
}

void TreasureBox::beforeFirstFrame() {
  if (boxPanel) boxPanel.setActive(false);
  if (boxEnabled)
    callRepeating("RepeatBox", static_cast<float>(boxFirstTime), static_cast<float>(boxRepeatTime));
  if (adEnabled)
    callRepeating("RepeatAd", static_cast<float>(adFirstTime), static_cast<float>(adRepeatTime));
}

void TreasureBox::onDestroy() {
  // Only the registered one clears the pointer, so destroying another leaves it valid. The next
  // one created can then take the place.
  if (Instance == this) Instance = nullptr;
}

void TreasureBox::describe(ClassTable<TreasureBox>& t) {
  t.field("boxEnabled", &TreasureBox::boxEnabled);
  t.field("boxFirstTime", &TreasureBox::boxFirstTime);
  t.field("boxRepeatTime", &TreasureBox::boxRepeatTime);
  t.field("boxPanel", &TreasureBox::boxPanel);
  t.field("adEnabled", &TreasureBox::adEnabled);
  t.field("adFirstTime", &TreasureBox::adFirstTime);
  t.field("adRepeatTime", &TreasureBox::adRepeatTime);
  t.operation("RepeatBox", &TreasureBox::RepeatBox);
  t.operation("RepeatAd", &TreasureBox::RepeatAd);
  t.operation("ShowBoxHanler", &TreasureBox::ShowBoxHanler);
  t.staticField("Instance", &TreasureBox::Instance, nullptr);
}

}  // namespace jr
