// Physics inside the headless engine: scene files with bodies, colliders and wheels; scripts
// that hear contacts and triggers; objects switched off, moved, copied and destroyed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/Core.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

/// Counts what the physics tells its object.
struct PhysicsListener : SceneScript {
  // Goes up by one per onContact call. A crate that lands and then rests must leave it at 1, so a
  // contact reported again at each step would show.
  int contacts = 0;
  int entries = 0;
  float impactSpeed = 0;
  // Written by both callbacks, so it holds the name from whichever came last.
  std::string otherName;
  std::string ownColliderObject;
  std::vector<Vec3> points;  // of the last contact

  void onContact(const ContactReport& report) {
    ++contacts;
    // Without this the points of earlier reports would pile up, and the list would no longer
    // describe one landing.
    points.clear();
    for (const ContactPoint& p : report.points) points.push_back(p.point);
    impactSpeed = report.relativeVelocity.length();
    otherName = SceneObject(report.otherObject).name();
    // A report may carry no points, in which case the name from an earlier one is kept.
    if (!report.points.empty()) ownColliderObject = report.points[0].ownCollider.object().name();
  }
  void onTriggerEnter(Collider other) {
    ++entries;
    otherName = other.object().name();
  }
  static void describe(ClassTable<PhysicsListener>& t) { t.field(JR_MEMBER(contacts)); }
};

/// Holds a constant torque on the wheels below its object.
struct Throttle : SceneScript {
  float torque = 0;  // N·m per wheel
  void onPhysicsStep() {
    // Looks at direct children only. A child without a wheel gives a handle that tests false and
    // is skipped.
    for (int i = 0; i < object().childCount(); ++i)
      if (SuspensionWheel w = object().child(i).wheel()) w.setMotorTorque(torque);
  }
  // Listing the member here lets a scene set it by name, as kCarScene does with "fields":
  // {"torque": 250}.
  static void describe(ClassTable<Throttle>& t) { t.field(JR_MEMBER(torque)); }
};

class ScenePhysicsTest : public ::testing::Test {
 protected:
  // Scenes name script classes as strings, so both have to be registered before a scene is loaded.
  // The registry is global and this runs before each test, so adding the same names again has to
  // work.
  void SetUp() override {
    ScriptRegistry::global().add<PhysicsListener>("PhysicsListener");
    ScriptRegistry::global().add<Throttle>("Throttle");
  }
};

// The crate's underside starts at 4.5 m, and at rest its centre is at 0.5 m. Three tests share
// this scene.
constexpr const char* kDropScene = R"({"objects": [
  {"name": "Ground", "colliders": [{"shape": "plane"}]},
  {"name": "Crate", "position": [0, 5, 0],
   "body": {"mass": 20},
   "colliders": [{"shape": "box", "size": [1, 1, 1]}],
   "scripts": [{"class": "PhysicsListener"}]}
]})";

TEST_F(ScenePhysicsTest, CrateFromASceneFileFallsLandsAndItsScriptHearsTheGround) {
  auto world = worldWithScene(kDropScene);
  SceneObject crate = world->find("Crate");
  ASSERT_TRUE(crate.body());
  // Half a second of free fall brings the crate to about 3.77 m at -4.9 m/s, still clear of the
  // ground.
  world->runSeconds(0.5f);
  EXPECT_LT(crate.pose().position().y, 4);
  EXPECT_LT(crate.body().velocity().y, -3);
  world->runSeconds(2);
  EXPECT_NEAR(crate.pose().position().y, 0.5f, 0.02f);
  auto* listener = crate.script<PhysicsListener>();
  EXPECT_EQ(listener->contacts, 1);
  EXPECT_EQ(listener->otherName, "Ground");
  // The speed of a 4.5 m fall is sqrt(2 × 9.81 × 4.5), about 9.4 m/s. The report must hold the
  // speed from before the contact stopped the crate; afterwards it is close to 0.
  EXPECT_NEAR(listener->impactSpeed, std::sqrt(2 * 9.81f * 4.5f), 0.5f);
}

