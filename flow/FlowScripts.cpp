/*
 * Enters the flow's scene scripts in the script registry, each class paired with a name string.
 * Each string repeats its class name letter for letter, uneven capitals included. A new flow
 * script needs its own line here to be registered with the others.
 */
#include "flow/FlowScripts.h"

#include "core/ScriptRegistry.h"
#include "flow/ButtonLabel.h"
#include "flow/LandingPad.h"
#include "flow/LevelLocks.h"
#include "flow/LoadingBar.h"
#include "flow/MenuControl.h"
#include "flow/MissionFinish.h"
#include "flow/UICONTROL.h"
#include "flow/preCloseWindow.h"
#include "flow/preclosefix.h"
#include "flow/tik.h"

namespace jr {

void registerFlowScripts(ScriptRegistry& registry) {
  registry.add<tik>("tik");
  registry.add<MenuControl>("MenuControl");
  registry.add<UICONTROL>("UICONTROL");
  registry.add<preCloseWindow>("preCloseWindow");
  registry.add<preclosefix>("preclosefix");
  registry.add<MissionFinish>("MissionFinish");
  registry.add<LevelLocks>("LevelLocks");
  registry.add<ButtonLabel>("ButtonLabel");
  registry.add<LoadingBar>("LoadingBar");
  registry.add<LandingPad>("LandingPad");
}

}  // namespace jr
