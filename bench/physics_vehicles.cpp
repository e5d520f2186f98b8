// Four-wheel vehicles on a plane, one physics step of 0.03 s at a time: our suspension wheels
// through PhysicsWorld beside Bullet's own raycast vehicle on the same set-up (chassis
// 2 × 1 × 4 m of 1,000 kg, wheel radius 0.35 m, suspension 0.3 m, constant drive torque,
// steering 0.3 × sin(t) rad). The reference's ray caster skips the vehicle's own chassis, as
// our wheels' casts do. Budget: our vehicle-step at most 0.85 × the reference's at 100
// vehicles, at most 1.0 × for one.
//
// Each side reports its mean speed, lowest chassis height and share of wheel-steps in
// contact, so that both are seen doing the same work. The split benchmarks time the parts of
// a step apart (ground casts, the wheels' or vehicle's own solve, the shared world step).
// The high-grip pair runs the tyre grip of Bullet's default tuning (friction slip 10.5) with
// our tyre forces acting at the wheel centre.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/PhysicsBody.h"
#include "core/SuspensionWheel.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/SceneFieldReader.h"
#include "engine/store/ObjectRecord.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kStep = 0.03f;
constexpr float kMass = 1000;
constexpr float kRadius = 0.35f;
constexpr float kTravel = 0.3f;
constexpr float kSpring = 35000;
constexpr float kDamper = 4500;
constexpr float kDriveTorque = 400;  // N·m on each rear wheel
constexpr float kDrag = 0.2f;        // keeps the speed bounded over long runs
constexpr float kSpacing = 40;       // m between vehicles: they never meet
constexpr float kHighGrip = 10.5f;   // Bullet's default friction slip
const float kWheelX[] = {-0.9f, 0.9f, -0.9f, 0.9f};
const float kWheelZ[] = {1.4f, 1.4f, -1.4f, -1.4f};
constexpr float kWheelY = -0.3f;  // wheel centres below the chassis centre

/// Where vehicle i starts: rows of ten.
jr::Vec3 slot(int i) {
  return {kSpacing * static_cast<float>(i % 10), 0.9f, kSpacing * static_cast<float>(i / 10)};
}

float steering(float time) { return 0.3f * std::sin(time); }  // rad

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

/// Time of the parts of a step, summed over the run.
struct Split {
  double casts = 0, solve = 0, world = 0, rest = 0;
};

/// What a run shows about the vehicles' driving, the same on both sides.
struct Summary {
  double speed = 0;         // mean, m/s
  double lowest = 1e9;      // lowest chassis centre, m
  double upright = 0;       // share of vehicles whose up axis points up
  double contactShare = 0;  // of wheel-steps with the wheel on the ground
};

// --- Our wheels ---------------------------------------------------------------------------

struct OurScene {
  jr::PhysicsWorld physics;
  std::deque<jr::ObjectRecord> records;
  std::vector<jr::SuspensionWheel> wheels;  // four per vehicle: FL, FR, RL, RR
  std::vector<jr::PhysicsBody> cars;
  long wheelSteps = 0, contacts = 0;
  std::vector<const btCollisionObject*> nearby;

  jr::ObjectRecord& add(const nlohmann::json& components, jr::Vec3 position,
                        jr::ObjectRecord* parent = nullptr) {
    jr::ObjectRecord& r = records.emplace_back();
    r.alive = true;
    r.inWorld = true;
    r.localPosition = position;
    r.parent = parent;
    if (parent) parent->children.push_back(&r);
    std::vector<std::string> errors;
    const std::vector<jr::ObjectRecord*> noRoots;
    jr::SceneFieldReader reader("vehicles", noRoots, nullptr, physics, errors);
    physics.readComponents(components, r, reader);
    physics.activate(r);
    return r;
  }

  OurScene(int vehicles, bool highGrip, bool = false) {
    add({{"colliders", {{{"shape", "plane"}}}}}, {});
    nlohmann::json wheel = {
        {"radius", kRadius}, {"mass", 20},        {"suspensionDistance", kTravel},
        {"spring", kSpring}, {"damper", kDamper}, {"targetPosition", 0.5f}};
    if (highGrip) {
      nlohmann::json grip = {{"stiffness", kHighGrip}};
      wheel["forwardFriction"] = grip;
      wheel["sidewaysFriction"] = grip;
      wheel["tyreForceHeight"] = 0;  // at the wheel centre
    }
    for (int v = 0; v < vehicles; ++v) {
      jr::ObjectRecord& car =
          add({{"body", {{"mass", kMass}, {"drag", kDrag}, {"centerOfMass", {0, -0.4f, 0}}}},
               {"colliders", {{{"shape", "box"}, {"size", {2, 1, 4}}}}}},
              slot(v));
      cars.emplace_back(car.ref());
      for (int w = 0; w < 4; ++w) {
        jr::ObjectRecord& r = add({{"wheel", wheel}}, {kWheelX[w], kWheelY, kWheelZ[w]}, &car);
        wheels.emplace_back(r.ref());
        if (w >= 2) wheels.back().setMotorTorque(kDriveTorque);
      }
    }
    physics.step(kStep);
  }

