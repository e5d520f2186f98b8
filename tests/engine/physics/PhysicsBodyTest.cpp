// Rigid bodies: gravity, drag, forces by mode, angular limits, frozen axes, kinematic moves,
// centre of mass and the poses written back to the objects.
#include <cmath>

#include "engine/store/WorldPose.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace jr::test {
namespace {

using Json = nlohmann::json;

// Checks rigid-body motion against values worked out by hand. Objects are built from JSON by
// PhysicsFixture::add, commanded through a PhysicsBody handle, and stepped at 0.02 s; results are
// read from the handle or from the record's local pose, which the step writes back. The usual
// subject is a sphere of 0.5 m radius with no angular drag and gravity that can be switched off.
// Objects stay in the world until their test ends, so tests that add several place them apart.
Json freeBody(float mass, bool gravity = true) {
  return {{"body", {{"mass", mass}, {"useGravity", gravity}, {"angularDrag", 0}}},
          {"colliders", {sphere(0.5f)}}};
}

class PhysicsBodyTest : public PhysicsFixture {};

TEST_F(PhysicsBodyTest, FreeFallGainsGravityTimesTimeAndMovesTheObject) {
  ObjectRecord& ball = add("Ball", freeBody(2), {0, 100, 0});
  runSeconds(1);
  PhysicsBody body = bodyOf(ball);
  // Fifty steps each add 9.81 × 0.02 m/s, which sums to 9.81. The mass of 2 kg must have no
  // influence.
  EXPECT_NEAR(body.velocity().y, -9.81f, 1e-3f);
  // Semi-implicit steps fall a little further than g t² / 2 = 4.905 m: by g t dt / 2.
  float fallen = 100 - ball.localPosition.y;
  // The expected fall is 4.905 + 0.0981 = 5.0031 m. The tolerance of 0.01 is smaller than the
  // second term, so an integrator that gave exactly g t² / 2 would fail.
  EXPECT_NEAR(fallen, 4.905f + 9.81f * kStep / 2, 1e-2f);
  EXPECT_NEAR(body.position().y, ball.localPosition.y, 1e-4f);
  EXPECT_NEAR(ball.localPosition.x, 0, 1e-6f);
}

TEST_F(PhysicsBodyTest, WorldGravityAndTheGravityFlagDecideWhatFalls) {
  ObjectRecord& falling = add("Falling", freeBody(1), {0, 50, 0});
  ObjectRecord& floating = add("Floating", freeBody(1, false), {5, 50, 0});
  // Gravity changes after both bodies were activated, so the new value has to reach bodies that
  // already exist.
  physics.setGravity({0, -2, 0});
  runSeconds(1);
  EXPECT_NEAR(bodyOf(falling).velocity().y, -2, 1e-3f);
  EXPECT_EQ(bodyOf(floating).velocity(), Vec3{});
  EXPECT_EQ(bodyOf(falling).worldGravity(), (Vec3{0, -2, 0}));

  // The flag is switched on a body that has been still for a second. Half a second at 2 m/s² then
  // gives 1 m/s.
  bodyOf(floating).setUseGravity(true);
  runSeconds(0.5f);
  EXPECT_NEAR(bodyOf(floating).velocity().y, -1, 1e-3f);
}

TEST_F(PhysicsBodyTest, DragScalesVelocityByOneOverOnePlusDragTimesStepEachStep) {
  struct Case {
    float drag;
    float angularDrag;
  };
  // The values are large enough to tell the formula from its near relatives. For drag 2, 10 /
  // 1.04^50 is about 1.41 m/s, while multiplying by 1 - 0.04 each step would give about 1.30.
  for (Case c : {Case{0, 0}, Case{0.5f, 3}, Case{2, 0.05f}, Case{20, 10}}) {
    SCOPED_TRACE(c.drag);
    // The position is worked out before add appends the record, so the pucks start at z = 0, 10,
    // 20 and 30, clear of the earlier ones that are still in the world.
    ObjectRecord& puck =
        add("Puck",
            {{"body", {{"drag", c.drag}, {"angularDrag", c.angularDrag}, {"useGravity", false}}},
             {"colliders", {sphere(0.1f)}}},
            {0, 0, 10.0f * static_cast<float>(records.size())});
    run(1);
    bodyOf(puck).setVelocity({10, 0, 0});
    bodyOf(puck).setAngularVelocity({0, 4, 0});
    run(50);
    EXPECT_NEAR(bodyOf(puck).velocity().x, 10 / std::pow(1 + c.drag * kStep, 50.0f), 1e-3f);
    // A spin of 4 rad/s is below the limit of 7 that an unconfigured body reaches in the angular
    // limit test, so drag alone slows it.
    EXPECT_NEAR(bodyOf(puck).angularVelocity().y, 4 / std::pow(1 + c.angularDrag * kStep, 50.0f),
                1e-3f);
  }
}

TEST_F(PhysicsBodyTest, ForceModesScaleWithMassOrIgnoreIt) {
  struct Case {
    ForceMode mode;
    // True for modes whose push acts over one step and has to be repeated; false for those that
    // change the velocity once.
    bool everyStep;
    float expectedLight;  // m/s after one second, mass 1
    float expectedHeavy;  // mass 4
  };
  const Case cases[] = {
      {ForceMode::Force, true, 8, 2},            // 8 N for 1 s
      {ForceMode::Acceleration, true, 8, 8},     // 8 m/s² for 1 s
      {ForceMode::Impulse, false, 8, 2},         // 8 N·s once
      {ForceMode::VelocityChange, false, 8, 8},  // 8 m/s once
  };
  float z = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // z is raised inside this call and reused for the heavy body, which gives each pair its own
    // lane 5 m from the last.
    ObjectRecord& light = add("Light", freeBody(1, false), {0, 0, z += 5});
    ObjectRecord& heavy = add("Heavy", freeBody(4, false), {10, 0, z});
    run(1);
    // Adding 0.5 turns truncation into rounding, so a quotient that falls just below 50 does not
    // lose a step.
    int steps = static_cast<int>(1 / kStep + 0.5f);
    for (int i = 0; i < steps; ++i) {
      if (c.everyStep || i == 0) {
        bodyOf(light).addForce({8, 0, 0}, c.mode);
        bodyOf(heavy).addForce({8, 0, 0}, c.mode);
      }
      run(1);
    }
    EXPECT_NEAR(bodyOf(light).velocity().x, c.expectedLight, 1e-3f);
    EXPECT_NEAR(bodyOf(heavy).velocity().x, c.expectedHeavy, 1e-3f);
  }
}

