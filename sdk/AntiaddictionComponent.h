// The publisher SDK's identity gate: a splash and a loading text at start, the stored
// verification state, the identity check and the store request, and for minors the play-time
// polling every 20 seconds with the daily limit and the curfew.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/Core.h"
#include "sdk/VerifiedState.h"

namespace jr {

class GameEventArgs;

class AntiaddictionComponent : public SceneScript {
 public:
  std::string m_IdentityNum;        // the identity-card number of the play-time queries
  bool isFirstGet = false;          // the first play-time answer has been handled
  std::int32_t canPlayTime = 0;     // minutes allowed today: 90, or 180 on a holiday
  std::int32_t verifiededNum = 0;   // the stored verification state read at start
  UiText text;                      // the on-screen log; its object shows in test mode only
  bool m_TestMode = false;          // shorter splash, visible log, the test identity
  bool m_ClearDataRuntime = false;  // erase the stored verification at every start
  bool m_Enable = true;             // the gate is active
  SceneObject Panel_Loading;        // the loading panel
  UiText m_TextLoading;             // the animated loading text
  static constexpr std::string_view m_LoadingString = "加载中......";
  std::int32_t m_LoadingStrIndex = 3;  // characters of the loading text shown
  float SplashTime = 6;                // seconds before the splash hides
  SceneObject CanvasSplash;            // the splash screen

  /// A start screen in the loaded scene loads build index 1 itself: the gate then only lets
  /// it go ahead (see LoadScene and HoldsPlayer).
  static bool StartScreenLoads;
  /// The date the age test uses as today, as YYYYMMDD; 0 for the calendar's today (UTC+8).
  static int TodayOverride;

  /// The game id in the publisher's system; the suffix of the preference keys.
  static constexpr std::string_view kGameId = "5";
  static constexpr std::string_view kKeyVerified = "IsVerified5";
  static constexpr std::string_view kKeyIdentityNum = "IdentityNum5";
  static constexpr std::string_view kKeyUserName = "UserName5";

  /// Settings: the two hosts (https:// and host, no path), the identity service's access code
  /// and the scheme word before it, the test identity of test mode.
  static constexpr std::string_view kIdentityHostSetting = "identity.host";
  static constexpr std::string_view kIdentitySchemeSetting = "identity.authScheme";
  static constexpr std::string_view kIdentityCodeSetting = "identity.accessCode";
  static constexpr std::string_view kPublisherHostSetting = "antiaddiction.host";
  static constexpr std::string_view kTestNameSetting = "identity.testName";
  static constexpr std::string_view kTestNumberSetting = "identity.testNumber";

  /// Stops the component's routines and starts the identity check of this name and number.
  void VerifiedIdentity(const std::string& userName, const std::string& identityNum);
  /// Lets the player into the scene at build index 1: once per gate, never twice.
  void LoadScene();
  void DeleteKey();
  void CheckVerifiedState();
  void StartVerifide(bool showVerifiedPanel);
  void StartUpdateOnlineTime();
  void UpdateOnlineTime();
  void ShowLoadingPanel(bool show);
  void CanvasLogEnable(bool enable);
  void HideSplash();
  void UpdateText();
  void AddText(const std::string& value);

  bool Enable() const { return m_Enable; }
  void setEnable(bool on) { m_Enable = on; }
  bool TestMode() const { return m_TestMode; }
  void setTestMode(bool on) { m_TestMode = on; }
  bool ClearDataRuntime() const { return m_ClearDataRuntime; }
  void setClearDataRuntime(bool on) { m_ClearDataRuntime = on; }

  /// True while the gate keeps the player at the start: its form waits for an identity, or a
  /// minor waits for the first play-time answer and the tips.
  bool HoldsPlayer() const;
  /// LoadScene has let the player through.
  bool LetThrough() const { return letThrough_; }

  void onCreate();
  void beforeFirstFrame();
  void onDestroy();

  static void describe(ClassTable<AntiaddictionComponent>& t);

 private:
  TimedRoutine identityRoutine(std::string userName, std::string identityNum);
  TimedRoutine onlineTimeRoutine();
  template <class T>
  void fire(std::unique_ptr<T> args);
  std::string host(std::string_view setting, std::string_view fallback) const;
  std::chrono::year_month_day today() const;

  bool started_ = false;
  bool letThrough_ = false;
};

}  // namespace jr