  void steer(float time) {
    float degrees = steering(time) * 57.2957795f;
    for (size_t i = 0; i < wheels.size(); i += 4) {
      wheels[i].setSteerAngle(degrees);
      wheels[i + 1].setSteerAngle(degrees);
    }
  }

  void countContacts() {
    for (const jr::SuspensionWheel& w : wheels) contacts += w.isGrounded() ? 1 : 0;
    wheelSteps += static_cast<long>(wheels.size());
  }

  void step(float time) {
    steer(time);
    physics.step(kStep);
    physics.clearEvents();
    countContacts();
  }

  /// The same step in its parts, each timed; the casts are timed by casting them once more.
  void stepTimed(float time, Split& split) {
    jr::PhysicsWorld::Impl& impl = physics.impl();
    steer(time);
    auto t0 = Clock::now();
    impl.sync();
    impl.syncPoses();
    impl.sync();
    impl.prepareBodies(kStep);
    auto t1 = Clock::now();
    impl.stepWheels(kStep);
    auto t2 = Clock::now();
    impl.world.stepSimulation(kStep, 0, kStep);
    auto t3 = Clock::now();
    impl.afterStep();
    physics.clearEvents();
    auto t4 = Clock::now();
    // The wheels' casts as the solver makes them: one gathering query per vehicle.
    for (auto& body : impl.bodies) {
      if (body->wheels.empty()) continue;
      btTransform pose = body->objectTransform();
      btVector3 from[4], to[4];
      btVector3 boxMin(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), boxMax = -boxMin;
      for (size_t i = 0; i < 4; ++i) {
        const jr::WheelRuntime& w = *body->wheels[i];
        from[i] = pose(w.centerInBody);
        to[i] =
            from[i] - (pose.getBasis() * w.inBody.getBasis()).getColumn(1) * (kTravel + kRadius);
        boxMin.setMin(from[i]);
        boxMin.setMin(to[i]);
        boxMax.setMax(from[i]);
        boxMax.setMax(to[i]);
      }
      impl.caster.gather(boxMin, boxMax, false, body.get(), nearby);
      for (size_t i = 0; i < 4; ++i) {
        jr::CastHit hit;
        benchmark::DoNotOptimize(
            impl.caster.castAmong(nearby, from[i], to[i], body->wheels[i]->castLayers, hit));
      }
    }
    auto t5 = Clock::now();
    split.casts += seconds(t5 - t4);
    split.solve += seconds(t2 - t1) - seconds(t5 - t4);
    split.world += seconds(t3 - t2);
    split.rest += seconds(t1 - t0) + seconds(t4 - t3);
    countContacts();
  }

  Summary summary() const {
    Summary s;
    for (const jr::PhysicsBody& car : cars) {
      s.speed += car.velocity().length() / static_cast<double>(cars.size());
      s.lowest = std::min<double>(s.lowest, car.position().y);
      s.upright += (car.rotation() * jr::Vec3{0, 1, 0}).y > 0.5f ? 1.0 / cars.size() : 0;
    }
    s.contactShare = wheelSteps ? static_cast<double>(contacts) / wheelSteps : 0;
    return s;
  }
};

// --- Bullet's raycast vehicle -------------------------------------------------------------

