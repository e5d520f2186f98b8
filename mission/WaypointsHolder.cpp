#include "mission/WaypointsHolder.h"

#include <algorithm>
#include <cmath>

namespace jr {
namespace {

void collect(SceneObject object, std::vector<ScriptHandle<Waypoint>>& out) {
  if (!object.activeInHierarchy()) return;
  const ScriptClassInfo& waypointClass = ScriptClass<Waypoint>::info();
  for (int i = 0, n = object.scriptCount(); i < n; ++i) {
    SceneScript* script = object.scriptAt(i);
    if (&script->scriptClass() == &waypointClass) out.emplace_back(static_cast<Waypoint*>(script));
  }
  for (int i = 0, n = object.childCount(); i < n; ++i) collect(object.child(i), out);
}

/// A rotation drawn uniformly from all rotations.
Quat randomRotation(Random& random) {
  constexpr float kTwoPi = 6.2831853f;
  const float u1 = random.value(), u2 = random.value() * kTwoPi, u3 = random.value() * kTwoPi;
  const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  return Quat(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3));
}

}  // namespace

void WaypointsHolder::beforeFirstFrame() {
  Random& random = world().random();
  if (!anim) {
    // The drawn rotation's y component replaces the path's own; x, z and w stay.
    Quat rotation = pose().rotation();
    rotation.y = randomRotation(random).y;
    pose().setRotation(rotation);
  }
  // Filled before the draw, so that a path made of its children is reversed too.
  if (waypoints.empty()) collect(object(), waypoints);
  if (random.range(0, 2) == 1) {
    std::reverse(waypoints.begin(), waypoints.end());
    rever = true;
  }
}

void WaypointsHolder::describe(ClassTable<WaypointsHolder>& t) {
  t.field(JR_MEMBER(anim));
  t.field(JR_MEMBER(rever));
  t.field(JR_MEMBER(arr));
  t.field(JR_MEMBER(color));
  t.field(JR_MEMBER(waypoints));
  t.field(JR_MEMBER(colorizeWaypoints));
}

}  // namespace jr
