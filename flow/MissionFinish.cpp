#include "flow/MissionFinish.h"

#include <cmath>
#include <cstdio>

#include "flow/tik.h"
#include "mission/CheckpointGate.h"

namespace jr {

void MissionFinish::beforeFirstFrame() {
  startTime_ = world().clock().time();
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
  // The finish itself shows only near the end; the keeper has run from the start.
  const checkpoint* k = keeper.get();
  timeTaken_ = world().clock().time() - (k ? k->startedAt() : startTime_);
  const int millis = static_cast<int>(std::lround(timeTaken_ * 1000));
  if (level > 0) {
    Preferences& prefs = world().preferences();
    const std::string key = bestTimeKey(level);
    newBest_ = !prefs.hasKey(key) || millis < prefs.getInt(key);
    if (newBest_) prefs.setInt(key, millis);
  }
  if (winScreen) showTimes(world().instantiate(winScreen));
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

void MissionFinish::showTimes(SceneObject screen) {
  if (!screen) return;
  char line[64];
  if (UiText time = screen.findChild("Time").text()) {
    std::snprintf(line, sizeof line, "Time: %.1f s", timeTaken_);
    time->text = line;
  }
  UiText best = screen.findChild("Best").text();
  if (!best) return;
  if (newBest_ || level <= 0) {
    best->text = newBest_ ? "New best!" : "";
    return;
  }
  std::snprintf(line, sizeof line, "Best: %.1f s",
                world().preferences().getInt(bestTimeKey(level)) / 1000.0);
  best->text = line;
}

void MissionFinish::describe(ClassTable<MissionFinish>& t) {
  t.field(JR_MEMBER(keeper));
  t.field(JR_MEMBER(winScreen));
  t.field(JR_MEMBER(level));
  t.field(JR_MEMBER(stopClock));
  t.operation("finish", &MissionFinish::finish);
}

}  // namespace jr