/// Bullet's vehicle ray cast with the one rule our wheels' casts follow too: the vehicle's own
/// chassis is left out, so its rays, which start inside the chassis, never test it.
class SkipChassisRaycaster : public btVehicleRaycaster {
 public:
  SkipChassisRaycaster(btDynamicsWorld& world, const btCollisionObject& chassis)
      : world_(world), chassis_(chassis) {}

  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    struct Closest : btCollisionWorld::ClosestRayResultCallback {
      const btCollisionObject* skip;
      Closest(const btVector3& from, const btVector3& to, const btCollisionObject* skip)
          : ClosestRayResultCallback(from, to), skip(skip) {}
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != skip && ClosestRayResultCallback::needsCollision(proxy);
      }
    } callback(from, to, &chassis_);
    world_.rayTest(from, to, callback);
    if (!callback.hasHit()) return nullptr;
    const btRigidBody* body = btRigidBody::upcast(callback.m_collisionObject);
    if (!body || !body->hasContactResponse()) return nullptr;
    result.m_hitPointInWorld = callback.m_hitPointWorld;
    result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
    result.m_distFraction = callback.m_closestHitFraction;
    return const_cast<btRigidBody*>(body);
  }

 private:
  btDynamicsWorld& world_;
  const btCollisionObject& chassis_;
};

struct ReferenceScene {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btStaticPlaneShape planeShape{btVector3(0, 1, 0), 0};
  // A static rigid body: Bullet's vehicle ray caster only stands on rigid bodies.
  btRigidBody plane{0, nullptr, &planeShape};
  btBoxShape chassisBox{btVector3(1, 0.5f, 2)};
  btRaycastVehicle::btVehicleTuning tuning;
  std::vector<std::unique_ptr<btCompoundShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<SkipChassisRaycaster>> casters;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
  bool actionsInWorld = true;
  long wheelSteps = 0, contacts = 0;

  /// With `timedParts` the vehicles are stepped by hand after the world step, where Bullet
  /// would run them as actions, so that the parts can be timed apart.
  ReferenceScene(int count, bool highGrip, bool timedParts = false) : actionsInWorld(!timedParts) {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.addRigidBody(&plane);
    // Bullet's suspension constants are per kilogram of chassis.
    tuning.m_suspensionStiffness = kSpring / kMass;
    tuning.m_suspensionDamping = kDamper / kMass;
    tuning.m_suspensionCompression = kDamper / kMass;
    tuning.m_maxSuspensionTravelCm = kTravel * 100;
    tuning.m_frictionSlip = highGrip ? kHighGrip : 1;
    for (int v = 0; v < count; ++v) {
      // The same chassis with its mass centre 0.4 m below the box centre.
      auto shape = std::make_unique<btCompoundShape>();
      shape->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.4f, 0)),
                           &chassisBox);
      btVector3 inertia;
      shape->calculateLocalInertia(kMass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(kMass, nullptr, shape.get(), inertia);
      auto body = std::make_unique<btRigidBody>(info);
      jr::Vec3 at = slot(v);
      body->setWorldTransform(
          btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y - 0.4f, at.z)));
      body->setActivationState(DISABLE_DEACTIVATION);
      // Bullet damps by (1 - d)^dt: this d matches our 1 / (1 + drag × dt) per step.
      body->setDamping(1 - std::pow(1 + kDrag * kStep, -1 / kStep), 0);
      world.addRigidBody(body.get());
      auto caster = std::make_unique<SkipChassisRaycaster>(world, *body);
      auto vehicle = std::make_unique<btRaycastVehicle>(tuning, body.get(), caster.get());
      vehicle->setCoordinateSystem(0, 1, 2);
      for (int w = 0; w < 4; ++w) {
        btVector3 connection(kWheelX[w], kWheelY + 0.4f, kWheelZ[w]);
        vehicle->addWheel(connection, btVector3(0, -1, 0), btVector3(-1, 0, 0), kTravel, kRadius,
                          tuning, w < 2);
      }
      for (int w = 2; w < 4; ++w) vehicle->applyEngineForce(kDriveTorque / kRadius, w);
      if (actionsInWorld) world.addVehicle(vehicle.get());
      shapes.push_back(std::move(shape));
      bodies.push_back(std::move(body));
      casters.push_back(std::move(caster));
      vehicles.push_back(std::move(vehicle));
    }
    world.stepSimulation(kStep, 0, kStep);
    if (!actionsInWorld)
      for (auto& v : vehicles) v->updateVehicle(kStep);
  }

  ~ReferenceScene() {
    if (actionsInWorld)
      for (auto& v : vehicles) world.removeVehicle(v.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeRigidBody(&plane);
  }

  void steer(float time) {
    for (auto& v : vehicles) {
      v->setSteeringValue(steering(time), 0);
      v->setSteeringValue(steering(time), 1);
    }
  }

  void countContacts() {
    for (auto& v : vehicles)
      for (int w = 0; w < v->getNumWheels(); ++w)
        contacts += v->getWheelInfo(w).m_raycastInfo.m_isInContact ? 1 : 0;
    wheelSteps += static_cast<long>(vehicles.size()) * 4;
  }

  void step(float time) {
    steer(time);
    world.stepSimulation(kStep, 0, kStep);
    countContacts();
  }

  void stepTimed(float time, Split& split) {
    steer(time);
    auto t0 = Clock::now();
    world.stepSimulation(kStep, 0, kStep);
    auto t1 = Clock::now();
    for (auto& v : vehicles) v->updateVehicle(kStep);
    auto t2 = Clock::now();
    for (size_t i = 0; i < vehicles.size(); ++i)
      for (int w = 0; w < 4; ++w) {
        const btWheelInfo& wheel = vehicles[i]->getWheelInfo(w);
        btVector3 from = wheel.m_raycastInfo.m_hardPointWS;
        btVector3 to = from + wheel.m_raycastInfo.m_wheelDirectionWS *
                                  (wheel.getSuspensionRestLength() + wheel.m_wheelsRadius);
        btVehicleRaycaster::btVehicleRaycasterResult result;
        benchmark::DoNotOptimize(casters[i]->castRay(from, to, result));
      }
    auto t3 = Clock::now();
    split.casts += seconds(t3 - t2);
    split.solve += seconds(t2 - t1) - seconds(t3 - t2);
    split.world += seconds(t1 - t0);
    countContacts();
  }

  Summary summary() const {
    Summary s;
    for (const auto& body : bodies) {
      s.speed += body->getLinearVelocity().length() / static_cast<double>(bodies.size());
      s.lowest = std::min<double>(s.lowest, body->getCenterOfMassPosition().y() + 0.4);
      s.upright +=
          body->getWorldTransform().getBasis().getColumn(1).y() > 0.5f ? 1.0 / bodies.size() : 0;
    }
    s.contactShare = wheelSteps ? static_cast<double>(contacts) / wheelSteps : 0;
    return s;
  }
};

