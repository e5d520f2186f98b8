// WorldObjectHost: each call forwards to the world's inside.
#include "engine/world/WorldObjectHost.h"

#include <algorithm>

#include "engine/physics/PhysicsComponents.h"
#include "engine/world/EngineWorldImpl.h"

namespace jr {

World& WorldObjectHost::world() { return world_.self; }
PhysicsWorld& WorldObjectHost::physics() { return world_.physics; }

void WorldObjectHost::rename(ObjectRecord& record, std::string_view name) {
  world_.rename(record, name);
}
void WorldObjectHost::retag(ObjectRecord& record, std::string_view tag) {
  world_.retag(record, tag);
}
void WorldObjectHost::setActive(ObjectRecord& record, bool active) {
  world_.setActive(record, active);
}
void WorldObjectHost::setParent(ObjectRecord& record, ObjectRecord* parent, bool keepWorldPose) {
  world_.setParent(record, parent, keepWorldPose);
}
void WorldObjectHost::setSiblingPlace(ObjectRecord& record, int place) {
  world_.setSiblingPlace(record, place);
}
// Collects the roots afresh on each call and searches them in turn, so the cost grows with their
// number. The third root gives 2; a record that is not among the roots, such as a child, gives -1.
int WorldObjectHost::rootPlace(const ObjectRecord& record) const {
  std::vector<ObjectRecord*> roots;
  world_.appendRoots(roots);
  auto at = std::find(roots.begin(), roots.end(), &record);
  return at == roots.end() ? -1 : static_cast<int>(at - roots.begin());
}
ObjectRecord* WorldObjectHost::findChild(const ObjectRecord& parent, std::string_view name) const {
  return world_.findChild(parent, name);
}
// A record that is not yet in the world is passed over without an error.
void WorldObjectHost::trackMedia(ObjectRecord& record) {
  if (record.inWorld) world_.trackMedia(record);
}
// The body is stored in every case, but physics is told at once only if the record is in the world
// and active in its hierarchy. Assigning it replaces the body the record held before.
void WorldObjectHost::addBody(ObjectRecord& record) {
  record.body = makePhysicsComponent<BodyComponent>();
  if (record.inWorld && record.activeInHierarchy) world_.physics.activate(record);
}
void WorldObjectHost::queueDestroy(ObjectRecord& record, float delaySeconds) {
  world_.queueDestroy(record, delaySeconds);
}

// May run the script's create, enabled or disabled callback before it returns; it does nothing
// while the record is outside the world or being destroyed.
void WorldObjectHost::syncScript(ScriptSlot& slot) { world_.syncScript(slot); }
// The routine is moved in, and starts from the current clock and frame serial.
RoutineId WorldObjectHost::startRoutine(ScriptSlot& slot, TimedRoutine routine) {
  return world_.routines.start(slot, std::move(routine), world_.clock, world_.frame.serial());
}
void WorldObjectHost::stopRoutine(RoutineId id) { world_.routines.stop(id); }
void WorldObjectHost::stopRoutinesOf(ScriptSlot& slot) { world_.routines.stopAllOf(&slot); }
// The delay is relative and becomes an absolute clock time here: at time 12 a delay of 1.5 is
// scheduled for 13.5. The period is handed on unchanged.
void WorldObjectHost::scheduleCall(ScriptSlot& slot, const OperationInfo& operation, float delay,
                                   float period) {
  world_.calls.schedule(slot, operation, world_.clock.time() + delay, period);
}
// Matches on both the slot and the operation name, so the same operation scheduled by another
// script slot stays pending.
void WorldObjectHost::cancelCalls(ScriptSlot& slot, std::string_view operation) {
  world_.calls.cancel(&slot, operation);
}
bool WorldObjectHost::callPending(ScriptSlot& slot, std::string_view operation) const {
  return world_.calls.pending(&slot, operation);
}

}  // namespace jr
