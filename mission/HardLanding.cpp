/*
 * Watches an aircraft's sink speed each physics step and ends the run when a fast fall stops
 * short. Recent sink speeds go into a ring; when the sink drops below kStillSink, the largest of
 * the last quarter second counts as the impact. A jump in position or a hidden play view clears
 * that history.
 */
#include "mission/HardLanding.h"

#include <algorithm>
#include <cmath>

#include "mission/FailScreenSpawner.h"

namespace jr {

void HardLanding::beforeFirstFrame() {
  startedAt_ = world().clock().time();
  previousPosition_ = pose().position();
}

void HardLanding::forget() {
  // next_ can stay where it is, since filled_ limits how far back a stop reads.
  filled_ = 0;
  previousSink_ = 0;
}

void HardLanding::onPhysicsStep() {
  PhysicsBody body = object().body();
  if (!body) return;
  const float step = world().clock().physicsStep();
  const Vec3 position = pose().position();
  const Vec3 velocity = body.velocity();
  // A put-back (a checkpoint, the crash respawn) moves the vehicle further than it flies and
  // stops it: no landing. Under a fail screen nothing counts either.
  const float flown = std::max(velocity.length(), 2 * previousSink_) * step + 0.5f;
  const bool jumped = distance(position, previousPosition_) > flown;
  previousPosition_ = position;
  if (jumped || (Game && !Game.activeSelf())) {
    forget();
    return;
  }
  const float sink = -velocity.y;
  const int ring = static_cast<int>(sinks_.size());
  // A 0.02 s step gives 0.25 / 0.02 = 12.5, so 13 steps; very short steps are held to the ring's
  // 32.
  const int window = std::clamp(static_cast<int>(std::ceil(kWindowSeconds / step)), 1, ring);
  const bool stopped = sink < kStillSink && previousSink_ >= kStillSink;
  previousSink_ = sink;
  if (stopped && filled_ > 0) {
    float impact = 0;
    for (int i = 0; i < std::min(filled_, window); ++i)
      impact = std::max(impact, sinks_[(next_ - 1 - i + ring) % ring]);
    lastSink_ = impact;
    if (btoom && impact > maxSinkSpeed && world().clock().time() - startedAt_ >= graceSeconds) {
      FailScreenSpawner::endRun(Game, btoom, reason);
      forget();
      return;
    }
  }
  // Stored after the check, so the impact comes from earlier steps only.
  sinks_[next_] = sink;
  next_ = (next_ + 1) % ring;
  filled_ = std::min(filled_ + 1, ring);
}

void HardLanding::describe(ClassTable<HardLanding>& t) {
  t.field(JR_MEMBER(maxSinkSpeed));
  t.field(JR_MEMBER(graceSeconds));
  t.field(JR_MEMBER(reason));
  t.field(JR_MEMBER(Game));
  t.field(JR_MEMBER(btoom));
}

}  // namespace jr
