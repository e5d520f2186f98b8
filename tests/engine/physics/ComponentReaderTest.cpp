// Scene data of physics components: what reads, and the error that names each wrong key.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/world/ObjectRecord.h"

namespace jr {
namespace {

using Json = nlohmann::json;

// Parses physics JSON into an ObjectRecord through PhysicsWorld::readComponents, then looks at
// either the filled components or the error text. Reading needs no activation and no step: the
// record receives the settings, and a failed read returns false with messages in the errors
// vector. The last test goes further: it activates and steps a record so that it gains simulation
// state, then checks that copyComponents carries the settings over and leaves the runtime pointers
// null.
TEST(ComponentReaderTest, ReadsEveryKeyOfBodyCollidersAndWheel) {
  PhysicsWorld physics;
  ObjectRecord record;
  std::vector<std::string> errors;
  Json data = Json::parse(R"({
    "name": "Car",
    "body": {"mass": 1200, "drag": 0.1, "angularDrag": 0.2, "useGravity": false,
             "isKinematic": true, "interpolate": true, "centerOfMass": [0, -0.5, 0.2],
             "freezeRotation": [true, false, true], "maxAngularVelocity": 5},
    "colliders": [{"shape": "box", "size": [2, 1, 4], "center": [0, 0.5, 0]},
                  {"shape": "capsule", "radius": 0.3, "height": 2, "direction": 2, "isTrigger": true}],
    "wheel": {"radius": 0.35, "mass": 15, "suspensionDistance": 0.25, "spring": 30000,
              "damper": 4000, "targetPosition": 0.4, "center": [0, 0.1, 0],
              "forwardFriction": {"extremumSlip": 0.4, "extremumValue": 1, "asymptoteSlip": 0.8,
                                  "asymptoteValue": 0.5, "stiffness": 2},
              "sidewaysFriction": {"stiffness": 0.5}, "tyreForceHeight": -0.1}
  })");
  // The message after << is evaluated only if the assertion fails, so errors.front() is not called
  // on the empty list of a good read.
  ASSERT_TRUE(physics.readComponents(data, record, errors)) << errors.front();
  ASSERT_TRUE(record.body);
  EXPECT_EQ(record.body->mass, 1200);
  EXPECT_TRUE(record.body->isKinematic);
  EXPECT_TRUE(record.body->centerOfMassSet);
  EXPECT_EQ(record.body->centerOfMass, (Vec3{0, -0.5f, 0.2f}));
  EXPECT_EQ(record.body->freezeRotation, (FrozenRotation{true, false, true}));
  EXPECT_EQ(record.body->maxAngularVelocity, 5);
  ASSERT_EQ(record.colliders.size(), 2u);
  EXPECT_EQ(record.colliders[0]->size, (Vec3{2, 1, 4}));
  EXPECT_EQ(record.colliders[1]->shape, ColliderComponent::Shape::Capsule);
  EXPECT_EQ(record.colliders[1]->direction, 2);
  EXPECT_TRUE(record.colliders[1]->isTrigger);
  ASSERT_TRUE(record.wheel);
  EXPECT_EQ(record.wheel->spring, (SuspensionSpring{30000, 4000, 0.4f}));
  // Friction curves are read key by key: the forward curve gives all five values, the sideways one
  // its stiffness alone.
  EXPECT_EQ(record.wheel->forwardFriction.stiffness, 2);
  EXPECT_EQ(record.wheel->sidewaysFriction.stiffness, 0.5f);
  EXPECT_EQ(record.wheel->sidewaysFriction.extremumSlip, 0.2f);  // the wheel's default stays
  // The flag tells a given height from one left out. The number alone could not, since 0 is a
  // height that can be given too, as the template test does.
  EXPECT_TRUE(record.wheel->tyreForceHeightSet);
  EXPECT_EQ(record.wheel->tyreForceHeight, -0.1f);
}

TEST(ComponentReaderTest, EachBadKeyOrValueIsNamedInItsError) {
  struct Case {
    const char* data;
    const char* error;
  };
  // Paths count from zero, so the second collider's misspelt key is colliders[1].sise. Limits come
  // from the data itself: three vertices allow indices 0 to 2, so the 3 at triangles[2] is
  // refused, and a first row of two heights makes the three in heights[1] wrong. An empty body
  // object is already enough to rule out a plane.
  const Case cases[] = {
      {R"({"colliders": [{"shape": "box"}, {"shape": "box", "sise": [1, 1, 1]}]})",
       "colliders[1].sise: unknown key"},
      {R"({"colliders": [{"shape": "sphere", "size": [1, 1, 1]}]})",
       "colliders[0].size: not a key of a sphere collider"},
      {R"({"colliders": [{"shape": "cone"}]})",
       "colliders[0].shape: expected one of box, sphere, capsule, mesh, plane, heightfield"},
      {R"({"colliders": [{"radius": 1}]})",
       "colliders[0].shape: missing; one of box, sphere, capsule, mesh, plane, heightfield"},
      {R"({"colliders": {"shape": "box"}})", "colliders: expected an array of colliders"},
      {R"({"colliders": [{"shape": "sphere", "radius": -1}]})",
       "colliders[0].radius: must be greater than 0"},
      {R"({"colliders": [{"shape": "box", "size": [1, "2", 1]}]})",
       "colliders[0].size[1]: expected a number, got a string"},
      {R"({"colliders": [{"shape": "mesh", "vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [0, 1, 3]}]})",
       "colliders[0].triangles[2]: expected a vertex index below 3"},
      {R"({"colliders": [{"shape": "heightfield", "heights": [[0, 1], [0, 1, 2]]}]})",
       "colliders[0].heights[1]: expected 2 heights like row 0"},
      {R"({"colliders": [{"shape": "capsule", "direction": 3}]})",
       "colliders[0].direction: expected 0 (x), 1 (y) or 2 (z)"},
      {R"({"body": {"mass": 0}})", "body.mass: must be greater than 0"},
      {R"({"body": {"weight": 3}})", "body.weight: unknown key"},
      {R"({"body": {"freezeRotation": [true, 1, false]}})",
       "body.freezeRotation[1]: expected a bool, got a number"},
      {R"({"body": {}, "colliders": [{"shape": "plane"}]})",
       "colliders[0].shape: a mesh, plane or height field cannot move with a body"},
      {R"({"wheel": {"suspension": 0.3}})", "wheel.suspension: unknown key"},
      {R"({"wheel": {"targetPosition": 1.5}})", "wheel.targetPosition: must lie in [0, 1]"},
      {R"({"wheel": {"tyreForceHeight": "centre"}})",
       "wheel.tyreForceHeight: expected a number, got a string"},
      {R"({"wheel": {"forwardFriction": {"stifness": 1}}})",
       "wheel.forwardFriction.stifness: unknown key"},
      {R"({"wheel": {"sidewaysFriction": {"extremumSlip": 2, "asymptoteSlip": 1}}})",
       "wheel.sidewaysFriction.asymptoteSlip: must not be below extremumSlip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    // A new world, record and error list for each case, so that no component or message of an
    // earlier case can decide this one.
    PhysicsWorld physics;
    ObjectRecord record;
    std::vector<std::string> errors;
    EXPECT_FALSE(physics.readComponents(Json::parse(c.data), record, errors));
    // Must stop the test here, because front() on an empty vector is undefined.
    ASSERT_FALSE(errors.empty());
    // Compares the first message alone; a case may produce further ones without failing.
    EXPECT_EQ(errors.front(), c.error);
  }
}

