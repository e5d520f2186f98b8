/*
 * Runs the identity form as a round trip through the event queue. Confirm locks its button and
 * hands name and number to the identity gate; the answer comes back as one of five events, whose
 * handlers free the button and then show an error, open a notice panel or have the gate load the
 * scene. Answers arrive only after beforeFirstFrame has subscribed, and onDestroy must unsubscribe
 * because the handlers capture this panel's pointer.
 */
#include "sdk/VerifiedPanel.h"

#include "sdk/AntiaddictionComponent.h"
#include "sdk/AntiaddictionWire.h"
#include "sdk/EventComponent.h"
#include "sdk/GameEntry.h"
#include "sdk/VerifiedEventArgs.h"

namespace jr {
namespace {

constexpr const char* kDefaultError = "请输入正确的身份信息";
constexpr int kNumberLength = 18;

// Has to name each id subscribed in beforeFirstFrame: onDestroy walks this list, and an id left
// out would keep a handler pointing at a destroyed panel.
constexpr int kEvents[] = {VerifiedFailedEventArgs::EventId, VerifiedUnderageEventArgs::EventId,
                           VerifiedAdultEventArgs::EventId, VerifiedQuitGameArgs::EventId,
                           VerifiedTipsArgs::EventId};

}  // namespace

void VerifiedPanel::beforeFirstFrame() {
  if (TextError) TextError.object().setActive(false);
  if (BtnConfirm) BtnConfirm->onClick.push_back([this] { OnBtnConfirmClick(); });
  if (EventComponent* events = EventComponent::Instance) {
    events->SubscribeAs(VerifiedFailedEventArgs::EventId, this,
                        [this](SceneScript*, const GameEventArgs&) { onFailed(); });
    events->SubscribeAs(VerifiedUnderageEventArgs::EventId, this,
                        [this](SceneScript*, const GameEventArgs&) { onUnderage(); });
    events->SubscribeAs(VerifiedAdultEventArgs::EventId, this,
                        [this](SceneScript*, const GameEventArgs&) { onAdult(); });
    events->SubscribeAs(VerifiedQuitGameArgs::EventId, this,
                        [this](SceneScript*, const GameEventArgs& e) { onQuitGame(e); });
    events->SubscribeAs(VerifiedTipsArgs::EventId, this,
                        [this](SceneScript*, const GameEventArgs& e) { onTips(e); });
    subscribed_ = true;
  } else {
    world().log().warning("VerifiedPanel: no event component; the form gets no answers");
  }
  if (Text_Verified)
    Text_Verified->text =
        "尊敬的游戏用户：\r\n\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0您好，根据《国家新闻出版署关于防止"
        "未成年人"
        "沉迷网络游戏的通知》要求，游戏用户需要登记如下个人信息：";
}

void VerifiedPanel::onDestroy() {
  // Instance is null again once the event component has been destroyed, and its subscriptions go
  // with it, so there is nothing left to drop.
  if (!subscribed_ || !EventComponent::Instance) return;
  for (int id : kEvents) EventComponent::Instance->Unsubscribe(id, this);
}

void VerifiedPanel::OnBtnConfirmClick() {
  AntiaddictionComponent* gate = GameEntry::Antiaddiction;
  if (gate) gate->AddText("开始认证");
  // Locked before the checks so that one form is out at a time. The refusals below unlock it at
  // once through ShowErrorText; after a form is sent, the event that answers it does.
  if (BtnConfirm) BtnConfirm->interactable = false;
  std::string name, number;
  // In test mode the stored settings replace both fields, whatever was typed, and still have to
  // pass the checks below.
  if (gate && gate->m_TestMode) {
    name = world().settings().get(AntiaddictionComponent::kTestNameSetting);
    number = world().settings().get(AntiaddictionComponent::kTestNumberSetting);
  } else {
    if (IptFieldUserName) name = IptFieldUserName->text;
    if (IptFieldIdentityNum) number = IptFieldIdentityNum->text;
  }
  // The length is a lower bound only: 17 characters are refused here, while 18 or more go on to
  // the gate.
  if (name.empty() || number.empty() || characterCount(number) < kNumberLength) {
    ShowErrorText();
    return;
  }
  if (!gate) {
    world().log().warning("VerifiedPanel: no identity gate registered; the form is not sent");
    ShowErrorText();
    return;
  }
  gate->VerifiedIdentity(name, number);
}

void VerifiedPanel::OnBtnQuitClick() { world().app().quit(); }

void VerifiedPanel::OnBtnTipsCloseClick() {
  if (Panel_Tips) Panel_Tips.setActive(false);
  // On the tips path the scene waits for this click, whereas onUnderage and onAdult load it
  // straight away.
  if (GameEntry::Antiaddiction) GameEntry::Antiaddiction->LoadScene();
}

void VerifiedPanel::ShowErrorText(const std::string& tips) {
  if (TextError) {
    TextError.object().setActive(true);
    TextError->text = tips.empty() ? std::string(kDefaultError) : tips;
  }
  freeButton();
}

void VerifiedPanel::freeButton() {
  if (BtnConfirm) BtnConfirm->interactable = true;
}

void VerifiedPanel::onFailed() {
  freeButton();
  world().log().info("实名认证失败");
  ShowErrorText();
}

void VerifiedPanel::onUnderage() {
  freeButton();
  if (Panel_Verified) Panel_Verified.setActive(false);
  world().log().info("未成年");
  if (GameEntry::Antiaddiction) GameEntry::Antiaddiction->LoadScene();
}

void VerifiedPanel::onAdult() {
  freeButton();
  if (Panel_Verified) Panel_Verified.setActive(false);
  world().log().info("成年");
  if (GameEntry::Antiaddiction) GameEntry::Antiaddiction->LoadScene();
}

void VerifiedPanel::onQuitGame(const GameEventArgs& args) {
  freeButton();
  // The cast holds because this handler is subscribed under the id that VerifiedQuitGameArgs
  // returns. The record goes back to the pool after the handlers have run, so no reference to it
  // may be kept.
  const auto& quit = static_cast<const VerifiedQuitGameArgs&>(args);
  if (Panel_Curfew) Panel_Curfew.setActive(true);
  if (quit.IsOnlineTimeup) {
    if (TextCurfew)
      TextCurfew->text = "由于您的账号已被纳入防沉迷系统，当天在线时间已满。(" +
                         std::to_string(kQuitDelaySeconds) + "秒后自动退出)";
    // A repeated time-up event finds the quit already pending and doesn't schedule a second one.
    // The curfew branch only shows its text and sets no timer.
    if (!isCallPending("OnBtnQuitClick")) callLater("OnBtnQuitClick", kQuitDelaySeconds);
  } else if (TextCurfew) {
    TextCurfew->text =
        "由于您的账号已被纳入防沉迷系统，每日22：00至次日8：00，无法为您提供游戏服务。";
  }
  world().log().info("退出 游戏");
}

void VerifiedPanel::onTips(const GameEventArgs& args) {
  freeButton();
  const auto& tips = static_cast<const VerifiedTipsArgs&>(args);
  if (TextTipsContent)
    TextTipsContent->text =
        tips.IsHoliday
            ? "您是未成年人，按照有关规定，您法定节假日只能在线180分钟游戏。"
            : "您是未成年人，按照有关规定，您非法定节假日（含周六日）只能在线90分钟游戏。";
  if (TextTipsLeftTime)
    TextTipsLeftTime->text = "剩余时间：" + std::to_string(tips.LeftTime) + "分钟";
  // Shown last, once both texts are filled in, so the panel doesn't open with the texts of an
  // earlier event.
  if (Panel_Tips) Panel_Tips.setActive(true);
}

void VerifiedPanel::describe(ClassTable<VerifiedPanel>& t) {
  t.field(JR_MEMBER(IptFieldUserName));
  t.field(JR_MEMBER(IptFieldIdentityNum));
  t.field(JR_MEMBER(BtnConfirm));
  t.field(JR_MEMBER(TextError));
  t.field(JR_MEMBER(Text_Verified));
  t.field(JR_MEMBER(Panel_Verified));
  t.field(JR_MEMBER(Panel_Curfew));
  t.field(JR_MEMBER(TextCurfew));
  t.field(JR_MEMBER(Panel_Tips));
  t.field(JR_MEMBER(TextTipsLeftTime));
  t.field(JR_MEMBER(TextTipsContent));
  t.operation("OnBtnConfirmClick", &VerifiedPanel::OnBtnConfirmClick);
  t.operation("OnBtnQuitClick", &VerifiedPanel::OnBtnQuitClick);
  t.operation("OnBtnTipsCloseClick", &VerifiedPanel::OnBtnTipsCloseClick);
}

}  // namespace jr
