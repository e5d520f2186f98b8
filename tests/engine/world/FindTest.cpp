// Finding objects by name and tag: active objects only, the earliest created first, and the
// indexes kept current through rename, re-tag, activation and destruction.
#include <gtest/gtest.h>

#include "tests/support/RecordingScripts.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// Checks lookups by name and tag against a small scene with two namesakes, a hidden object and a
// child under an inactive parent. Each fixture test makes one kind of change and looks again. The
// last test makes random changes to a growing set of objects and, after each one, compares the
// lookups with a list worked out from the objects themselves. Lookups by path also reach inactive
// objects, so tests use them to get hold of what a name cannot find.
class FindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTestScripts();
    world = worldWithScene(R"({"objects": [
        {"name": "Truck", "tag": "car"},
        {"name": "Truck", "tag": "car", "position": [5, 0, 0]},
        {"name": "Hidden", "tag": "secret", "active": false},
        {"name": "Root", "active": false, "children": [{"name": "Inner", "tag": "deep"}]}]})");
  }
  std::unique_ptr<EngineWorld> world;
};

TEST_F(FindTest, FindsTheEarliestCreatedActiveObject) {
  auto trucks = world->findAll("Truck");
  ASSERT_EQ(trucks.size(), 2u);
  EXPECT_EQ(world->find("Truck"), trucks[0]);
  // The position tells the two namesakes apart and shows that the list follows the scene's order.
  EXPECT_EQ(trucks[1].pose().position(), (Vec3{5, 0, 0}));
  EXPECT_EQ(world->findWithTag("car"), trucks[0]);
  EXPECT_EQ(world->findAllWithTag("car").size(), 2u);
}

TEST_F(FindTest, InactiveObjectsAndChildrenOfInactiveOnesAreNotFound) {
  EXPECT_FALSE(world->find("Hidden"));
  EXPECT_FALSE(world->findWithTag("secret"));
  EXPECT_FALSE(world->find("Inner")) << "its own flag is on, its parent's is off";
  EXPECT_TRUE(world->findByPath("/Root/Inner")) << "paths reach inactive objects";
  // Only the parent's flag changes. The child becomes findable by name and by tag because its own
  // flag was on already.
  world->findByPath("/Root").setActive(true);
  EXPECT_TRUE(world->find("Inner"));
  EXPECT_TRUE(world->findWithTag("deep"));
}

TEST_F(FindTest, DeactivatingTheFirstFindsTheNext) {
  auto trucks = world->findAll("Truck");
  trucks[0].setActive(false);
  // The lookup follows the switch at once; no frame has to run in between.
  EXPECT_EQ(world->find("Truck"), trucks[1]);
  trucks[0].setActive(true);
  EXPECT_EQ(world->find("Truck"), trucks[0]) << "reactivation keeps the creation order";
}

TEST_F(FindTest, RenameAndRetagMoveTheObjectBetweenKeys) {
  SceneObject first = world->find("Truck");
  first.setName("_Car");
  first.setTag("player");
  EXPECT_EQ(world->find("_Car"), first);
  EXPECT_EQ(world->findWithTag("player"), first);
  EXPECT_EQ(world->findAll("Truck").size(), 1u);
  EXPECT_EQ(world->findAllWithTag("car").size(), 1u);
  SceneObject hidden = world->findByPath("/Hidden");
  // The rename happens while the object is inactive. It must show up under the new name once it is
  // switched on.
  hidden.setName("Shown");
  EXPECT_FALSE(world->find("Shown"));
  hidden.setActive(true);
  EXPECT_EQ(world->find("Shown"), hidden);
}

TEST_F(FindTest, DestroyedObjectIsFoundUntilTheEndOfTheFrameOnly) {
  SceneObject first = world->find("Truck");
  first.destroy();
  EXPECT_EQ(world->find("Truck"), first);
  world->runFrame();
  // The name still finds the second truck, so the test compares handles and does not expect an
  // empty result.
  EXPECT_FALSE(world->find("Truck") == first);
  EXPECT_EQ(world->findAll("Truck").size(), 1u);
}

