#include "ads/BoxUiManager.h"

#include "ads/AdUtils.h"
#include "sdk/AdComponent.h"

namespace jr {

void BoxUiManager::ShowBox() {
  if (AdComponent* ad = AdUtils::adComponent(world(), "BaoXiang")) ad->BaoXiang({});
}

void BoxUiManager::ShowBoxHanler(std::string args) {
  if (args != "1001") return;
  if (OpenboxForm)
    OpenboxForm.setActive(true);
  else
    world().log().warning("BoxUiManager: no OpenboxForm to open");
}

void BoxUiManager::onCreate() {
  // The first object keeps the role; later ones do not replace it, though they run timers of their
  // own.
  if (!instance) instance = this;
  object().keepAcrossSceneLoads();
}

void BoxUiManager::beforeFirstFrame() { callRepeating("ShowBox", kBoxDelay, kBoxPeriod); }

void BoxUiManager::onDestroy() {
  if (instance == this) instance = nullptr;
}

void BoxUiManager::describe(ClassTable<BoxUiManager>& t) {
  t.field(JR_MEMBER(OpenboxForm));
  t.operation("ShowBox", &BoxUiManager::ShowBox);
  t.operation("ShowBoxHanler", &BoxUiManager::ShowBoxHanler);
  t.staticField(JR_MEMBER(instance), nullptr);
}

}  // namespace jr
