/*
 * Turns contacts into lost time. A contact must pass the tag, speed and cooldown tests before it
 * charges the keeper's clock, an optional countdown and the note. Contacts set the note's end time
 * and the frame step hides it, both reading game time.
 */
#include "mission/CollisionPenalty.h"

#include <algorithm>
#include <cstdio>

namespace jr {

void CollisionPenalty::beforeFirstFrame() {
  if (!note && keeper) note = keeper.object().findChild("PenaltyNote").text();
  if (note) note.object().setActive(false);
}

bool CollisionPenalty::costs(SceneObject other) const {
  return other && std::find(tags.begin(), tags.end(), other.tag()) != tags.end();
}

void CollisionPenalty::onContact(const ContactReport& contact) {
  checkpoint* clock = keeper.get();
  if (!clock || !costs(SceneObject(contact.otherObject))) return;
  if (contact.relativeVelocity.length() < minSpeed) return;
  const double now = world().clock().time();
  // A contact refused here leaves lastHit_ alone, so steady scraping cannot stretch the free time:
  // with cooldown 2, a hit at 10 s lets the next one count from 12 s.
  if (now - lastHit_ < cooldown) return;
  lastHit_ = now;
  ++hits_;
  clock->addPenalty(seconds);
  // The countdown counts in its own units: `speedtime` of them per second of game time.
  if (warningtime* left = countdown.get()) left->ti -= seconds * left->speedtime;
  if (!note) return;
  char line[32];
  std::snprintf(line, sizeof line, "+%g s", seconds);
  note->text = line;
  note.object().setActive(true);
  noteUntil_ = now + noteSeconds;
}

void CollisionPenalty::onFrame() {
  if (noteUntil_ < 0 || world().clock().time() < noteUntil_) return;
  noteUntil_ = -1;
  if (note) note.object().setActive(false);
}

void CollisionPenalty::describe(ClassTable<CollisionPenalty>& t) {
  t.field(JR_MEMBER(keeper));
  t.field(JR_MEMBER(countdown));
  t.field(JR_MEMBER(tags));
  t.field(JR_MEMBER(seconds));
  t.field(JR_MEMBER(minSpeed));
  t.field(JR_MEMBER(cooldown));
  t.field(JR_MEMBER(note));
  t.field(JR_MEMBER(noteSeconds));
}

}  // namespace jr
