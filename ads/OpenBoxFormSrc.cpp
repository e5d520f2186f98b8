#include "ads/OpenBoxFormSrc.h"

#include <charconv>

#include "ads/AdUtils.h"
#include "sdk/AdComponent.h"
#include "sdk/GameEntry.h"
#include "sdk/NativeMsgReceiver.h"

namespace jr {

namespace {

/// The shortest text that reads back as the same float.
std::string shortest(float v) {
  char text[32];
  // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
  auto result = std::to_chars(text, text + sizeof text, v);
  return std::string(text, result.ptr);
}

void scaleToward(SceneObject object, float target) {
  if (!object) return;
  Pose pose = object.pose();
  // One call goes a fifth of the way and no further: from 1.0 toward 1.3 the scale becomes 1.06.
  pose.setLocalScale(Lerp(pose.localScale(), Vec3{target, target, target}, 0.2f));
}

}  // namespace

void OpenBoxFormSrc::resetBar() {
  if (!bar2) return;
  bar2->filled = true;
  bar2->fillMethod = FillMethod::Horizontal;
  bar2->fillOrigin = 0;  // from the left
  bar2->fillAmount = 0;
}

void OpenBoxFormSrc::onCreate() { resetBar(); }

void OpenBoxFormSrc::onEnabled() {
  resetBar();
  // With a threshold of 0.6 and a step of 0.25, three presses without drain reach it: 0.25, 0.5,
  // 0.75.
  AdCanShowFill = world().random().range(0.3f, 0.7f);
  randomFill = world().random().range(0.05f, 0.5f);
  world().log().info("<color=#FF6347>" + shortest(AdCanShowFill) + "</color>");
  world().log().info("<color=#FFC0CB>" + shortest(randomFill) + "</color>");
}

void OpenBoxFormSrc::beforeFirstFrame() {
  NativeMsgReceiver* receiver = GameEntry::Ad ? GameEntry::Ad->NativeMsgReceiver() : nullptr;
  if (!receiver) {
    world().log().warning(std::string("OpenBoxFormSrc: no NativeMsgReceiver to register \"") +
                          key_SetPlay + "\" with");
    return;
  }
  // The reward of the form grants nothing in the game; a second form's registration is refused.
  receiver->AddEvent(key_SetPlay, [](const std::string&) {});
}

void OpenBoxFormSrc::OnClickOpenBox() {
  scaleToward(btnOpen, 1.3f);
  scaleToward(boxImg, 1.5f);
  isUp = false;
  if (!bar2) {
    world().log().warning("OpenBoxFormSrc: no bar2 to fill");
    return;
  }
  bar2->fillAmount += randomFill;
  world().log().info("<color=#FFC0CB>" + shortest(bar2->fillAmount) + "</color>");
  // The clamp comes after the log line, so the logged fill can exceed 1. The threshold is drawn
  // between 0.3 and 0.7, so a clamped bar can still reach it.
  bar2->fillAmount = Clamp01(bar2->fillAmount);
  if (bar2->fillAmount < AdCanShowFill) return;
  world().log().info("弹出激励");
  if (AdComponent* ad = AdUtils::adComponent(world(), "ShowRewardedVideoAd"))
    ad->ShowRewardedVideoAd({key_SetPlay});
  // The form closes even when no ad component was found; the next enable starts a new round.
  object().setActive(false);
}

void OpenBoxFormSrc::OnUpOpenBox() {
  scaleToward(btnOpen, 1.0f);
  scaleToward(boxImg, 1.0f);
  isUp = true;
}

void OpenBoxFormSrc::onFrame() {
  if (!isUp || !bar2) return;
  // At a frame time of 0.02 s the bar loses 0.003 per frame, and it stops at zero.
  float fill = bar2->fillAmount - kDrainPerSecond * world().clock().frameTime();
  bar2->fillAmount = fill < 0 ? 0 : fill;
}

void OpenBoxFormSrc::describe(ClassTable<OpenBoxFormSrc>& t) {
  t.field(JR_MEMBER(btnOpen));
  t.field(JR_MEMBER(bar2));
  t.field(JR_MEMBER(boxImg));
  t.field(JR_MEMBER(isUp));
  t.field(JR_MEMBER(randomFill));
  t.field(JR_MEMBER(AdCanShowFill));
  t.operation("OnClickOpenBox", &OpenBoxFormSrc::OnClickOpenBox);
  t.operation("OnUpOpenBox", &OpenBoxFormSrc::OnUpOpenBox);
  t.operation("ShowClose", &OpenBoxFormSrc::ShowClose);
  t.operation("SetPlay", &OpenBoxFormSrc::SetPlay);
}

}  // namespace jr
