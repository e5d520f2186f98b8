// A PhysicsWorld with object records built by hand, for tests below the engine world: objects
// from physics JSON, a step loop and the events of each step.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Collider.h"
#include "core/PhysicsBody.h"
#include "core/Quat.h"
#include "core/SuspensionWheel.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/ObjectRecord.h"
#include "tests/core/RecordingFieldReader.h"

namespace jr::test {

class PhysicsFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  /// An active object with the physics components of `components` ({"body", "colliders",
  /// "wheel"}), at `position` under `parent`.
  ObjectRecord& add(const std::string& name, const nlohmann::json& components, Vec3 position = {},
                    ObjectRecord* parent = nullptr, Quat rotation = {}) {
    ObjectRecord& r = records.emplace_back();
    r.alive = true;
    r.inWorld = true;
    r.name = name;
    r.localPosition = position;
    r.localRotation = rotation;
    r.parent = parent;
    if (parent) parent->children.push_back(&r);
    test::RecordingFieldReader errors;
    EXPECT_TRUE(physics.readComponents(components, r, errors))
        << name << ": " << (errors.failures.empty() ? "" : errors.failures.front());
    physics.activate(r);
    return r;
  }

  /// A static ground: a plane through the origin, tilted by `slopeDegrees` about x.
  ObjectRecord& ground(float slopeDegrees = 0) {
    return add("Ground", {{"colliders", {{{"shape", "plane"}}}}}, {}, nullptr,
               Quat::angleAxis(slopeDegrees, Vec3::right()));
  }

  /// Steps the world; events of all steps are kept in `seen`.
  void run(int steps, float dt = kStep) {
    for (int i = 0; i < steps; ++i) {
      physics.step(dt);
      for (auto& e : physics.events()) seen.push_back(e);
      physics.events().clear();
    }
  }
  void runSeconds(float seconds, float dt = kStep) {
    run(static_cast<int>(seconds / dt + 0.5f), dt);
  }

  int eventsFor(const ObjectRecord& receiver, PhysicsEvent::Kind kind) const {
    int n = 0;
    for (auto& e : seen)
      if (e.kind == kind && e.receiver.record() == &receiver) ++n;
    return n;
  }
  const PhysicsEvent* firstEventFor(const ObjectRecord& receiver, PhysicsEvent::Kind kind) const {
    for (auto& e : seen)
      if (e.kind == kind && e.receiver.record() == &receiver) return &e;
    return nullptr;
  }

  static PhysicsBody bodyOf(ObjectRecord& r) { return PhysicsBody(r.ref()); }
  static Collider colliderOf(ObjectRecord& r, int index = 0) { return Collider(r.ref(), index); }
  static SuspensionWheel wheelOf(ObjectRecord& r) { return SuspensionWheel(r.ref()); }

  PhysicsWorld physics;
  std::deque<ObjectRecord> records;
  std::vector<PhysicsEvent> seen;
};

inline nlohmann::json box(Vec3 size, bool trigger = false) {
  return {{"shape", "box"}, {"size", {size.x, size.y, size.z}}, {"isTrigger", trigger}};
}
inline nlohmann::json sphere(float radius, bool trigger = false) {
  return {{"shape", "sphere"}, {"radius", radius}, {"isTrigger", trigger}};
}

}  // namespace jr::test
