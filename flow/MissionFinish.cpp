#include "flow/MissionFinish.h"

#include "flow/tik.h"
#include "mission/CheckpointGate.h"

namespace jr {

void MissionFinish::beforeFirstFrame() {
  if (!keeper)
    world().log().warning("MissionFinish on \"" + object().name() +
                          "\": no checkpoint keeper set; the mission can not be won");
}

void MissionFinish::onTriggerEnter(Collider other) {
  checkpoint* k = keeper.get();
  if (won_ || !k || !other) return;
  SceneObject vehicle = k->truck ? k->truck : world().find("Truck");
  if (!isPartOf(other.object(), vehicle) && !isPartOf(other.attachedBody().object(), vehicle))
    return;
  if (k->n < static_cast<int>(k->cp.size())) return;
  finish();
}

void MissionFinish::finish() {
  if (won_) return;
  won_ = true;
  if (winScreen) world().instantiate(winScreen);
  if (stopClock) world().clock().setTimeScale(0);
  if (!tik::Instance) {
    world().log().warning("MissionFinish: no game manager; the saved progress stays as it is");
    return;
  }
  // A level started without the menu has not read the saved progress yet; counting up from
  // the unread 0 would overwrite it with 1.
  if (tik::los == 0) tik::Instance->loadSaveData();
  // Replaying an earlier level opens nothing new.
  if (tik::los <= level) tik::Instance->incLos();
}

void MissionFinish::describe(ClassTable<MissionFinish>& t) {
  t.field("keeper", &MissionFinish::keeper);
  t.field("winScreen", &MissionFinish::winScreen);
  t.field("level", &MissionFinish::level);
  t.field("stopClock", &MissionFinish::stopClock);
  t.operation("finish", &MissionFinish::finish);
}

}  // namespace jr
