// Rotations: Euler angles both ways, axis and direction constructors, interpolation.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/MathHelpers.h"
#include "core/Quat.h"

namespace jr {
namespace {

void expectVecNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// Same rotation, whatever the sign of the quaternion.
void expectSameRotation(Quat actual, Quat expected, float degrees = 0.01f) {
  EXPECT_LT(angleBetween(actual, expected), degrees)
      << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ")";
}

struct EulerCase {
  Vec3 given;
  std::optional<Vec3> readBack;  // none where float noise leaves the split between y and z open
};

class QuatEulerTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(QuatEulerTest, ReadsBackTheSameRotationWithAnglesInZeroTo360) {
  const EulerCase& c = GetParam();
  Quat q = Quat::fromEuler(c.given);
  Vec3 e = q.euler();
  for (float a : {e.x, e.y, e.z}) {
    EXPECT_GE(a, 0.0f);
    EXPECT_LT(a, 360.0f);
  }
  expectSameRotation(Quat::fromEuler(e), q);
  if (c.readBack) {
    EXPECT_NEAR(DeltaAngle(c.readBack->x, e.x), 0, 1e-3f) << "x " << e.x;
    EXPECT_NEAR(DeltaAngle(c.readBack->y, e.y), 0, 1e-3f) << "y " << e.y;
    EXPECT_NEAR(DeltaAngle(c.readBack->z, e.z), 0, 1e-3f) << "z " << e.z;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Angles, QuatEulerTest,
    ::testing::Values(
        EulerCase{{0, 0, 0}, Vec3{0, 0, 0}}, EulerCase{{10, 20, 30}, Vec3{10, 20, 30}},
        EulerCase{{-10, -20, -30}, Vec3{350, 340, 330}},
        EulerCase{{370, 400, -370}, Vec3{10, 40, 350}}, EulerCase{{0, 90, 0}, Vec3{0, 90, 0}},
        EulerCase{{0, 0, 180}, Vec3{0, 0, 180}}, EulerCase{{45, -135, 60}, Vec3{45, 225, 60}},
        EulerCase{{-89, 720, 1}, Vec3{271, 0, 1}},
        // x beyond ±90 reads back as the equivalent triple with x in [-90, 90].
        EulerCase{{180, 0, 0}, Vec3{0, 180, 180}}, EulerCase{{120, 30, 40}, Vec3{60, 210, 220}},
        // Straight up or down: y and z turn about one axis, all of it goes to y.
        EulerCase{{90, 50, 20}, Vec3{90, 30, 0}}, EulerCase{{-90, 50, 20}, Vec3{270, 70, 0}},
        EulerCase{{450, 10, 0}, Vec3{90, 10, 0}}, EulerCase{{89.999f, 10, 20}, {}},
        EulerCase{{-89.9999f, 200, 100}, {}}, EulerCase{{90.0001f, 5, 5}, {}}));

TEST(QuatTest, YawOfNinetyTurnsForwardToRightAndKeepsUp) {
  Quat q = Quat::fromEuler(0, 90, 0);
  expectVecNear(q * Vec3::forward(), Vec3::right());
  expectVecNear(q * Vec3::right(), {0, 0, -1});
  expectVecNear(q * Vec3::up(), Vec3::up());
}

TEST(QuatTest, PositivePitchTurnsTheNoseDown) {
  expectVecNear(Quat::fromEuler(90, 0, 0) * Vec3::forward(), Vec3::down());
}

TEST(QuatTest, FromEulerTurnsAboutZThenXThenY) {
  // z first takes up to -x; the yaw then takes -x to +z. The other order would give -x.
  Quat q = Quat::fromEuler(0, 90, 90);
  expectVecNear(q * Vec3::up(), Vec3::forward());
  expectVecNear(q * Vec3::right(), Vec3::up());
  expectSameRotation(q, Quat::fromEuler(0, 90, 0) * Quat::fromEuler(0, 0, 90));
}

TEST(QuatTest, AngleAxisNormalisesTheAxisAndIgnoresAZeroAxis) {
  expectSameRotation(Quat::angleAxis(90, {0, 5, 0}), Quat::fromEuler(0, 90, 0));
  EXPECT_EQ(Quat::angleAxis(45, Vec3::zero()), Quat::identity());
}

TEST(QuatTest, RotateKeepsLengthsAndInverseUndoes) {
  Quat q = Quat::fromEuler(33, -71, 12);
  Vec3 v{3, -4, 12};
  Vec3 turned = q * v;
  EXPECT_NEAR(turned.length(), 13.0f, 1e-4f);
  expectVecNear(q.inverse() * turned, v);
}

TEST(QuatTest, NormalizedGivesUnitLengthAndIdentityForZero) {
  Quat q = Quat(0, 3, 0, 4).normalized();
  EXPECT_NEAR(q.y, 0.6f, 1e-6f);
  EXPECT_NEAR(q.w, 0.8f, 1e-6f);
  EXPECT_EQ(Quat(0, 0, 0, 0).normalized(), Quat::identity());
}

TEST(QuatTest, LookRotationPointsForwardAlongTheDirection) {
  expectSameRotation(Quat::lookRotation(Vec3::right()), Quat::fromEuler(0, 90, 0));
  expectSameRotation(Quat::lookRotation({0, 0, -3}), Quat::fromEuler(0, 180, 0));
  Vec3 dir = Vec3{1, 2, 3}.normalized();
  Quat q = Quat::lookRotation(dir * 7);
  expectVecNear(q * Vec3::forward(), dir);
  // Up stays as upright as it can: perpendicular to forward, in the plane of forward and +y.
  Vec3 up = q * Vec3::up();
  EXPECT_NEAR(dot(up, dir), 0, 1e-5f);
  EXPECT_GT(up.y, 0);
  EXPECT_NEAR(dot(q * Vec3::right(), Vec3::up()), 0, 1e-5f);
}

TEST(QuatTest, LookRotationRollsToTheGivenUp) {
  Quat q = Quat::lookRotation(Vec3::forward(), Vec3::right());
  expectVecNear(q * Vec3::forward(), Vec3::forward());
  expectVecNear(q * Vec3::up(), Vec3::right());
}

TEST(QuatTest, LookRotationOfZeroIsIdentityAndAlongUpStillTurnsForward) {
  EXPECT_EQ(Quat::lookRotation(Vec3::zero()), Quat::identity());
  for (Vec3 dir : {Vec3::up(), Vec3::down(), Vec3{0, 4, 0}}) {
    Quat q = Quat::lookRotation(dir, Vec3::up());
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
    expectVecNear(q * Vec3::forward(), dir.normalized());
  }
}

TEST(QuatTest, FromToTurnsOneDirectionIntoTheOther) {
  expectVecNear(Quat::fromTo(Vec3::right(), {0, 2, 0}) * Vec3::right(), Vec3::up());
  Vec3 from = Vec3{1, -2, 0.5f}.normalized(), to = Vec3{-3, 0.1f, 2}.normalized();
  Quat q = Quat::fromTo(from, to);
  expectVecNear(q * from, to);
  // The shortest turn: its angle is the angle between the directions.
  EXPECT_NEAR(angleBetween(Quat::identity(), q), angleBetween(from, to), 1e-3f);
}

TEST(QuatTest, FromToOppositeDirectionsTurnsHalfwayAboutTheVertical) {
  Quat q = Quat::fromTo(Vec3::forward(), {0, 0, -1});
  expectVecNear(q * Vec3::forward(), {0, 0, -1});
  expectVecNear(q * Vec3::up(), Vec3::up());
  // Opposite vertical directions have no vertical axis to turn about, but still turn.
  expectVecNear(Quat::fromTo(Vec3::up(), Vec3::down()) * Vec3::up(), Vec3::down());
}

TEST(QuatTest, FromToOfEqualOrZeroDirectionsIsIdentity) {
  EXPECT_EQ(Quat::fromTo(Vec3::up(), {0, 3, 0}), Quat::identity());
  EXPECT_EQ(Quat::fromTo(Vec3::zero(), Vec3::up()), Quat::identity());
}

TEST(QuatTest, AngleBetweenIgnoresTheSignOfTheQuaternion) {
  Quat q = Quat::fromEuler(0, 90, 0);
  EXPECT_NEAR(angleBetween(Quat::identity(), q), 90, 1e-3f);
  EXPECT_NEAR(angleBetween(q, Quat(-q.x, -q.y, -q.z, -q.w)), 0, 1e-3f);
}

TEST(QuatTest, SlerpHalfwayIsHalfTheTurnAlongTheShorterArc) {
  Quat yaw90 = Quat::fromEuler(0, 90, 0);
  expectSameRotation(slerp(Quat::identity(), yaw90, 0.5f), Quat::fromEuler(0, 45, 0));
  expectSameRotation(slerp(Quat::identity(), yaw90, 0.25f), Quat::fromEuler(0, 22.5f, 0));
  // The same rotation with the other sign is the long way round unless the sign is flipped.
  Quat negated{-yaw90.x, -yaw90.y, -yaw90.z, -yaw90.w};
  expectSameRotation(slerp(Quat::identity(), negated, 0.5f), Quat::fromEuler(0, 45, 0));
  expectSameRotation(nlerp(Quat::identity(), negated, 0.5f), Quat::fromEuler(0, 45, 0));
}

TEST(QuatTest, InterpolationClampsT) {
  Quat a = Quat::fromEuler(10, 0, 0), b = Quat::fromEuler(0, 80, 0);
  for (auto lerp : {&slerp, &nlerp}) {
    expectSameRotation(lerp(a, b, -1), a);
    expectSameRotation(lerp(a, b, 2), b);
  }
  expectSameRotation(slerp(a, a, 0.5f), a);
}

}  // namespace
}  // namespace jr
