/*
 * Enters the SDK's script classes in the registry, each under a text name. Scene data refers to
 * script classes by text, so these strings must stay stable even if a C++ class is renamed.
 */
#include "sdk/SdkScripts.h"

#include "core/ScriptRegistry.h"
#include "sdk/AdComponent.h"
#include "sdk/AntiaddictionComponent.h"
#include "sdk/EventComponent.h"
#include "sdk/GameEntry.h"
#include "sdk/NativeMsgReceiver.h"
#include "sdk/VerifiedPanel.h"

namespace jr {

void registerSdkScripts(ScriptRegistry& registry) {
  registry.add<NativeMsgReceiver>("NativeMsgReceiver");
  registry.add<AdComponent>("AdComponent");
  registry.add<GameEntry>("GameEntry");
  registry.add<EventComponent>("EventComponent");
  registry.add<AntiaddictionComponent>("AntiaddictionComponent");
  registry.add<VerifiedPanel>("VerifiedPanel");
}

}  // namespace jr