TEST_F(PhysicsBodyTest, RelativeForceActsAlongTheBodysOwnAxes) {
  ObjectRecord& rocket = add("Rocket", freeBody(1, false), {}, nullptr,
                             Quat::angleAxis(90, Vec3::up()));  // forward is now +x
  run(1);
  bodyOf(rocket).addRelativeForce({0, 0, 3}, ForceMode::VelocityChange);
  // No step runs between the push and this read, so the velocity change has to show at once.
  EXPECT_NEAR(bodyOf(rocket).velocity().x, 3, 1e-4f);
  EXPECT_NEAR(bodyOf(rocket).velocity().z, 0, 1e-4f);
}

TEST_F(PhysicsBodyTest, AngularVelocityNeverExceedsTheBodysLimit) {
  ObjectRecord& spinner = add("Spinner", freeBody(1, false));
  ObjectRecord& capped = add("Capped", freeBody(1, false), {5, 0, 0});
  bodyOf(capped).setMaxAngularVelocity(5);
  for (int i = 0; i < 100; ++i) {
    bodyOf(spinner).addTorque({0, 50, 0});
    // Torque about two axes at once shows that the limit holds for the length of the angular
    // velocity, not for each component.
    bodyOf(capped).addTorque({0, 50, 30});
    run(1);
    // The bound is checked after each step, so a brief overshoot fails too. This body sets no
    // limit of its own, which makes 7 the default.
    ASSERT_LE(bodyOf(spinner).angularVelocity().length(), 7 + 1e-4f);
    ASSERT_LE(bodyOf(capped).angularVelocity().length(), 5 + 1e-4f);
  }
  EXPECT_NEAR(bodyOf(spinner).angularVelocity().length(), 7, 1e-3f);
  EXPECT_NEAR(bodyOf(capped).angularVelocity().length(), 5, 1e-3f);
}

TEST_F(PhysicsBodyTest, FrozenRotationAxesDoNotTurn) {
  ObjectRecord& upright =
      add("Upright", {{"body", {{"freezeRotation", {true, false, true}}, {"useGravity", false}}},
                      {"colliders", {box({1, 2, 1})}}});
  for (int i = 0; i < 20; ++i) {
    bodyOf(upright).addTorque({5, 5, 5});
    // A push along z at 1 m above the origin gives a torque about x, one of the frozen axes.
    bodyOf(upright).addForceAtPosition({0, 0, 10}, {0, 1, 0});
    run(1);
  }
  Vec3 w = bodyOf(upright).angularVelocity();
  // Exact zero, not a tolerance: a frozen axis must not pick up even a rounding error.
  EXPECT_EQ(w.x, 0);
  EXPECT_EQ(w.z, 0);
  EXPECT_GT(w.y, 1);
  Vec3 up = upright.localRotation.rotate(Vec3::up());
  EXPECT_NEAR(up.y, 1, 1e-5f);
}

