// The world's side of a frame (loop/FrameLoop.h keeps the order): web answers, messages,
// physics steps and their contacts, sounds and animations, and the end of the frame.
#include <cmath>

#include "core/GuardedCall.h"
#include "engine/net/PolledWebClient.h"
#include "engine/world/EngineWorldImpl.h"

namespace jr {

void EngineWorld::Impl::completeWebAnswers() {
  if (polledWeb) polledWeb->completeFinished();
}

void EngineWorld::Impl::stepPhysics(float seconds) { physics.step(seconds); }

void EngineWorld::Impl::deliverPhysicsEvents() {
  auto& events = physics.events();
  for (size_t i = 0; i < events.size(); ++i) {
    ObjectRecord* r = liveRecord(events[i].receiver);
    if (!r || !r->activeInHierarchy || r->destroying) continue;
    // Contacts reach every created script of the object, enabled or not.
    for (size_t k = 0; k < r->scripts.size(); ++k) {
      ScriptSlot& slot = *r->scripts[k];
      if (!slot.created) continue;
      const ScriptClassInfo& info = slot.script->scriptClass();
      const PhysicsEvent& event = events[i];
      if (event.kind == PhysicsEvent::Kind::Contact) {
        if (auto fn = info.handler<Moment::Contact>())
          guardedCall(log, *slot.script, momentName(Moment::Contact),
                      [&] { fn(*slot.script, event.contact); });
      } else if (event.kind == PhysicsEvent::Kind::TriggerEnter) {
        if (auto fn = info.handler<Moment::TriggerEnter>())
          guardedCall(log, *slot.script, momentName(Moment::TriggerEnter),
                      [&] { fn(*slot.script, event.other); });
      }
    }
  }
  physics.clearEvents();
}

void EngineWorld::Impl::trackMedia(ObjectRecord& record) {
  // A slot of zero or more means the record is already listed. The test makes repeated calls
  // harmless; a second entry would advance its playheads twice per frame.
  if ((!record.sound && !record.animation) || record.mediaSlot >= 0) return;
  record.mediaSlot = static_cast<int>(mediaRecords.size());
  mediaRecords.push_back(&record);
}

void EngineWorld::Impl::advanceMedia(float dt) {
  // A clip that is not looped stops at its end, so scripts can ask whether it still plays.
  for (ObjectRecord* r : mediaRecords) {
    if (!r->activeInHierarchy) continue;
    if (SoundEmitterState* s = r->sound.get(); s && s->playing) {
      s->playhead += dt * s->pitch;
      const float length = s->clip.lengthSeconds;
      if (s->playhead >= length) {
        // fmod keeps the overshoot: a 2 second loop at 2.05 goes on from 0.05. A looping clip of
        // zero length stops instead, as fmod by zero gives no usable number.
        if (s->loop && length > 0)
          s->playhead = std::fmod(s->playhead, length);
        else
          s->playing = false;
      }
    }
    if (AnimationPlayerState* a = r->animation.get(); a && a->playing) {
      a->time += dt;
      if (a->time >= a->clipLength) {
        // The time is held exactly at the clip's end, unlike a sound's playhead, which may stop
        // beyond its length.
        a->time = a->clipLength;
        a->playing = false;
      }
    }
  }
}

void EngineWorld::Impl::endOfFrame() {
  runQueuedDestructions();
  scenes->endOfFrame();
}

bool EngineWorld::Impl::deliver(const ObjectMessage& message) {
  ObjectRecord* r = names.first(message.objectName);
  if (!r) {
    log.warning("ObjectMessage: no active object named \"" + message.objectName + "\" for " +
                message.operation);
    return false;
  }
  for (size_t k = 0; k < r->scripts.size(); ++k) {
    ScriptSlot& slot = *r->scripts[k];
    const OperationInfo* op = slot.script->scriptClass().operation(message.operation);
    if (!op) continue;
    guardedCall(log, *slot.script, message.operation,
                [&] { op->call(*slot.script, message.argument); });
    return true;
  }
  log.warning("ObjectMessage: no operation \"" + message.operation + "\" on \"" +
              message.objectName + "\"");
  return false;
}

}  // namespace jr
