#include "sdk/SdkScripts.h"

#include "core/ScriptRegistry.h"
#include "sdk/AdComponent.h"
#include "sdk/GameEntry.h"
#include "sdk/NativeMsgReceiver.h"

namespace jr {

void registerSdkScripts(ScriptRegistry& registry) {
  registry.add<NativeMsgReceiver>("NativeMsgReceiver");
  registry.add<AdComponent>("AdComponent");
  registry.add<GameEntry>("GameEntry");
}

}  // namespace jr
