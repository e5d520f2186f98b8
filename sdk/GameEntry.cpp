/*
 * Publishes two components of its own object through the statics, overwriting earlier values.
 * Destruction clears a static only while it still points into this object, so what another entry
 * object has registered since stays in place.
 */
#include "sdk/GameEntry.h"

#include "sdk/AdComponent.h"
#include "sdk/AntiaddictionComponent.h"

namespace jr {

void GameEntry::onCreate() {
  object().keepAcrossSceneLoads();
  Ad = object().script<AdComponent>();
  Antiaddiction = object().script<AntiaddictionComponent>();
  if (!Ad)
    world().log().warning("GameEntry: object \"" + object().name() + "\" has no AdComponent");
}

void GameEntry::onDestroy() {
  if (Ad && Ad->object() == object()) Ad = nullptr;
  if (Antiaddiction && Antiaddiction->object() == object()) Antiaddiction = nullptr;
}

void GameEntry::describe(ClassTable<GameEntry>& t) {
  t.staticField(JR_MEMBER(Ad), nullptr);
  t.staticField(JR_MEMBER(Antiaddiction), nullptr);
}

}  // namespace jr
