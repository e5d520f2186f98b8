// The identity gate's form and messages on the verification canvas: name and number with
// their checks, the failure text, the curfew and time-up panel, and the minors' tips.
#pragma once

#include <string>

#include "core/Core.h"

namespace jr {

class GameEventArgs;

class VerifiedPanel : public SceneScript {
 public:
  UiTextField IptFieldUserName;     // the name as typed
  UiTextField IptFieldIdentityNum;  // the identity-card number as typed
  UiButton BtnConfirm;              // sends the form
  UiText TextError;                 // the form's error message
  UiText Text_Verified;             // the form's notice
  SceneObject Panel_Verified;       // the form
  SceneObject Panel_Curfew;         // time up or curfew
  UiText TextCurfew;                // the reason on Panel_Curfew
  SceneObject Panel_Tips;           // the minors' play-time tips
  UiText TextTipsLeftTime;          // minutes left today
  UiText TextTipsContent;           // the rule that applies today

  static constexpr int kQuitDelaySeconds = 5;  // after the time-up message

  void OnBtnConfirmClick();
  /// Quits the application.
  void OnBtnQuitClick();
  /// Closes the tips and lets the player in.
  void OnBtnTipsCloseClick();
  /// Shows the error text, "请输入正确的身份信息" when `tips` is empty, and frees the button.
  void ShowErrorText(const std::string& tips = {});

  void beforeFirstFrame();
  void onDestroy();

  static void describe(ClassTable<VerifiedPanel>& t);

 private:
  void onFailed();
  void onUnderage();
  void onAdult();
  void onQuitGame(const GameEventArgs& args);
  void onTips(const GameEventArgs& args);
  void freeButton();

  bool subscribed_ = false;
};

}  // namespace jr
