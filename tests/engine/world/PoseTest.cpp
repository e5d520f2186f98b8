// Placement through the hierarchy: world and local pose, conversions, re-parenting, and the
// moved flag that tells physics to teleport a body.
#include <gtest/gtest.h>

#include "tests/engine/world/ArmScene.h"

namespace jr::test {
namespace {

// Checks placement against positions worked out by hand, in the small hierarchy of ArmScene: Base
// with Arm below it, Hand below Arm, and Free on its own. Base stands at (10, 0, 0), turned a
// quarter about y and scaled by 2, so a local offset along z shows up along world x at twice its
// length. Vectors are compared per axis with a tolerance, because the values come out of rotations
// in floating point.
void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4) << "x";
  EXPECT_NEAR(a.y, b.y, 1e-4) << "y";
  EXPECT_NEAR(a.z, b.z, 1e-4) << "z";
}

using PoseTest = ArmScene;

TEST_F(PoseTest, ChildPoseComposesParentRotationAndScale) {
  expectNear(arm.pose().position(), {12, 0, 0});  // 1 m forward, scaled by 2, turned to +x
  expectNear(arm.pose().forward(), {1, 0, 0});
  expectNear(arm.pose().lossyScale(), {2, 2, 2});
  expectNear(base.pose().pointToWorld({0, 0, 1}), {12, 0, 0});
  expectNear(base.pose().pointToLocal({12, 0, 0}), {0, 0, 1});
  expectNear(base.pose().directionToWorld({0, 0, 1}), {1, 0, 0});
  expectNear(base.pose().directionToLocal({1, 0, 0}), {0, 0, 1});
}

TEST_F(PoseTest, SettingAWorldPositionWritesTheMatchingLocalOne) {
  // The offset from Base is (0, 0, 4). Undoing the quarter turn gives (-4, 0, 0), and undoing the
  // scale of 2 gives (-2, 0, 0).
  arm.pose().setPosition({10, 0, 4});
  expectNear(arm.pose().localPosition(), {-2, 0, 0});
  expectNear(arm.pose().position(), {10, 0, 4});
  arm.pose().setRotation(Quat::identity());
  expectNear(arm.pose().forward(), {0, 0, 1});
  Vec3 e = arm.pose().localEulerAngles();
  // No world rotation under a parent turned by 90 degrees needs a local turn of -90, which reads
  // back as 270.
  EXPECT_NEAR(e.y, 270, 1e-3);
}

TEST_F(PoseTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
  SceneObject free = world->find("Free");
  free.setParent(base);
  expectNear(free.pose().position(), {0, 5, 0});
  EXPECT_EQ(free.parent(), base);
  EXPECT_EQ(base.childCount(), 2);
  free.setParent(SceneObject(), false);
  EXPECT_FALSE(free.parent());
  EXPECT_EQ(base.childCount(), 1);
  // With false the local values stay as they are, so Arm's local (0, 0, 1) becomes its world
  // position.
  arm.setParent(SceneObject(), false);
  expectNear(arm.pose().position(), {0, 0, 1});
}

TEST_F(PoseTest, ParentCannotMoveBelowItsOwnChild) {
  base.setParent(world->find("Hand"));
  EXPECT_FALSE(base.parent());
  EXPECT_TRUE(world->log().contains("below its own child"));
}

TEST_F(PoseTest, ReparentingUnderAnInactiveObjectDeactivatesInTheHierarchy) {
  SceneObject free = world->find("Free");
  base.setActive(false);
  free.setParent(arm);
  EXPECT_FALSE(free.activeInHierarchy());
  // find() passes over objects that are inactive in the hierarchy. Free's own flag was not
  // touched, so leaving the inactive parent is enough to bring it back.
  EXPECT_FALSE(world->find("Free"));
  free.setParent(SceneObject());
  EXPECT_TRUE(world->find("Free"));
}

TEST_F(PoseTest, EveryPoseWriteMarksTheObjectAndItsDescendantsMoved) {
  clearMoved();
  // The true asks for world axes: x goes from 10 to 11 although Base is turned.
  base.pose().translate({1, 0, 0}, true);
  EXPECT_TRUE(moved("Arm"));
  EXPECT_TRUE(moved("Hand"));
  expectNear(base.pose().position(), {11, 0, 0});
}

TEST_F(PoseTest, LookAtTurnsForwardTowardsTheTarget) {
  SceneObject free = world->find("Free");
  free.pose().lookAt({0, 5, -10});
  expectNear(free.pose().forward(), {0, 0, -1});
  free.pose().rotate({0, 90, 0});
  expectNear(free.pose().forward(), {-1, 0, 0});
  // Without the flag the move follows the object's own axes: 2 m forward, which is now world -x.
  free.pose().translate({0, 0, 2});
  expectNear(free.pose().position(), {-2, 5, 0});
}

TEST_F(PoseTest, HandleOfADestroyedObjectReadsEmptyAndIgnoresWrites) {
  SceneObject free = world->find("Free");
  Pose pose = free.pose();
  free.destroy();
  world->runFrame();
  EXPECT_FALSE(pose);
  EXPECT_EQ(free.name(), "");
  pose.setPosition({1, 1, 1});
  free.setActive(true);
  EXPECT_EQ(pose.position(), Vec3{});
}

}  // namespace
}  // namespace jr::test
