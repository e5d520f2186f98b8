/*
 * Repaints the level buttons from saved state whenever the screen is enabled. refresh has the game
 * manager reload the progress counter, then walks the screen's direct children and lets showRecord
 * fill in stars and best time from the preferences. Nothing here watches for changes, so progress
 * made while the screen is up needs another refresh.
 */
#include "flow/LevelLocks.h"

#include <cstdio>

#include "flow/LevelRecord.h"

#include "flow/MenuControl.h"
#include "flow/tik.h"

namespace jr {

void LevelLocks::onEnabled() { refresh(); }

void LevelLocks::refresh() {
  // The stored counter is the truth: a win in a level raised it after the menu last read it.
  if (tik::Instance) tik::Instance->loadSaveData();
  // With no manager this is whatever the static last held; even at 0, isOpen still opens level 1.
  const int progress = tik::los;
  SceneObject screen = object();
  for (int i = 0; i < screen.childCount(); ++i) {
    SceneObject button = screen.child(i);
    MenuControl* control = button.script<MenuControl>();
    if (!control) continue;
    const int level = MenuControl::levelOf(control->screenName);
    // Buttons with other command words, such as "menu", keep their look and stay usable.
    if (level == 0) continue;
    const bool open = isOpen(level, progress);
    // Progress 3 leaves level 3 open and locks level 4.
    control->setEnabled(open);
    if (UiImage image = button.image()) image->color = open ? openColor : lockedColor;
    if (UiText text = button.text()) text->color = open ? openTextColor : lockedTextColor;
    if (SceneObject lock = button.findChild(lockLabel)) lock.setActive(!open);
    showRecord(button, level, open);
  }
}

void LevelLocks::showRecord(SceneObject button, int level, bool open) {
  const LevelRecord record = readLevelRecord(world().preferences(), level);
  // A locked level shows nothing of an earlier game (progress cleared, times kept).
  const bool shown = open && record.won();
  if (SceneObject stars = button.findChild(starsLabel)) {
    // A win kept without stars hides the row instead of showing three empty ones.
    stars.setActive(shown && record.stars > 0);
    if (UiText row = stars.text()) row->text = starText(record.stars);
  }
  if (SceneObject best = button.findChild(bestLabel)) {
    best.setActive(shown);
    if (UiText line = best.text(); line && shown) {
      char text[32];
      // Dividing by 1000.0 keeps the fraction: 83460 ms reads "Best 83.5 s".
      std::snprintf(text, sizeof text, "Best %.1f s", record.bestMillis / 1000.0);
      line->text = text;
    }
  }
}

void LevelLocks::describe(ClassTable<LevelLocks>& t) {
  t.field(JR_MEMBER(openColor));
  t.field(JR_MEMBER(lockedColor));
  t.field(JR_MEMBER(openTextColor));
  t.field(JR_MEMBER(lockedTextColor));
  t.field(JR_MEMBER(lockLabel));
  t.field(JR_MEMBER(starsLabel));
  t.field(JR_MEMBER(bestLabel));
  t.operation("refresh", &LevelLocks::refresh);
}

}  // namespace jr
