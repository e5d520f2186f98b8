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
  t.field(JR_MEMBER(boxEnabled));
  t.field(JR_MEMBER(boxFirstTime));
  t.field(JR_MEMBER(boxRepeatTime));
  t.field(JR_MEMBER(boxPanel));
  t.field(JR_MEMBER(adEnabled));
  t.field(JR_MEMBER(adFirstTime));
  t.field(JR_MEMBER(adRepeatTime));
  t.operation("RepeatBox", &TreasureBox::RepeatBox);
  t.operation("RepeatAd", &TreasureBox::RepeatAd);
  t.operation("ShowBoxHanler", &TreasureBox::ShowBoxHanler);
  t.staticField(JR_MEMBER(Instance), nullptr);
}

}  // namespace jr
