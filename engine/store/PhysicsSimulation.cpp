// The one simulation that physics handles reach in this process.
#include "engine/store/PhysicsSimulation.h"

namespace jr {
namespace {

PhysicsSimulation* installed = nullptr;

}  // namespace

PhysicsSimulation* physicsSimulation() { return installed; }
void installPhysicsSimulation(PhysicsSimulation* simulation) { installed = simulation; }

}  // namespace jr