TEST_F(ScenePhysicsTest, EachLandingReportsOnlyItsOwnContactPoints) {
  // The crates land many steps apart, so the second report is built after the first was
  // delivered and cleared.
  auto world = worldWithScene(R"({"objects": [
    {"name": "Ground", "colliders": [{"shape": "plane"}]},
    {"name": "Low", "position": [-5, 1, 0], "body": {"mass": 1},
     "colliders": [{"shape": "box"}], "scripts": [{"class": "PhysicsListener"}]},
    {"name": "High", "position": [5, 8, 0], "body": {"mass": 1},
     "colliders": [{"shape": "box"}], "scripts": [{"class": "PhysicsListener"}]}]})");
  // Low falls 0.5 m and lands after about 0.32 s, High falls 7.5 m and lands after about 1.24 s,
  // so both reports are in by now.
  world->runSeconds(2.5f);
  struct Landing {
    const char* name;
    float x;  // where it fell
  };
  for (const Landing& landing : {Landing{"Low", -5}, Landing{"High", 5}}) {
    SCOPED_TRACE(landing.name);
    auto* listener = world->find(landing.name).script<PhysicsListener>();
    EXPECT_EQ(listener->contacts, 1);
    ASSERT_FALSE(listener->points.empty());
    EXPECT_LE(listener->points.size(), 8u);
    // Under its own unit footprint, at the ground or a little below at the moment of impact.
    for (Vec3 p : listener->points) {
      // Half the box's width plus 0.1 m. Points left over from the other crate would be 10 m away.
      EXPECT_NEAR(p.x, landing.x, 0.6f);
      // High arrives at about 12 m/s, so it can sink some way into the ground within a single step
      // before the contact is found.
      EXPECT_GT(p.y, -0.3f);
      EXPECT_LT(p.y, 0.05f);
    }
  }
}

TEST_F(ScenePhysicsTest, TriggerGateCountsACarDrivingThroughOnce) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "Ground", "colliders": [{"shape": "plane"}]},
    {"name": "Gate", "position": [0, 1, 10], "colliders": [{"shape": "box", "size": [6, 3, 1], "isTrigger": true}],
     "scripts": [{"class": "PhysicsListener"}]},
    {"name": "Runner", "position": [0, 1, 0], "body": {"mass": 50, "useGravity": false},
     "colliders": [{"shape": "box", "size": [1, 1, 1]}]}
  ]})");
  world->runFrames(5);
  world->find("Runner").body().setVelocity({0, 0, 8});
  world->runSeconds(3);
  // The gate ends at z = 10.5 and the runner reaches 0.5 m behind its centre, so beyond 11 it has
  // left the gate completely. It also shows that a trigger does not stop a body.
  EXPECT_GT(world->find("Runner").pose().position().z, 11);
  auto* gate = world->find("Gate").script<PhysicsListener>();
  // The two boxes overlap over 2 m of travel, about a quarter of a second at 8 m/s, yet that must
  // count as one entry.
  EXPECT_EQ(gate->entries, 1);
  EXPECT_EQ(gate->otherName, "Runner");
}

TEST_F(ScenePhysicsTest, RayCastsThroughTheWorldUseLayerNames) {
  EngineWorld world(quietOptions());
  world.log().setSink({});
  // The name is given to the layer before the scene is started, because the scene refers to the
  // layer as "Road".
  world.physics().setLayerName(8, "Road");
  world.addSceneSource("rays", R"({"objects": [
    {"name": "Road", "layer": "Road", "colliders": [{"shape": "box", "size": [10, 1, 10]}]},
    {"name": "Sign", "position": [0, 3, 0], "colliders": [{"shape": "box", "size": [1, 1, 1]}]}
  ]})");
  ASSERT_TRUE(world.startScene("rays")) << world.lastLoadError();
  RayHit hit;
  // With no layers given the ray can hit both boxes and must return the nearer one, whose top is
  // at 3.5 m.
  ASSERT_TRUE(world.raycast({.origin = {0, 10, 0}, .direction = {0, -1, 0}}, hit));
  EXPECT_EQ(SceneObject(hit.object).name(), "Sign");
  // The mask leaves out the sign, so the ray passes through it and meets the road's top at 0.5 m,
  // 9.5 m from its origin.
  ASSERT_TRUE(world.raycast({.origin = {0, 10, 0},
                             .direction = {0, -1, 0},
                             .layers = layerBit(world.layerFromName("Road"))},
                            hit));
  EXPECT_EQ(SceneObject(hit.object).name(), "Road");
  EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
}

TEST_F(ScenePhysicsTest, SwitchedOffBodyStopsAndIsNotHitAndResumesWhenBack) {
  auto world = worldWithScene(kDropScene);
  SceneObject crate = world->find("Crate");
  world->runSeconds(0.3f);
  float height = crate.pose().position().y;
  Vec3 velocity = crate.body().velocity();
  crate.setActive(false);
  world->runSeconds(0.5f);
  EXPECT_EQ(crate.pose().position().y, height);
  RayHit hit;
  // The crate hangs in the path of this ray, so reaching the ground proves that its collider is
  // out of the queries while it is switched off.
  EXPECT_TRUE(world->raycast({.origin = {0, 10, 0}, .direction = {0, -1, 0}}, hit));
  EXPECT_EQ(SceneObject(hit.object).name(), "Ground");
  // The crate was falling at nearly 3 m/s. Had it restarted from rest, three frames of gravity
  // would leave it slower than before and the last check would fail.
  crate.setActive(true);
  world->runFrames(3);
  EXPECT_LT(crate.pose().position().y, height);
  EXPECT_LT(crate.body().velocity().y, velocity.y);  // kept its fall and goes on falling
}

