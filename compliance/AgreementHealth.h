// The start screen: the agreement panel on first start (remembered under "1001"), then the
// health advice for 3 seconds while the scene at build index 1 loads held back.
#pragma once

#include <string_view>

#include "core/Core.h"

namespace jr {

class AgreementHealth : public SceneScript {
 public:
  SceneObject m_agreeGo;   // the agreement panel with its agree and decline buttons
  SceneObject m_healthGo;  // the health advice panel
  UiText c_privacyText;    // the privacy policy
  UiText c_companyText;    // the rights-holder line
  UiText c_codeText;       // the registration-number line
  static constexpr std::string_view key_agre = "1001";  // preference: 1 once agreed

  static constexpr double kHealthSeconds = 3;

  void Onclick_Agree();
  /// Declining changes nothing: the agreement panel stays up.
  void Onclick_Decline();
  /// Shows the health panel, loads build index 1 held back, waits 3 seconds, hides the panel
  /// and lets the new scene take over once the identity gate holds the player no longer.
  TimedRoutine ShowHealthUI();

  void onCreate();
  void beforeFirstFrame();
  void onDestroy();

  static void describe(ClassTable<AgreementHealth>& t);

 private:
  bool healthStarted_ = false;
  SceneObject identityCanvas_;  // the identity gate's canvas, hidden until the agreement
};

}  // namespace jr
