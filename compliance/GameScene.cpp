#include "compliance/GameScene.h"

#include "sdk/AntiaddictionComponent.h"
#include "sdk/GameEntry.h"

namespace jr {

void GameScene::beforeFirstFrame() {
  AntiaddictionComponent* gate = GameEntry::Antiaddiction;
  if (!gate) return;  // a scene started on its own, without the start scene's SDK object
  if (gate->Panel_Loading) gate->Panel_Loading.setActive(false);
  gate->CanvasLogEnable(false);
}

void GameScene::describe(ClassTable<GameScene>&) {}

}  // namespace jr