TEST_F(PhysicsBodyTest, KinematicBodyReachesEachMoveTargetAndPushesWhatItMeets) {
  ObjectRecord& pusher = add("Pusher", {{"body", {{"isKinematic", true}, {"mass", 100}}},
                                        {"colliders", {box({1, 2, 2})}}});
  // Both boxes are 1 m wide along x, so they touch when their centres are 1 m apart. The 0.95
  // checked at the end allows 5 cm of overlap.
  ObjectRecord& crate = add(
      "Crate", {{"body", {{"mass", 1}, {"useGravity", false}}}, {"colliders", {box({1, 1, 1})}}},
      {2, 0, 0});
  run(1);
  for (int i = 1; i <= 100; ++i) {
    // A new target is set before each step and must be reached within it. The gap of 1 m closes
    // after 25 steps of 0.04 m, which leaves 75 steps of pushing.
    bodyOf(pusher).movePosition({i * 0.04f, 0, 0});  // 2 m/s
    run(1);
    ASSERT_NEAR(pusher.localPosition.x, i * 0.04f, 1e-4f);
    ASSERT_NEAR(bodyOf(pusher).position().y, 0, 1e-6f);  // no gravity on a kinematic body
  }
  // The crate started 1 m ahead of the pusher's face and was shoved along: it keeps ahead.
  EXPECT_GT(crate.localPosition.x, pusher.localPosition.x + 0.95f);
  EXPECT_GE(bodyOf(crate).velocity().x, 1.9f);
  EXPECT_NEAR(bodyOf(pusher).velocity().x, 2, 1e-2f);
}

TEST_F(PhysicsBodyTest, KinematicBodyTurnsToItsRotationTarget) {
  ObjectRecord& door =
      add("Door", {{"body", {{"isKinematic", true}}}, {"colliders", {box({1, 2, 0.1f})}}});
  run(1);
  Quat open = Quat::angleAxis(30, Vec3::up());
  bodyOf(door).moveRotation(open);
  run(1);
  EXPECT_LT(angleBetween(door.localRotation, open), 1e-2f);
  // 30° is 0.5236 rad, and covering it in one step of 0.02 s means about 26 rad/s. That is above
  // the default limit of 7, which therefore must not hold back a kinematic turn.
  EXPECT_NEAR(bodyOf(door).angularVelocity().y, 30 * 0.0174533f / kStep, 1e-2f);
}

TEST_F(PhysicsBodyTest, CentreOfMassIsTheCollidersCentroidUnlessSetAndPositionStaysTheOrigin) {
  // A big box at the origin and a small one at x = 3: the centroid sits between, weighted by
  // volume (8 m³ and 1 m³).
  ObjectRecord& hammer = add("Hammer", {{"body", {{"mass", 9}, {"useGravity", false}}}});
  // The hammer has no collider of its own. Colliders of children without a body count towards the
  // body above them, even when they are added after it was activated.
  ObjectRecord& head = add("Head", {{"colliders", {box({2, 2, 2})}}}, {}, &hammer);
  add("Tip", {{"colliders", {box({1, 1, 1})}}}, {3, 0, 0}, &hammer);
  run(1);
  // (8 × 0 + 1 × 3) / 9 = 0.333 m along x.
  EXPECT_NEAR(bodyOf(hammer).centerOfMass().x, 3.0f / 9.0f, 1e-4f);
  EXPECT_EQ(bodyOf(hammer).position(), Vec3{});
  EXPECT_EQ(colliderOf(head).attachedBody().ref(), hammer.ref());

  // A push through the origin turns a body whose mass centre is elsewhere.
  bodyOf(hammer).addForceAtPosition({0, 0, 9}, {0, 0, 0}, ForceMode::Impulse);
  // The origin lies 0.333 m to the -x side of the mass centre, so an impulse of 9 along z gives an
  // angular impulse of 3 about +y.
  EXPECT_GT(bodyOf(hammer).angularVelocity().y, 0.1f);

  ObjectRecord& balanced = add("Balanced",
                               {{"body", {{"centerOfMass", {0, 0, 0}}, {"useGravity", false}}},
                                {"colliders", {box({1, 1, 1})}}},
                               {0, 20, 0});
  // Left to the colliders, the centre would move to x = (1 × 0 + 8 × 3) / 9 = 2.67. The explicit
  // zero has to win, or the push through the origin would turn the body.
  add("Offset", {{"colliders", {box({2, 2, 2})}}}, {3, 0, 0}, &balanced);
  run(1);
  bodyOf(balanced).addForceAtPosition({0, 0, 9}, {0, 20, 0}, ForceMode::Impulse);
  EXPECT_NEAR(bodyOf(balanced).angularVelocity().length(), 0, 1e-5f);
  EXPECT_EQ(bodyOf(balanced).position(), (Vec3{0, 20, 0}));
}

