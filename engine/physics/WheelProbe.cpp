// WheelProbe: writes straight into the wheel's runtime, where the handle reads from.
#include "engine/physics/WheelProbe.h"

#include "core/MathHelpers.h"
#include "engine/physics/PhysicsRuntime.h"
#include "engine/store/ObjectRecord.h"

namespace jr {

namespace {

// Overwrites the spin and contact values in a wheel's runtime, which the handle queries read and
// the wheel solve reads and rewrites. Each setter first looks the runtime up through the live
// record, and changes nothing when there is none or it has no owner.
WheelRuntime* simulated(const SuspensionWheel& wheel) {
  ObjectRecord* record = liveRecord(wheel.ref());
  if (!record || !record->wheel) return nullptr;
  WheelRuntime* runtime = record->wheel->runtime;
  return runtime && runtime->owner ? runtime : nullptr;
}

btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }

}  // namespace

bool WheelProbe::setRpm(const SuspensionWheel& wheel, float rpm) {
  WheelRuntime* runtime = simulated(wheel);
  if (!runtime) return false;
  // The inverse of wheelRpm: 60 rpm is stored as 2π rad/s.
  runtime->spinSpeed = rpm * 2 * kPi / 60;
  return true;
}

bool WheelProbe::setGroundHit(const SuspensionWheel& wheel, const WheelGroundHit& hit) {
  WheelRuntime* runtime = simulated(wheel);
  if (!runtime) return false;
  runtime->grounded = true;
  runtime->point = toBt(hit.point);
  runtime->suspensionForce = hit.force;
  // Slips also feed the next solve, where gripValue picks holding or sliding grip from them.
  runtime->forwardSlip = hit.forwardSlip;
  runtime->sidewaysSlip = hit.sidewaysSlip;
  runtime->groundCollider = hit.collider;
  return true;
}

bool WheelProbe::setAirborne(const SuspensionWheel& wheel) {
  WheelRuntime* runtime = simulated(wheel);
  if (!runtime) return false;
  runtime->grounded = false;
  runtime->suspensionForce = 0;
  runtime->forwardSlip = 0;
  runtime->sidewaysSlip = 0;
  runtime->groundCollider = {};
  return true;
}

}  // namespace jr