TEST(ComponentReaderTest, TemplateCopyTakesSettingsAndNoneOfTheSimulation) {
  PhysicsWorld physics;
  ObjectRecord source;
  // Set by hand because this test does without PhysicsFixture, whose add() would do it.
  source.alive = true;
  std::vector<std::string> errors;
  ASSERT_TRUE(physics.readComponents(
      Json::parse(R"({"body": {"mass": 7, "useGravity": false}, "colliders": [{"shape": "sphere"}],
                      "wheel": {"radius": 0.4, "tyreForceHeight": 0}})"),
      source, errors));
  physics.activate(source);
  physics.step(0.02f);
  // Makes sure there is simulation state to leave behind; without it the null checks on the copy
  // would prove nothing.
  ASSERT_TRUE(source.body->runtime);
  ObjectRecord copy;
  physics.copyComponents(source, copy);
  EXPECT_EQ(copy.body->mass, 7);
  EXPECT_FALSE(copy.body->useGravity);
  EXPECT_EQ(copy.body->runtime, nullptr);
  ASSERT_EQ(copy.colliders.size(), 1u);
  EXPECT_EQ(copy.colliders[0]->shape, ColliderComponent::Shape::Sphere);
  EXPECT_EQ(copy.colliders[0]->runtime, nullptr);
  EXPECT_EQ(copy.wheel->radius, 0.4f);
  // A height of 0 must arrive with its flag, or the copy would look like a wheel whose height was
  // never given.
  EXPECT_TRUE(copy.wheel->tyreForceHeightSet);
  EXPECT_EQ(copy.wheel->tyreForceHeight, 0);
  // Locals are destroyed in reverse order, so the record goes before the world. Deactivating it
  // first takes it out while both still exist.
  physics.deactivate(source);
}

}  // namespace
}  // namespace jr