TEST_F(PhysicsBodyTest, PoseSetOutsidePhysicsTeleportsTheBodyAndKeepsItsVelocity) {
  ObjectRecord& ball = add("Ball", freeBody(1, false));
  run(1);
  bodyOf(ball).setVelocity({1, 0, 0});
  run(1);
  ball.localPosition = {50, 5, 0};
  // The record is written directly, so the test raises the flag itself. The step takes over the
  // pose and clears the flag.
  ball.poseChangedOutsidePhysics = true;
  run(1);
  // The step starts from the new pose and adds 1 m/s × 0.02 s. The jump of about 50 m must not be
  // turned into velocity.
  EXPECT_NEAR(ball.localPosition.x, 50 + kStep, 1e-4f);
  EXPECT_NEAR(ball.localPosition.y, 5, 1e-5f);
  EXPECT_FALSE(ball.poseChangedOutsidePhysics);
}

TEST_F(PhysicsBodyTest, ChildBodyPoseIsWrittenBackRelativeToItsParent) {
  ObjectRecord& holder =
      add("Holder", Json::object(), {10, 0, 0}, nullptr, Quat::angleAxis(90, Vec3::up()));
  // Set before the ball is added, so that the ball's activation already sees the scaled parent.
  holder.localScale = {2, 2, 2};
  ObjectRecord& ball = add("Ball", freeBody(1), {0, 10, 0}, &holder);
  runSeconds(0.5f);
  // World height 20 at the start (scaled by the parent); the fall is in world metres.
  float worldY = 2 * ball.localPosition.y;
  // The world fall is about 1.23 m, which is half that in the parent's units. The tolerance of 0.1
  // covers the extra 0.05 m of semi-implicit steps.
  EXPECT_NEAR(worldY, 20 - 0.5f * 9.81f * 0.25f, 0.1f);
  EXPECT_NEAR(bodyOf(ball).position().x, 10, 1e-4f);
  EXPECT_NEAR(ball.localPosition.x, 0, 1e-4f);
}

TEST_F(PhysicsBodyTest, BodyUnderATurnedAndStretchedParentIsWhereItsObjectSays) {
  ObjectRecord& holder =
      add("Holder", Json::object(), {3, 1, -2}, nullptr, Quat::fromEuler({20, 50, 10}));
  holder.localScale = {2, 0.5f, 3};
  ObjectRecord& ball =
      add("Ball", freeBody(1, false), {1, 2, 1}, &holder, Quat::angleAxis(30, Vec3::forward()));
  // Compares two separate routes to the same pose: the chain of parent records and the body's own
  // state.
  auto expectAgreement = [&] {
    WorldPose pose = worldPoseOf(ball);
    PhysicsBody body = bodyOf(ball);
    EXPECT_NEAR(distance(body.position(), pose.position), 0, 1e-4f);
    EXPECT_NEAR(angleBetween(body.rotation(), pose.rotation), 0, 0.05f);
  };
  run(1);
  expectAgreement();
  bodyOf(ball).setVelocity({1, -2, 0.5f});
  bodyOf(ball).setAngularVelocity({0, 1, 0});
  run(25);
  expectAgreement();
  // Half a second at (1, -2, 0.5) m/s in world metres, whatever the parent's scale.
  EXPECT_NEAR(distance(bodyOf(ball).position(), pointToWorldOf(holder, {1, 2, 1})),
              std::sqrt(1 + 4 + 0.25f) * 0.5f, 1e-3f);
}

TEST_F(PhysicsBodyTest, DeactivatedBodyKeepsItsVelocityForWhenItReturns) {
  ObjectRecord& ball = add("Ball", freeBody(1, false));
  run(1);
  bodyOf(ball).setVelocity({0, 0, 3});
  // Switched off before a step could use the new velocity, so z has to stay exactly 0 through the
  // next ten steps.
  physics.deactivate(ball);
  run(10);
  EXPECT_EQ(ball.localPosition.z, 0);
  EXPECT_EQ(bodyOf(ball).velocity(), (Vec3{0, 0, 3}));
  physics.activate(ball);
  run(10);
  // The ten steps after the return count and the ten before do not: 3 × 10 × 0.02 = 0.6 m, not
  // 1.2.
  EXPECT_NEAR(ball.localPosition.z, 3 * 10 * kStep, 1e-4f);
}

}  // namespace
}  // namespace jr::test
