// On the road car in a run through traffic: hitting a car or a building costs time. The
// seconds go onto the mission's clock (the time the win screen shows and the stars judge), a
// countdown, where the level has one, loses as much, and a "+N s" note shows for a moment.
#pragma once

#include <string>
#include <vector>

#include "core/Core.h"
#include "mission/checkpoint.h"
#include "mission/warningtime.h"

namespace jr {

class CollisionPenalty : public SceneScript {
 public:
  ScriptHandle<checkpoint> keeper;                          // the mission clock; none: no cost
  ScriptHandle<warningtime> countdown;                      // a countdown that loses the seconds
  std::vector<std::string> tags = {"traffic", "building"};  // what costs time when hit
  float seconds = 5;                                        // s added per hit
  float minSpeed = 2;        // m/s of impact below which a touch is free
  float cooldown = 2;        // s after a hit in which hits are free
  UiText note;               // the "+N s" note; the keeper's child "PenaltyNote" when left out
  float noteSeconds = 1.5f;  // s the note stays

  /// Hits that cost time so far.
  int hits() const { return hits_; }

  void beforeFirstFrame();
  void onContact(const ContactReport& contact);
  void onFrame();

  static void describe(ClassTable<CollisionPenalty>& t);

 private:
  bool costs(SceneObject other) const;

  int hits_ = 0;
  double lastHit_ = -1e9;  // game time of the last hit that cost
  double noteUntil_ = -1;  // game time at which the note goes, -1 while none shows
};

}  // namespace jr
