#include "compliance/ComplianceScripts.h"

#include "compliance/AD30.h"
#include "compliance/AgreementHealth.h"
#include "compliance/Buton3.h"
#include "compliance/GameScene.h"
#include "compliance/PrivacyContent.h"
#include "compliance/UIManager.h"
#include "core/ScriptRegistry.h"

namespace jr {

void registerComplianceScripts(ScriptRegistry& registry) {
  registry.add<AgreementHealth>("AgreementHealth");
  registry.add<PrivacyContent>("PrivacyContent");
  registry.add<UIManager>("UIManager");
  registry.add<Buton3>("Buton3");
  registry.add<AD30>("AD30");
  registry.add<GameScene>("GameScene");
}

}  // namespace jr
