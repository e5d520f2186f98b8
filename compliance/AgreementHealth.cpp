#include "compliance/AgreementHealth.h"

#include "compliance/ComplianceTexts.h"
#include "sdk/AntiaddictionComponent.h"
#include "sdk/GameEntry.h"

namespace jr {
namespace {

bool gateHoldsPlayer() {
  return GameEntry::Antiaddiction && GameEntry::Antiaddiction->HoldsPlayer();
}

}  // namespace

void AgreementHealth::onCreate() {
  // This screen is the one that loads build index 1; the identity gate only lets it go ahead.
  AntiaddictionComponent::StartScreenLoads = true;
}

void AgreementHealth::onDestroy() { AntiaddictionComponent::StartScreenLoads = false; }

void AgreementHealth::beforeFirstFrame() {
  if (c_privacyText) c_privacyText->text = privacyPolicyText();
  if (c_companyText) c_companyText->text = rightsHolderLine();
  if (c_codeText) c_codeText->text = registrationNumberLine();
  if (m_agreeGo) m_agreeGo.setActive(false);
  if (m_healthGo) m_healthGo.setActive(false);
  if (world().preferences().getInt(key_agre, 0) == 1) {
    healthStarted_ = true;
    startRoutine(ShowHealthUI());
  } else {
    if (m_agreeGo) m_agreeGo.setActive(true);
    // Personal data is asked for only once the privacy policy is agreed to: the identity
    // gate's canvas (made before this, when the SDK object comes first) waits until then.
    if ((identityCanvas_ = world().find("CanvasVerified"))) identityCanvas_.setActive(false);
  }
}

void AgreementHealth::Onclick_Agree() {
  world().preferences().setInt(key_agre, 1);
  if (m_agreeGo) m_agreeGo.setActive(false);
  if (identityCanvas_) identityCanvas_.setActive(true);
  // A second tap in the same frame must not start a second load.
  if (healthStarted_) return;
  healthStarted_ = true;
  startRoutine(ShowHealthUI());
}

void AgreementHealth::Onclick_Decline() {}

TimedRoutine AgreementHealth::ShowHealthUI() {
  if (m_healthGo) m_healthGo.setActive(true);
  std::shared_ptr<SceneLoadOperation> load = world().scenes().loadSceneInBackground(1);
  if (load) load->allowActivation(false);
  co_await waitSeconds(kHealthSeconds);
  if (m_healthGo) m_healthGo.setActive(false);
  if (gateHoldsPlayer()) co_await waitUntil([] { return !gateHoldsPlayer(); });
  if (load) load->allowActivation(true);
}

void AgreementHealth::describe(ClassTable<AgreementHealth>& t) {
  t.field(JR_MEMBER(m_agreeGo));
  t.field(JR_MEMBER(m_healthGo));
  t.field(JR_MEMBER(c_privacyText));
  t.field(JR_MEMBER(c_companyText));
  t.field(JR_MEMBER(c_codeText));
  t.operation("Onclick_Agree", &AgreementHealth::Onclick_Agree);
  t.operation("Onclick_Decline", &AgreementHealth::Onclick_Decline);
}

}  // namespace jr
