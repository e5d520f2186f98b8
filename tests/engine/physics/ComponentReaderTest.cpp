// Scene data of physics components: what reads, and the error that names each wrong key.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/ObjectRecord.h"
#include "tests/core/RecordingFieldReader.h"

namespace jr {
namespace {

using Json = nlohmann::json;

// Parses JSON literals through PhysicsWorld::readComponents and checks both outcomes: the settings
// that land in an ObjectRecord, or the first message kept by the RecordingFieldReader. Good data
// must return true and fill the body, colliders and wheel; bad data must return false with a
// message that starts with the path of the key at fault. The last test takes a record that was
// read, activated and stepped, and passes it to copyComponents to tell settings from simulation
// state. Each case builds its own world, record and error reader, so nothing carries over from one
// to the next.
TEST(ComponentReaderTest, ReadsEveryKeyOfBodyCollidersAndWheel) {
  PhysicsWorld physics;
  ObjectRecord record;
  test::RecordingFieldReader errors;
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
  // The streamed part is evaluated only when the assertion fails, so front() is not called on the
  // empty list of a successful read.
  ASSERT_TRUE(physics.readComponents(data, record, errors)) << errors.failures.front();
  // ASSERT leaves the test here if no body was read; EXPECT would go on and dereference a null
  // pointer below.
  ASSERT_TRUE(record.body);
  EXPECT_EQ(record.body->mass, 1200);
  EXPECT_TRUE(record.body->isKinematic);
  // The flag is separate from the vector because [0, 0, 0] is a legitimate centre of mass, so the
  // value alone could not tell "given" from "not given".
  EXPECT_TRUE(record.body->centerOfMassSet);
  EXPECT_EQ(record.body->centerOfMass, (Vec3{0, -0.5f, 0.2f}));
  EXPECT_EQ(record.body->freezeRotation, (FrozenRotation{true, false, true}));
  EXPECT_EQ(record.body->maxAngularVelocity, 5);
  ASSERT_EQ(record.colliders.size(), 2u);
  EXPECT_EQ(record.colliders[0]->size, (Vec3{2, 1, 4}));
  EXPECT_EQ(record.colliders[1]->shape, ColliderComponent::Shape::Capsule);
  // The number counts axes from x as 0, so 2 is z. The error table below has 3 as a number that is
  // refused.
  EXPECT_EQ(record.colliders[1]->direction, 2);
  EXPECT_TRUE(record.colliders[1]->isTrigger);
  ASSERT_TRUE(record.wheel);
  // The flat keys spring, damper and targetPosition of the wheel land together in one
  // SuspensionSpring, in that order.
  EXPECT_EQ(record.wheel->spring, (SuspensionSpring{30000, 4000, 0.4f}));
  EXPECT_EQ(record.wheel->forwardFriction.stiffness, 2);
  EXPECT_EQ(record.wheel->sidewaysFriction.stiffness, 0.5f);
  EXPECT_EQ(record.wheel->sidewaysFriction.extremumSlip, 0.2f);  // the wheel's default stays
  EXPECT_TRUE(record.wheel->tyreForceHeightSet);
  EXPECT_EQ(record.wheel->tyreForceHeight, -0.1f);
}

TEST(ComponentReaderTest, EachBadKeyOrValueIsNamedInItsError) {
  // The error is the whole message, compared for equality. A change to the wording, a unit or a
  // list of keys in the reader has to be repeated in the table.
  struct Case {
    const char* data;
    const char* error;
  };
  // List positions in a path count from zero. With three vertices the valid indexes are 0 to 2, so
  // in triangles [0, 1, 3] the entry at position 2 is named. Some rows break a rule between two
  // values, not within one: a plane is refused because the same object has a body, and an
  // asymptoteSlip of 1 because extremumSlip is 2.
  const Case cases[] = {
      {R"({"colliders": [{"shape": "box"}, {"shape": "box", "sise": [1, 1, 1]}]})",
       "colliders[1].sise: expected a key of a box collider (shape, isTrigger, center or size), "
       "found \"sise\""},
      {R"({"colliders": [{"shape": "sphere", "size": [1, 1, 1]}]})",
       "colliders[0].size: expected a key of a sphere collider (shape, isTrigger, center or "
       "radius), found \"size\""},
      {R"({"colliders": [{"shape": "cone"}]})",
       "colliders[0].shape: expected one of box, sphere, capsule, mesh, plane or heightfield, "
       "found \"cone\""},
      {R"({"colliders": [{"radius": 1}]})",
       "colliders[0].shape: expected one of box, sphere, capsule, mesh, plane or heightfield, "
       "found none"},
      {R"({"colliders": {"shape": "box"}})",
       "colliders: expected a list of colliders, found object"},
      {R"({"colliders": [{"shape": "sphere", "radius": -1}]})",
       "colliders[0].radius: expected a number above 0 (m), found -1"},
      {R"({"colliders": [{"shape": "box", "size": [1, "2", 1]}]})",
       "colliders[0].size: expected a Vec3 [x, y, z] or {\"x\", \"y\", \"z\"}, found string at "
       "index 1"},
      {R"({"colliders": [{"shape": "box", "size": [1, -2, 1]}]})",
       "colliders[0].size: expected a number of at least 0 (m), found [1,-2,1]"},
      {R"({"colliders": [{"shape": "mesh", "vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [0, 1, 3]}]})",
       "colliders[0].triangles[2]: expected a vertex index below 3, found 3"},
      {R"({"colliders": [{"shape": "mesh", "vertices": [[0,0,0],[1,0,0],[0,0,1]]}]})",
       "colliders[0].triangles: expected vertex indexes, three per triangle, found none"},
      {R"({"colliders": [{"shape": "heightfield", "heights": [[0, 1], [0, 1, 2]]}]})",
       "colliders[0].heights[1]: expected 2 heights like row 0, found 3 heights"},
      {R"({"colliders": [{"shape": "capsule", "direction": 3}]})",
       "colliders[0].direction: expected one of x, y, z or its number, found 3"},
      {R"({"body": {"mass": 0}})", "body.mass: expected a number above 0 (kg), found 0"},
      {R"({"body": {"weight": 3}})",
       "body.weight: expected a key of a body (mass, drag, angularDrag, useGravity, isKinematic, "
       "interpolate, centerOfMass, freezeRotation or maxAngularVelocity), found \"weight\""},
      {R"({"body": {"freezeRotation": [true, 1, false]}})",
       "body.freezeRotation[1]: expected true or false, found number"},
      {R"({"body": {}, "colliders": [{"shape": "plane"}]})",
       "colliders[0].shape: expected a box, sphere or capsule on an object with a body (a mesh, "
       "plane or height field cannot move), found \"plane\""},
      {R"({"wheel": {"suspension": 0.3}})",
       "wheel.suspension: expected a key of a wheel (radius, mass, suspensionDistance, spring, "
       "damper, targetPosition, center, forwardFriction, sidewaysFriction or tyreForceHeight), "
       "found \"suspension\""},
      {R"({"wheel": {"targetPosition": 1.5}})",
       "wheel.targetPosition: expected a number from 0 to 1 (fraction of the travel), found 1.5"},
      {R"({"wheel": {"tyreForceHeight": "centre"}})",
       "wheel.tyreForceHeight: expected a number, found string"},
      {R"({"wheel": {"forwardFriction": {"stifness": 1}}})",
       "wheel.forwardFriction.stifness: expected a key of a friction curve (extremumSlip, "
       "extremumValue, asymptoteSlip, asymptoteValue or stiffness), found \"stifness\""},
      {R"({"wheel": {"sidewaysFriction": {"extremumSlip": 2, "asymptoteSlip": 1}}})",
       "wheel.sidewaysFriction.asymptoteSlip: expected an asymptoteSlip of at least extremumSlip "
       "(2), found 1"},
      {R"({"wheel": {"sidewaysFriction": {"extremumSlip": 0}}})",
       "wheel.sidewaysFriction.extremumSlip: expected a number above 0 (m/s), found 0"},
  };
  for (const Case& c : cases) {
    // Adds the JSON of the row to any failure message, since the assertions below share the same
    // lines for all rows.
    SCOPED_TRACE(c.data);
    PhysicsWorld physics;
    ObjectRecord record;
    test::RecordingFieldReader errors;
    EXPECT_FALSE(physics.readComponents(Json::parse(c.data), record, errors));
    // Guards front() against an empty list. It ends the whole test, so later rows are not tried
    // after a row that records nothing.
    ASSERT_FALSE(errors.failures.empty());
    // Compares the first message alone; errors recorded after it do not matter here.
    EXPECT_EQ(errors.failures.front(), c.error);
  }
}

TEST(ComponentReaderTest, TemplateCopyTakesSettingsAndNoneOfTheSimulation) {
  PhysicsWorld physics;
  ObjectRecord source;
  // There is no fixture here to prepare the record, so it is marked alive by hand before
  // activation, as PhysicsFixture::add does.
  source.alive = true;
  test::RecordingFieldReader errors;
  ASSERT_TRUE(physics.readComponents(
      Json::parse(R"({"body": {"mass": 7, "useGravity": false}, "colliders": [{"shape": "sphere"}],
                      "wheel": {"radius": 0.4, "tyreForceHeight": 0}})"),
      source, errors));
  // Activation and one step give the source live simulation state. Without it the null checks on
  // the copy would prove nothing.
  physics.activate(source);
  physics.step(0.02f);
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
  // Zero is a height a scene can ask for, so the flag has to be copied along with the value.
  EXPECT_TRUE(copy.wheel->tyreForceHeightSet);
  EXPECT_EQ(copy.wheel->tyreForceHeight, 0);
  // Locals are destroyed in reverse order, the record before the world, so the source leaves the
  // simulation while both still exist.
  physics.deactivate(source);
}

}  // namespace
}  // namespace jr
