#include "flow/MissionFinish.h"

#include <algorithm>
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
  // The collider may sit on the vehicle itself or belong to a body that is part of it.
  if (!isPartOf(other.object(), vehicle) && !isPartOf(other.attachedBody().object(), vehicle))
    return;
  // With 5 checkpoints, n = 4 is turned away and n = 5 wins.
  if (k->n < static_cast<int>(k->cp.size())) return;
  finish();
}

void MissionFinish::finish() {
  if (won_) return;
  won_ = true;
  // The finish itself shows only near the end; the keeper has run from the start.
  const checkpoint* k = keeper.get();
  timeTaken_ = k ? k->elapsed() : world().clock().time() - startTime_;
  stars_ = starsFor(timeTaken_, threeStarTime, twoStarTime);
  if (level > 0) keepRecord(static_cast<int>(std::lround(timeTaken_ * 1000)));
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

void MissionFinish::keepRecord(int millis) {
  Preferences& prefs = world().preferences();
  const LevelRecord kept = readLevelRecord(prefs, level);
  newBest_ = !kept.won() || millis < kept.bestMillis;
  if (newBest_) prefs.setInt(bestTimeKey(level), millis);
  // A best time saved before stars were kept earns its stars now, by today's thresholds.
  int best = std::max(stars_, kept.stars);
  if (kept.won() && !prefs.hasKey(starsKey(level)))
    best = std::max(best, starsFor(kept.bestMillis / 1000.0, threeStarTime, twoStarTime));
  if (best > 0 && best != kept.stars) prefs.setInt(starsKey(level), best);
}

void MissionFinish::showTimes(SceneObject screen) {
  if (!screen) return;
  char line[64];
  if (UiText time = screen.findChild("Time").text()) {
    std::snprintf(line, sizeof line, "Time: %.1f s", timeTaken_);
    time->text = line;
  }
  if (SceneObject stars = screen.findChild("Stars")) {
    // A level without thresholds rates nothing: no row of empty stars.
    stars.setActive(stars_ > 0);
    if (UiText row = stars.text()) row->text = starText(stars_);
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
  t.field(JR_MEMBER(threeStarTime));
  t.field(JR_MEMBER(twoStarTime));
  t.operation("finish", &MissionFinish::finish);
}

}  // namespace jr
