#include "ads/EyeManager.h"

#include "ads/AdUtils.h"

namespace jr {

void EyeManager::RepeatEye() {
  world().log().info("RepeatEye");
  ShowEye();
}

void EyeManager::ShowEye() {
  world().log().info("ShowEye");
  if (eyePanel) eyePanel.setActive(true);
  AdUtils::ShowInterstitialAd(world());
}

void EyeManager::HideEye() {
  world().log().info("HideEye");
  if (eyePanel) eyePanel.setActive(false);
}

void EyeManager::onCreate() {
  // The newest object takes over, so onDestroy clears the pointer only if it still refers to the
  // object being destroyed.
  Instance = this;
  object().keepAcrossSceneLoads();
}

void EyeManager::beforeFirstFrame() {
  if (eyePanel) eyePanel.setActive(false);
  // Both times are read once here; changing the fields later does not alter the running timer.
  callRepeating("RepeatEye", firstTime, repeatTime);
}

void EyeManager::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void EyeManager::describe(ClassTable<EyeManager>& t) {
  t.field(JR_MEMBER(eyePanel));
  t.field(JR_MEMBER(firstTime));
  t.field(JR_MEMBER(repeatTime));
  t.operation("RepeatEye", &EyeManager::RepeatEye);
  t.operation("ShowEye", &EyeManager::ShowEye);
  t.operation("HideEye", &EyeManager::HideEye);
  t.staticField(JR_MEMBER(Instance), nullptr);
}

}  // namespace jr
