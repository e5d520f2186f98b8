// Four-wheel vehicles on a plane, one physics step of 0.03 s at a time: our suspension wheels
// through PhysicsWorld beside Bullet's own raycast vehicle on the same set-up (chassis
// 2 × 1 × 4 m of 1,000 kg, wheel radius 0.35 m, suspension 0.3 m, constant drive torque,
// steering 0.3 × sin(t) rad). Target: our step at most 1.2 × the reference's.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/PhysicsBody.h"
#include "core/SuspensionWheel.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/world/ObjectRecord.h"

namespace {

constexpr float kStep = 0.03f;
constexpr float kMass = 1000;
constexpr float kRadius = 0.35f;
constexpr float kTravel = 0.3f;
constexpr float kSpring = 35000;
constexpr float kDamper = 4500;
constexpr float kDriveTorque = 400;  // N·m on each rear wheel
constexpr float kDrag = 0.2f;        // keeps the speed bounded over long runs
constexpr float kSpacing = 40;       // m between vehicles: they never meet
const float kWheelX[] = {-0.9f, 0.9f, -0.9f, 0.9f};
const float kWheelZ[] = {1.4f, 1.4f, -1.4f, -1.4f};
constexpr float kWheelY = -0.3f;  // wheel centres below the chassis centre

/// Where vehicle i starts: rows of ten.
jr::Vec3 slot(int i) {
  return {kSpacing * static_cast<float>(i % 10), 0.9f, kSpacing * static_cast<float>(i / 10)};
}

// --- Our wheels ---------------------------------------------------------------------------

struct OurScene {
  jr::PhysicsWorld physics;
  std::deque<jr::ObjectRecord> records;
  std::vector<jr::SuspensionWheel> wheels;  // four per vehicle: FL, FR, RL, RR
  std::vector<jr::PhysicsBody> cars;

  jr::ObjectRecord& add(const nlohmann::json& components, jr::Vec3 position,
                        jr::ObjectRecord* parent = nullptr) {
    jr::ObjectRecord& r = records.emplace_back();
    r.alive = true;
    r.inWorld = true;
    r.localPosition = position;
    r.parent = parent;
    if (parent) parent->children.push_back(&r);
    std::vector<std::string> errors;
    physics.readComponents(components, r, errors);
    physics.activate(r);
    return r;
  }

  explicit OurScene(int vehicles) {
    add({{"colliders", {{{"shape", "plane"}}}}}, {});
    nlohmann::json wheel = {
        {"radius", kRadius}, {"mass", 20},        {"suspensionDistance", kTravel},
        {"spring", kSpring}, {"damper", kDamper}, {"targetPosition", 0.5f}};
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

  void step(float time) {
    float steer = 0.3f * std::sin(time) * 57.2957795f;
    for (size_t i = 0; i < wheels.size(); i += 4) {
      wheels[i].setSteerAngle(steer);
      wheels[i + 1].setSteerAngle(steer);
    }
    physics.step(kStep);
    physics.events().clear();
  }

  /// Mean speed (m/s) and lowest chassis height (m): shows the cars drive on their wheels.
  void summary(double& speed, double& lowest) const {
    speed = 0;
    lowest = 1e9;
    for (const jr::PhysicsBody& car : cars) {
      speed += car.velocity().length() / static_cast<double>(cars.size());
      lowest = std::min<double>(lowest, car.position().y);
    }
  }
};

// --- Bullet's raycast vehicle -------------------------------------------------------------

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
  btDefaultVehicleRaycaster raycaster{&world};
  btRaycastVehicle::btVehicleTuning tuning;
  std::vector<std::unique_ptr<btCompoundShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;

  explicit ReferenceScene(int count) {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.addRigidBody(&plane);
    // Bullet's suspension constants are per kilogram of chassis.
    tuning.m_suspensionStiffness = kSpring / kMass;
    tuning.m_suspensionDamping = kDamper / kMass;
    tuning.m_suspensionCompression = kDamper / kMass;
    tuning.m_maxSuspensionTravelCm = kTravel * 100;
    tuning.m_frictionSlip = 1;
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
      auto vehicle = std::make_unique<btRaycastVehicle>(tuning, body.get(), &raycaster);
      vehicle->setCoordinateSystem(0, 1, 2);
      for (int w = 0; w < 4; ++w) {
        btVector3 connection(kWheelX[w], kWheelY + 0.4f, kWheelZ[w]);
        vehicle->addWheel(connection, btVector3(0, -1, 0), btVector3(-1, 0, 0), kTravel, kRadius,
                          tuning, w < 2);
      }
      for (int w = 2; w < 4; ++w) vehicle->applyEngineForce(kDriveTorque / kRadius, w);
      world.addVehicle(vehicle.get());
      shapes.push_back(std::move(shape));
      bodies.push_back(std::move(body));
      vehicles.push_back(std::move(vehicle));
    }
    world.stepSimulation(kStep, 0, kStep);
  }

  ~ReferenceScene() {
    for (auto& v : vehicles) world.removeVehicle(v.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeRigidBody(&plane);
  }

  void step(float time) {
    float steer = 0.3f * std::sin(time);
    for (auto& v : vehicles) {
      v->setSteeringValue(steer, 0);
      v->setSteeringValue(steer, 1);
    }
    world.stepSimulation(kStep, 0, kStep);
  }

  void summary(double& speed, double& lowest) const {
    speed = 0;
    lowest = 1e9;
    for (const auto& body : bodies) {
      speed += body->getLinearVelocity().length() / static_cast<double>(bodies.size());
      lowest = std::min<double>(lowest, body->getCenterOfMassPosition().y() + 0.4);
    }
  }
};

template <class Scene>
void runVehicles(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  Scene scene(count);
  float time = 0;
  for (auto _ : state) {
    time += kStep;
    scene.step(time);
  }
  state.SetItemsProcessed(state.iterations() * count);  // vehicle-steps
  double speed = 0, lowest = 0;
  scene.summary(speed, lowest);
  state.counters["mean_speed"] = speed;
  state.counters["lowest_chassis"] = lowest;
  state.counters["us_per_step"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["us_per_vehicle_step"] =
      benchmark::Counter(static_cast<double>(state.iterations() * count) * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SuspensionWheelVehicles(benchmark::State& state) { runVehicles<OurScene>(state); }
void BM_BulletRaycastVehicles(benchmark::State& state) { runVehicles<ReferenceScene>(state); }

BENCHMARK(BM_SuspensionWheelVehicles)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_BulletRaycastVehicles)->Arg(1)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
