// Every pose write, on a root and on a child: the value read back, the moved flag on the object
// and its descendants only, and a handle whose object is gone (or whose record was reused).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/engine/world/ArmScene.h"

namespace jr::test {
namespace {

bool near(Vec3 a, Vec3 b) { return distance(a, b) < 1e-4f; }
bool near(Quat a, Quat b) { return std::abs(dot(a, b)) > 1 - 1e-6f; }

struct PoseWrite {
  const char* name;
  std::function<void(Pose)> write;
  std::function<bool(Pose)> holds;  // the write's effect, read back
};

const Quat kTurn = Quat::fromEuler(0, 30, 0);

const PoseWrite kWrites[] = {
    {"setPosition",
     [](Pose p) {
       p.setPosition({1, 2, 3});
     },
     [](Pose p) {
       return near(p.position(), {1, 2, 3});
     }},
    {"setLocalPosition",
     [](Pose p) {
       p.setLocalPosition({1, 2, 3});
     },
     [](Pose p) {
       return near(p.localPosition(), {1, 2, 3});
     }},
    {"setRotation", [](Pose p) { p.setRotation(kTurn); },
     [](Pose p) { return near(p.rotation(), kTurn); }},
    {"setLocalRotation", [](Pose p) { p.setLocalRotation(kTurn); },
     [](Pose p) { return near(p.localRotation(), kTurn); }},
    {"setLocalScale",
     [](Pose p) {
       p.setLocalScale({2, 3, 4});
     },
     [](Pose p) {
       return near(p.localScale(), {2, 3, 4});
     }},
    {"setPositionAndRotation",
     [](Pose p) {
       p.setPositionAndRotation({1, 2, 3}, kTurn);
     },
     [](Pose p) {
       return near(p.position(), {1, 2, 3}) && near(p.rotation(), kTurn);
     }},
    {"setPositionAndUnitRotation",
     [](Pose p) {
       p.setPositionAndUnitRotation({1, 2, 3}, kTurn);
     },
     [](Pose p) {
       return near(p.position(), {1, 2, 3}) && near(p.rotation(), kTurn);
     }},
    {"setEulerAngles",
     [](Pose p) {
       p.setEulerAngles({0, 30, 0});
     },
     [](Pose p) { return near(p.rotation(), kTurn); }},
};

using PoseWritesTest = ArmScene;

TEST_F(PoseWritesTest, EveryWriteTakesAndMarksTheObjectAndItsDescendantsOnly) {
  // Base is a root with descendants, Arm a child with one, Free a root without any.
  struct Target {
    const char* name;
    std::vector<const char*> marked, unmarked;
  };
  const Target targets[] = {{"Base", {"Base", "Arm", "Hand"}, {"Free"}},
                            {"Arm", {"Arm", "Hand"}, {"Base", "Free"}},
                            {"Free", {"Free"}, {"Base", "Arm", "Hand"}}};
  for (const PoseWrite& w : kWrites) {
    for (const Target& t : targets) {
      SCOPED_TRACE(std::string(w.name) + " on " + t.name);
      clearMoved();
      Pose pose = world->find(t.name).pose();
      w.write(pose);
      EXPECT_TRUE(w.holds(pose));
      for (const char* name : t.marked) EXPECT_TRUE(moved(name)) << name;
      for (const char* name : t.unmarked) EXPECT_FALSE(moved(name)) << name;
    }
  }
}

TEST_F(PoseWritesTest, RootAndChildReadTheirWorldPoseFromTheHierarchy) {
  // Base turns a quarter about y and doubles: Arm's local (0, 0, 1) is 2 m along world x.
  EXPECT_TRUE(near(world->find("Arm").pose().position(), {12, 0, 0}));
  EXPECT_TRUE(near(world->find("Arm").pose().rotation(), Quat::fromEuler(0, 90, 0)));
  EXPECT_TRUE(near(world->find("Free").pose().position(), {0, 5, 0}));
  EXPECT_TRUE(near(world->find("Free").pose().rotation(), Quat::identity()));
}

TEST_F(PoseWritesTest, HandleOfAGoneObjectIgnoresEveryWriteEvenWhenItsRecordIsReused) {
  SceneObject free = world->find("Free");
  const Pose stale = free.pose();
  ObjectRecordHead* head = free.ref().head();
  free.destroy();
  world->runFrame();
  // New objects until one takes the freed record with its next generation.
  SceneObject reuser;
  for (int i = 0; i < 64 && !reuser; ++i) {
    SceneObject made = world->createObject("New");
    if (made.ref().head() == head) reuser = made;
  }
  for (const PoseWrite& w : kWrites) {
    SCOPED_TRACE(w.name);
    w.write(stale);
    EXPECT_FALSE(stale);
    EXPECT_EQ(stale.position(), Vec3{});
    EXPECT_EQ(stale.localScale(), Vec3::one());
    if (reuser) {
      EXPECT_EQ(reuser.pose().position(), Vec3{});
      EXPECT_EQ(reuser.pose().localRotation(), Quat::identity());
      EXPECT_EQ(reuser.pose().localScale(), Vec3::one());
    }
  }
  EXPECT_TRUE(reuser) << "no new object took the freed record; the reuse case went untested";
}

}  // namespace
}  // namespace jr::test
