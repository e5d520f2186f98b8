/*
 * Adds the ad script classes to a script registry, each under a text name equal to its class name.
 */
#include "ads/AdsScripts.h"

#include "ads/APKManager.h"
#include "ads/AdEventManager.h"
#include "ads/AutoAdSettings.h"
#include "ads/BoxUiManager.h"
#include "ads/EyeManager.h"
#include "ads/OpenBoxFormSrc.h"
#include "ads/ShowAD.h"
#include "ads/ShowAd1.h"
#include "ads/TreasureBox.h"
#include "ads/TreasureBoxManager.h"
#include "core/ScriptRegistry.h"

namespace jr {

void registerAdScripts(ScriptRegistry& registry) {
  // The compiler does not check these texts against the types, so renaming a class leaves its
  // registered name unchanged until the text is edited too.
  registry.add<AutoAdSettings>("AutoAdSettings");
  registry.add<APKManager>("APKManager");
  registry.add<AdEventManager>("AdEventManager");
  registry.add<EyeManager>("EyeManager");
  registry.add<BoxUiManager>("BoxUiManager");
  registry.add<OpenBoxFormSrc>("OpenBoxFormSrc");
  registry.add<TreasureBox>("TreasureBox");
  registry.add<TreasureBoxManager>("TreasureBoxManager");
  registry.add<ShowAD>("ShowAD");
  registry.add<ShowAd1>("ShowAd1");
}

}  // namespace jr
