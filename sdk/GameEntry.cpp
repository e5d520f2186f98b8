#include "sdk/GameEntry.h"

#include "sdk/AdComponent.h"

namespace jr {

void GameEntry::onCreate() {
  object().keepAcrossSceneLoads();
  Ad = object().script<AdComponent>();
  if (!Ad)
    world().log().warning("GameEntry: object \"" + object().name() + "\" has no AdComponent");
}

void GameEntry::onDestroy() {
  if (Ad && Ad->object() == object()) Ad = nullptr;
}

void GameEntry::describe(ClassTable<GameEntry>& t) { t.staticField("Ad", &GameEntry::Ad, nullptr); }

}  // namespace jr