TEST_F(ScenePhysicsTest, ScriptMoveTeleportsTheBodyAndDestroyedObjectsLeaveThePhysics) {
  auto world = worldWithScene(kDropScene);
  SceneObject crate = world->find("Crate");
  world->runSeconds(3);
  // The crate has come to rest by now, so the move also has to reach a body that has settled. The
  // test raises no flag itself, unlike the tests that write to a record directly.
  crate.pose().setPosition({20, 2, 0});
  world->runFrames(1);
  EXPECT_NEAR(crate.pose().position().x, 20, 1e-3f);
  EXPECT_LT(crate.pose().position().y, 2.001f);
  crate.destroy();
  world->runFrames(2);
  RayHit hit;
  // The ray goes down where the crate last was, so a collider left behind would be hit before the
  // ground.
  ASSERT_TRUE(world->raycast({.origin = {20, 10, 0}, .direction = {0, -1, 0}}, hit));
  EXPECT_EQ(SceneObject(hit.object).name(), "Ground");
}

TEST_F(ScenePhysicsTest, TemplateCopiesAreBodiesOfTheirOwn) {
  EngineWorld world(quietOptions());
  world.log().setSink({});
  world.addTemplateSource("Ball", R"({"name": "Ball", "body": {"mass": 1},
                                      "colliders": [{"shape": "sphere", "radius": 0.5}]})");
  world.addSceneSource("balls",
                       R"({"objects": [{"name": "Ground", "colliders": [{"shape": "plane"}]}]})");
  ASSERT_TRUE(world.startScene("balls")) << world.lastLoadError();
  ObjectTemplate ball = world.findTemplate("Ball");
  SceneObject first = world.instantiate(ball, {0, 3, 0}, {});
  SceneObject second = world.instantiate(ball, {5, 6, 0}, {});
  // Set before any frame has run, so the new body has to accept a velocity at once and keep it
  // into its first step.
  first.body().setVelocity({-2, 0, 0});  // pushed in the frame it was made
  world.runSeconds(3);
  EXPECT_NEAR(first.pose().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(second.pose().position().y, 0.5f, 0.02f);
  // The drop of 2.5 m takes about 0.71 s, in which 2 m/s covers 1.4 m, so the bound is passed
  // before the ball touches the ground.
  EXPECT_LT(first.pose().position().x, -1);
  // The push on the first copy must not show here, as it would if the copies shared one body.
  EXPECT_NEAR(second.pose().position().x, 5, 0.01f);
}

// The wheel objects sit 0.5 m above the ground, less than radius plus suspension travel (0.65 m),
// so the wheels can reach it from the start. They are direct children of the car, which is where
// Throttle looks for them.
constexpr const char* kCarScene = R"({"objects": [
  {"name": "Ground", "colliders": [{"shape": "plane"}]},
  {"name": "Car", "position": [0, 0.7, 0],
   "body": {"mass": 1200, "centerOfMass": [0, -0.3, 0]},
   "colliders": [{"shape": "box", "size": [2, 0.8, 4]}],
   "scripts": [{"class": "Throttle", "fields": {"torque": 250}}],
   "children": [
     {"name": "FL", "position": [-0.85, -0.2, 1.35], "wheel": {"radius": 0.35, "suspensionDistance": 0.3}},
     {"name": "FR", "position": [0.85, -0.2, 1.35], "wheel": {"radius": 0.35, "suspensionDistance": 0.3}},
     {"name": "RL", "position": [-0.85, -0.2, -1.35], "wheel": {"radius": 0.35, "suspensionDistance": 0.3}},
     {"name": "RR", "position": [0.85, -0.2, -1.35], "wheel": {"radius": 0.35, "suspensionDistance": 0.3}}
   ]}
]})";

TEST_F(ScenePhysicsTest, WheeledCarFromASceneDrivesTheSameWayEveryRun) {
  // Each call builds a whole new world and returns plain values, since the world is gone when the
  // lambda ends.
  auto run = [] {
    auto world = worldWithScene(kCarScene);
    world->runSeconds(4);
    SceneObject car = world->find("Car");
    return std::pair(car.pose().position(), car.body().velocity());
  };
  auto [position, velocity] = run();
  auto [again, againVelocity] = run();
  // Compares the bytes, so the smallest difference in rounding between the two runs fails, where a
  // tolerance would hide it.
  EXPECT_EQ(std::memcmp(&position, &again, sizeof position), 0);
  EXPECT_EQ(std::memcmp(&velocity, &againVelocity, sizeof velocity), 0);
  // Four wheels at 250 N·m on a 0.35 m radius push with about 2860 N, or 2.4 m/s² for 1200 kg.
  // That would cover some 19 m in 4 s without losses, so 5 m leaves a wide margin.
  EXPECT_GT(position.z, 5);
  EXPECT_NEAR(position.x, 0, 0.05f);
}

}  // namespace
}  // namespace jr::test