TEST_F(FindTest, UnknownNamesFindNothing) {
  EXPECT_FALSE(world->find("Nobody"));
  EXPECT_FALSE(world->findWithTag("nobody"));
  EXPECT_TRUE(world->findAll("Nobody").empty());
  EXPECT_FALSE(world->findByPath("/Root/Nobody"));
  EXPECT_FALSE(world->findByPath(""));
}

TEST_F(FindTest, AllObjectsComeInCreationOrder) {
  std::vector<std::string> names;
  for (const auto& o : world->allObjects()) names.push_back(o.name());
  // Inner comes last, after the parent that holds it; inactive objects are listed too.
  EXPECT_EQ(names, (std::vector<std::string>{"Truck", "Truck", "Hidden", "Root", "Inner"}));
}

// Hidden objects keep their place among those of their name and tag: after any mix of hiding,
// showing, parents hidden above them, renames, re-tags and destruction, the lookups see
// exactly the active objects, the earliest created first.
TEST(FindOrderTest, LookupsFollowActivationRenamesAndDestructionInCreationOrder) {
  registerTestScripts();
  auto world = worldWithScene(R"({"objects": []})");
  std::vector<SceneObject> made;
  for (int i = 0; i < 40; ++i) made.push_back(world->createObject("Same"));
  // Pairs them up: object 0 holds 1, 5 holds 6, and so on up to 35 holding 36. Switching off or
  // destroying a parent then affects a second object.
  for (int i = 0; i < 8; ++i)
    made[static_cast<size_t>(i * 5 + 1)].setParent(made[static_cast<size_t>(i * 5)]);
  // A fixed seed repeats the same sequence, so a failing round can be run again.
  Random random(5);
  for (int round = 0; round < 400; ++round) {
    // The upper bound is exclusive, otherwise the index could run past the end. The handle drawn
    // may be empty, so the cases that change an object test it first.
    SceneObject o = made[static_cast<size_t>(random.range(0, static_cast<int>(made.size())))];
    switch (random.range(0, 6)) {
      case 0:
      case 1:
        if (o) o.setActive(!o.activeSelf());
        break;
      case 2:
        if (o) o.setName(o.name() == "Same" ? "Other" : "Same");
        break;
      case 3:
        if (o) o.setTag(o.tag() == "Untagged" ? "odd" : "Untagged");
        break;
      case 4:
        // Destroys on about one draw in four so that enough objects remain. The frame runs either
        // way, so the handles of the destroyed are empty before the comparison.
        if (o && random.range(0, 4) == 0) o.destroy();
        world->runFrame();
        break;
      default:
        // Objects are only ever appended, so the list stays in creation order, which the
        // comparison below relies on.
        made.push_back(world->createObject(random.range(0, 2) ? "Same" : "Other"));
    }
    for (const char* name : {"Same", "Other"}) {
      // The expected result comes from the flags and names of the objects, not from a lookup, so
      // an index that has fallen behind shows up in the same round.
      std::vector<SceneObject> expected;
      for (const SceneObject& m : made)
        if (m && m.activeInHierarchy() && m.name() == name) expected.push_back(m);
      ASSERT_EQ(world->findAll(name), expected) << name << " after round " << round;
      // With no match, the single lookup must equal an empty handle.
      ASSERT_EQ(world->find(name), expected.empty() ? SceneObject() : expected.front());
    }
    for (const char* tag : {"Untagged", "odd"}) {
      std::vector<SceneObject> expected;
      for (const SceneObject& m : made)
        if (m && m.activeInHierarchy() && m.tag() == tag) expected.push_back(m);
      // Tags get the same check as names, since an object keeps a separate place under each.
      ASSERT_EQ(world->findAllWithTag(tag), expected) << tag << " after round " << round;
      ASSERT_EQ(world->findWithTag(tag), expected.empty() ? SceneObject() : expected.front());
    }
  }
}

}  // namespace
}  // namespace jr::test
