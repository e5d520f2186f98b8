// Contacts and triggers: reported once per first touch or entry, to both sides, with the
// colliders involved; and the layer matrix deciding what touches at all.
#include "tests/engine/physics/PhysicsFixture.h"

namespace jr::test {
namespace {

using Json = nlohmann::json;
using Kind = PhysicsEvent::Kind;

class CollisionEventTest : public PhysicsFixture {};

TEST_F(CollisionEventTest, TriggerEntryIsReportedOncePerEntryToBothSides) {
  ObjectRecord& gate = add("Gate", {{"colliders", {box({4, 4, 1}, true)}}});
  ObjectRecord& ball =
      add("Ball", {{"body", {{"useGravity", false}}}, {"colliders", {sphere(0.5f)}}}, {0, 0, -5});
  run(1);
  bodyOf(ball).setVelocity({0, 0, 5});
  runSeconds(1.6f);  // through the gate, which takes several steps to cross
  EXPECT_GT(ball.localPosition.z, 2);
  EXPECT_EQ(eventsFor(gate, Kind::TriggerEnter), 1);
  EXPECT_EQ(eventsFor(ball, Kind::TriggerEnter), 1);
  EXPECT_EQ(firstEventFor(gate, Kind::TriggerEnter)->other, colliderOf(ball));
  EXPECT_EQ(firstEventFor(ball, Kind::TriggerEnter)->other, colliderOf(gate));
  EXPECT_EQ(eventsFor(ball, Kind::Contact), 0);  // a trigger never pushes or touches

  bodyOf(ball).setVelocity({0, 0, -5});  // and back through it: a second entry
  runSeconds(1.6f);
  EXPECT_EQ(eventsFor(gate, Kind::TriggerEnter), 2);
  EXPECT_EQ(eventsFor(ball, Kind::TriggerEnter), 2);
}

TEST_F(CollisionEventTest, StayingInsideATriggerIsOneEntry) {
  ObjectRecord& zone = add("Zone", {{"colliders", {box({10, 10, 10}, true)}}});
  ObjectRecord& ball =
      add("Ball", {{"body", {{"useGravity", false}}}, {"colliders", {sphere(0.5f)}}});
  runSeconds(2);
  EXPECT_EQ(eventsFor(zone, Kind::TriggerEnter), 1);
  EXPECT_EQ(eventsFor(ball, Kind::TriggerEnter), 1);
}

TEST_F(CollisionEventTest, TriggerOnAVehicleHearsOfStaticCollidersItReaches) {
  // Water is a plain static collider; the vehicle carries the trigger volume on a child.
  ObjectRecord& water = add("Water", {{"colliders", {box({20, 1, 20})}}}, {0, -0.5f, 0});
  ObjectRecord& car =
      add("Car", {{"body", {{"mass", 100}}}, {"colliders", {box({1, 1, 1})}}}, {0, 3, 0});
  ObjectRecord& sensor = add("Sensor", {{"colliders", {box({1.2f, 1.2f, 1.2f}, true)}}}, {}, &car);
  runSeconds(2);
  EXPECT_EQ(eventsFor(sensor, Kind::TriggerEnter), 1);
  EXPECT_EQ(eventsFor(car, Kind::TriggerEnter), 1);  // the body's object hears it too
  EXPECT_EQ(firstEventFor(sensor, Kind::TriggerEnter)->other, colliderOf(water));
  EXPECT_EQ(eventsFor(water, Kind::TriggerEnter), 1);
  EXPECT_EQ(firstEventFor(water, Kind::TriggerEnter)->other, colliderOf(sensor));
}

TEST_F(CollisionEventTest, FirstContactReportsImpactVelocityAndTheCollidersOnBothSides) {
  ObjectRecord& floor = add("Floor", {{"colliders", {box({20, 1, 20})}}}, {0, -0.5f, 0});
  ObjectRecord& ball = add("Ball", {{"body", {{"mass", 2}}}, {"colliders", {sphere(0.5f)}}},
                           {0, 5.5f, 0});  // falls 5 m: hits at about 9.9 m/s
  runSeconds(3);
  ASSERT_EQ(eventsFor(ball, Kind::Contact), 1);  // resting afterwards is no new contact
  ASSERT_EQ(eventsFor(floor, Kind::Contact), 1);

  const ContactReport& hit = firstEventFor(ball, Kind::Contact)->contact;
  EXPECT_EQ(hit.otherObject, floor.ref());
  EXPECT_EQ(hit.otherCollider, colliderOf(floor));
  EXPECT_NEAR(hit.relativeVelocity.y, 9.9f, 0.3f);  // the floor comes up at the ball
  ASSERT_FALSE(hit.points.empty());
  EXPECT_EQ(hit.points[0].ownCollider, colliderOf(ball));
  EXPECT_EQ(hit.points[0].otherCollider, colliderOf(floor));
  EXPECT_NEAR(hit.points[0].point.y, 0, 0.05f);
  EXPECT_NEAR(hit.points[0].normal.y, 1, 1e-3f);  // away from the floor, towards the ball

  const ContactReport& felt = firstEventFor(floor, Kind::Contact)->contact;
  EXPECT_EQ(felt.otherObject, ball.ref());
  EXPECT_NEAR(felt.relativeVelocity.y, -9.9f, 0.3f);
  EXPECT_EQ(felt.points[0].ownCollider, colliderOf(floor));
  EXPECT_NEAR(felt.points[0].normal.y, -1, 1e-3f);
}

TEST_F(CollisionEventTest, ContactPointsNameTheChildColliderThatTouched) {
  ObjectRecord& wall = add("Wall", {{"colliders", {box({1, 10, 10})}}}, {5, 0, 0});
  ObjectRecord& car =
      add("Car", {{"body", {{"useGravity", false}}}, {"colliders", {box({2, 1, 1})}}});
  ObjectRecord& bumper =
      add("Bumper", {{"colliders", {box({0.5f, 0.5f, 0.5f})}}}, {1.5f, 0, 0}, &car);
  run(1);
  bodyOf(car).setVelocity({6, 0, 0});
  runSeconds(1);
  ASSERT_EQ(eventsFor(car, Kind::Contact), 1);
  const ContactReport& hit = firstEventFor(car, Kind::Contact)->contact;
  ASSERT_FALSE(hit.points.empty());
  for (const ContactPoint& p : hit.points) EXPECT_EQ(p.ownCollider, colliderOf(bumper));
  EXPECT_EQ(hit.otherObject, wall.ref());
  EXPECT_NEAR(hit.relativeVelocity.x, -6, 0.05f);
  EXPECT_EQ(eventsFor(bumper, Kind::Contact), 0);  // reports go to the body's object
}

TEST_F(CollisionEventTest, LayersThatDoNotCollidePassThroughEachOther) {
  physics.setLayersCollide(3, 4, false);
  EXPECT_FALSE(physics.layersCollide(4, 3));
  EXPECT_TRUE(physics.layersCollide(3, 3));
  ObjectRecord& floor = add("Floor", {{"colliders", {box({20, 1, 20})}}}, {0, -0.5f, 0});
  floor.layer = 3;
  ObjectRecord& ghost =
      add("Ghost", {{"body", Json::object()}, {"colliders", {sphere(0.5f)}}}, {0, 2, 0});
  ghost.layer = 4;
  ObjectRecord& ball =
      add("Ball", {{"body", Json::object()}, {"colliders", {sphere(0.5f)}}}, {3, 2, 0});
  ball.layer = 3;
  runSeconds(2);
  EXPECT_LT(ghost.localPosition.y, -5);
  EXPECT_NEAR(ball.localPosition.y, 0.5f, 0.05f);
  EXPECT_EQ(eventsFor(ghost, Kind::Contact), 0);

  physics.setLayersCollide(3, 4, true);  // a changed matrix applies to bodies in flight
  ObjectRecord& late =
      add("Late", {{"body", Json::object()}, {"colliders", {sphere(0.5f)}}}, {-3, 2, 0});
  late.layer = 4;
  runSeconds(2);
  EXPECT_NEAR(late.localPosition.y, 0.5f, 0.05f);
}

TEST_F(CollisionEventTest, DisabledColliderNeitherTouchesNorStops) {
  ObjectRecord& floor = add("Floor", {{"colliders", {box({20, 1, 20})}}}, {0, -0.5f, 0});
  ObjectRecord& ball =
      add("Ball", {{"body", Json::object()}, {"colliders", {sphere(0.5f)}}}, {0, 2, 0});
  colliderOf(floor).setEnabled(false);
  runSeconds(1);
  EXPECT_LT(ball.localPosition.y, -1);
  EXPECT_EQ(eventsFor(ball, Kind::Contact), 0);
}

}  // namespace
}  // namespace jr::test
