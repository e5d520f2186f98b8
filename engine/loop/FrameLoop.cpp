// One frame of EngineWorld, in the order scripts rely on: web completions and messages,
// new scripts' beforeFirstFrame, physics steps (scripts, physics, contacts), onFrame, routines
// and repeating calls, afterFrame, beforeDraw, the GUI pass, and the end of the frame.
#include <algorithm>
#include <cmath>

#include "core/GuardedCall.h"
#include "engine/net/PolledWebClient.h"
#include "engine/world/EngineWorldImpl.h"
#include "engine/world/ScriptHost.h"

namespace jr {

void EngineWorld::Impl::runFrame(float unscaledFrameTime) {
  if (unscaledFrameTime < 0) unscaledFrameTime = options.frameTime;
  inFrame = true;
  ++frameSerial;
  stepClock.beginFrame();
  if (polledWeb) polledWeb->completeFinished();
  if (!delayedMessages.empty()) {
    const double now = clock.unscaledTime();
    for (auto& delayed : delayedMessages)
      if (delayed.dueAt <= now + 1e-9) queuedMessages.push_back(std::move(delayed.message));
    std::erase_if(delayedMessages,
                  [now](const DelayedMessage& d) { return d.dueAt <= now + 1e-9; });
  }
  if (!queuedMessages.empty()) {
    std::vector<ObjectMessage> messages;
    messages.swap(queuedMessages);
    for (const auto& message : messages) deliver(message);
  }
  // beforeFirstFrame runs before the step count is planned, so a script that sets the physics
  // step length there gets it from its first frame on.
  admitJoiningScripts();
  stepClock.lap(FrameStep::Scripts);  // web answers, messages and joining scripts
  FramePlan plan = clock.beginFrame(unscaledFrameTime);
  runPhysicsSteps(plan.physicsSteps);
  dispatch(Moment::Frame);
  stepClock.lap(FrameStep::Scripts);
  routines.resumeDue(clock, frameSerial);
  calls.runDue(clock.time());
  stepClock.lap(FrameStep::Routines);
  dispatch(Moment::AfterFrame);
  dispatch(Moment::BeforeDraw);
  stepClock.lap(FrameStep::Scripts);
  runGuiPass();
  stepClock.lap(FrameStep::Gui);
  advanceMedia(clock.frameTime());
  endOfFrame();
  input.endFrame();
  clock.endFrame();
  inFrame = false;
  stepClock.endFrame();
}

void EngineWorld::Impl::runPhysicsSteps(int steps) {
  for (int s = 0; s < steps; ++s) {
    clock.setInPhysicsStep(true);
    dispatch(Moment::PhysicsStep);
    stepClock.lap(FrameStep::Scripts);
    physics.step(clock.physicsStep());
    stepClock.lap(FrameStep::Physics);
    deliverPhysicsEvents();
    clock.setInPhysicsStep(false);
  }
}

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

void EngineWorld::Impl::runGuiPass() {
  gui.beginPass();
  dispatch(Moment::Gui);
  gui.endPass();
}

void EngineWorld::Impl::trackMedia(ObjectRecord& record) {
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
        if (s->loop && length > 0)
          s->playhead = std::fmod(s->playhead, length);
        else
          s->playing = false;
      }
    }
    if (AnimationPlayerState* a = r->animation.get(); a && a->playing) {
      a->time += dt;
      if (a->time >= a->clipLength) {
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