void report(benchmark::State& state, const Summary& s, int count) {
  state.SetItemsProcessed(state.iterations() * count);  // vehicle-steps
  state.counters["mean_speed"] = s.speed;
  state.counters["lowest_chassis"] = s.lowest;
  state.counters["upright_share"] = s.upright;
  state.counters["contact_share"] = s.contactShare;
  state.counters["us_per_vehicle_step"] =
      benchmark::Counter(static_cast<double>(state.iterations() * count) * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <class Scene>
void runVehicles(benchmark::State& state, bool highGrip) {
  int count = static_cast<int>(state.range(0));
  Scene scene(count, highGrip);
  float time = 0;
  for (auto _ : state) {
    time += kStep;
    scene.step(time);
  }
  report(state, scene.summary(), count);
}

/// The parts of a step, in microseconds per vehicle-step.
template <class Scene>
void runSplit(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  Scene scene(count, false, true);
  float time = 0;
  Split split;
  for (auto _ : state) {
    time += kStep;
    scene.stepTimed(time, split);
  }
  report(state, scene.summary(), count);
  double perVehicleStep = 1e6 / static_cast<double>(state.iterations() * count);
  state.counters["casts_us"] = split.casts * perVehicleStep;
  state.counters["solve_us"] = split.solve * perVehicleStep;
  state.counters["world_step_us"] = split.world * perVehicleStep;
  state.counters["rest_us"] = split.rest * perVehicleStep;
}

void BM_SuspensionWheelVehicles(benchmark::State& state) { runVehicles<OurScene>(state, false); }
void BM_BulletRaycastVehicles(benchmark::State& state) {
  runVehicles<ReferenceScene>(state, false);
}
void BM_SuspensionWheelVehiclesHighGrip(benchmark::State& state) {
  runVehicles<OurScene>(state, true);
}
void BM_BulletRaycastVehiclesHighGrip(benchmark::State& state) {
  runVehicles<ReferenceScene>(state, true);
}
void BM_SuspensionWheelSplit(benchmark::State& state) { runSplit<OurScene>(state); }
void BM_BulletRaycastVehicleSplit(benchmark::State& state) { runSplit<ReferenceScene>(state); }

BENCHMARK(BM_SuspensionWheelVehicles)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_BulletRaycastVehicles)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_SuspensionWheelVehiclesHighGrip)->Arg(100);
BENCHMARK(BM_BulletRaycastVehiclesHighGrip)->Arg(100);
BENCHMARK(BM_SuspensionWheelSplit)->Arg(100);
BENCHMARK(BM_BulletRaycastVehicleSplit)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
