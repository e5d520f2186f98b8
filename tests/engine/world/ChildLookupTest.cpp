// A child by name and an object by path, for small families (searched in place) and large
// ones (indexed): the first child in child order, kept right through renames, re-parenting,
// activation and destruction; and the name and tag indexes after many destructions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RecordingScripts.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// Checks child and path lookups against handles kept in creation order. Each test runs once per
// family size, on a parent whose children are named Child0, Child1 and so on, then changes the
// family and looks again. The tests outside the fixture do the same for root objects, template
// copies and the name and tag lookups. Destroyed objects stay findable until a frame has run, so
// tests call runFrame before they expect a name to be gone. The tests use children up to index 4,
// so a family needs at least five.
class ChildLookupTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    registerTestScripts();
    world = worldWithScene(R"({"objects": []})");
    parent = world->createObject("Parent");
    for (int i = 0; i < GetParam(); ++i) {
      SceneObject child = world->createObject("Child" + std::to_string(i));
      child.setParent(parent);
      children.push_back(child);
    }
  }
  std::unique_ptr<EngineWorld> world;
  SceneObject parent;
  std::vector<SceneObject> children;
};

TEST_P(ChildLookupTest, FindsEveryChildByNameAndByPath) {
  for (size_t i = 0; i < children.size(); ++i) {
    const std::string name = "Child" + std::to_string(i);
    EXPECT_EQ(parent.findChild(name), children[i]) << name;
    EXPECT_EQ(world->findByPath("/Parent/" + name), children[i]) << name;
  }
  // A prefix of every child's name must match none of them, and a parent is not found among its
  // own children.
  EXPECT_FALSE(parent.findChild("Child"));
  EXPECT_FALSE(parent.findChild("Parent"));
  EXPECT_FALSE(world->findByPath("/Parent/Nobody"));
}

TEST_P(ChildLookupTest, RenamedChildIsFoundUnderItsNewNameOnly) {
  // A handle copied from the list refers to the same object, so the rename also shows through
  // children[1].
  SceneObject second = children[1];
  second.setName("Renamed");
  EXPECT_EQ(parent.findChild("Renamed"), second);
  EXPECT_FALSE(parent.findChild("Child1"));
  EXPECT_EQ(world->findByPath("/Parent/Renamed"), second);
  // Taking an earlier sibling's name: the first in child order wins, whoever was named first.
  children.back().setName("Child0");
  EXPECT_EQ(parent.findChild("Child0"), children[0]);
  // With the first holder renamed away, the last child is the only one left called Child0 and must
  // come forward.
  children[0].setName("Other");
  EXPECT_EQ(parent.findChild("Child0"), children.back());
  children[0].setName("Child0");
  EXPECT_EQ(parent.findChild("Child0"), children[0]) << "a rename keeps its place among siblings";
}

TEST_P(ChildLookupTest, ReparentedChildMovesToItsNewParent) {
  SceneObject other = world->createObject("Other");
  SceneObject moved = children[2];
  moved.setParent(other);
  EXPECT_FALSE(parent.findChild("Child2"));
  EXPECT_EQ(other.findChild("Child2"), moved);
  EXPECT_EQ(world->findByPath("/Other/Child2"), moved);
  // Back under the first parent it comes last in child order, so an older namesake wins.
  children[0].setName("Child2");
  // Two children of the parent are now called Child2. The returning one was created later and also
  // joins at the end, so children[0] wins.
  moved.setParent(parent);
  EXPECT_EQ(parent.findChild("Child2"), children[0]);
  EXPECT_EQ(parent.child(parent.childCount() - 1), moved);
  // Made a root, it is found by a one-segment path.
  moved.setParent(SceneObject());
  // The namesake still under the parent is no root, so it does not compete for this path.
  EXPECT_EQ(world->findByPath("/Child2"), moved);
  EXPECT_EQ(parent.findChild("Child2"), children[0]);
}

TEST_P(ChildLookupTest, InactiveChildrenAreFoundAndDestroyedOnesAreNotAfterTheFrame) {
  children[3].setActive(false);
  EXPECT_EQ(parent.findChild("Child3"), children[3]) << "a child lookup sees inactive children";
  // Destruction is only requested here; the handle and the lookup both hold until runFrame.
  children[4].destroy();
  EXPECT_EQ(parent.findChild("Child4"), children[4]) << "until the end of the frame";
  world->runFrame();
  EXPECT_FALSE(parent.findChild("Child4"));
  EXPECT_FALSE(world->findByPath("/Parent/Child4"));
  // A new object in the freed record under the same name is found, not the old handle.
  SceneObject again = world->createObject("Child4");
  again.setParent(parent);
  EXPECT_EQ(parent.findChild("Child4"), again);
  // The old handle must stay different from the new object even though name and parent are the
  // same.
  EXPECT_NE(again, children[4]);
}

TEST_P(ChildLookupTest, DestroyingTheParentTakesItsChildrenOutOfTheIndex) {
  parent.destroy();
  world->runFrame();
  EXPECT_FALSE(world->findByPath("/Parent/Child0"));
  // New objects reuse the records; none of them shows up as a child of the old parent.
  SceneObject parentAgain = world->createObject("Parent");
  // These objects stay roots. If a link or index entry of the old family survived, one of them
  // could turn up under the new parent.
  for (int i = 0; i < GetParam(); ++i) world->createObject("Child" + std::to_string(i));
  EXPECT_EQ(parentAgain.childCount(), 0);
  EXPECT_FALSE(parentAgain.findChild("Child0"));
  EXPECT_FALSE(world->findByPath("/Parent/Child0"));
  // Both lookups must agree on the one Child0 that is left, now a root.
  EXPECT_EQ(world->findByPath("/Child0"), world->find("Child0"));
}

// 6 children are searched in place, 40 through the index.
INSTANTIATE_TEST_SUITE_P(FamilySizes, ChildLookupTest, ::testing::Values(6, 40));

TEST(PathLookupTest, ThreeLevelPathsAmongManyRootsTakeTheEarliestRoot) {
  registerTestScripts();
  auto world = worldWithScene(R"({"objects": [
      {"name": "Car", "children": [{"name": "Body", "children": [{"name": "Wheel"}]}]},
      {"name": "Car", "children": [{"name": "Body", "children": [{"name": "Seat"}]}]}]})");
  // The extra roots have no children, so a lookup that picked one of them would fail on Body.
  for (int i = 0; i < 100; ++i) world->createObject("Car");
  EXPECT_TRUE(world->findByPath("/Car/Body/Wheel"));
  // The second Car does have a Seat, but the walk does not go back to try another root once the
  // first one lacks it.
  EXPECT_FALSE(world->findByPath("/Car/Body/Seat")) << "only the earliest root is walked";
  EXPECT_TRUE(world->findByPath("Car/Body/Wheel")) << "the leading slash is optional";
  EXPECT_FALSE(world->findByPath("/Car/Body/Wheel/"));
  EXPECT_FALSE(world->findByPath(""));

  SceneObject first = world->findByPath("/Car");
  // The name passes to the second Car from the scene, not to one of the hundred made later.
  first.setName("OldCar");
  EXPECT_TRUE(world->findByPath("/Car/Body/Seat")) << "the next root of that name";
  EXPECT_TRUE(world->findByPath("/OldCar/Body/Wheel"));
  // Taking the name back restores the first place, because roots of one name rank by their order
  // and not by when they were named.
  first.setName("Car");
  EXPECT_TRUE(world->findByPath("/Car/Body/Wheel")) << "the earliest again";
  first.destroy();
  world->runFrame();
  EXPECT_TRUE(world->findByPath("/Car/Body/Seat"));
}

TEST(PathLookupTest, ManyRootsComeAndGoAndEveryOneLeftIsFound) {
  registerTestScripts();
  auto world = worldWithScene(R"({"objects": []})");
  std::vector<SceneObject> roots;
  for (int i = 0; i < 5000; ++i) roots.push_back(world->createObject("R" + std::to_string(i)));
  // Going down from 4999 in steps of 7 hits the indices that leave 1 when divided by 7, down to 1
  // itself: 715 roots, removed from last to first.
  for (int i = 4999; i >= 0; i -= 7) roots[static_cast<size_t>(i)].destroy();
  world->runFrame();
  // Destroyed roots are skipped, since their handles are empty after the frame. Root 5 becomes S5,
  // while root 15 is already gone and is found under neither name.
  for (int i = 0; i < 5000; i += 5)
    if (roots[static_cast<size_t>(i)])
      roots[static_cast<size_t>(i)].setName("S" + std::to_string(i));
  for (int i = 0; i < 5000; ++i) {
    SCOPED_TRACE(i);
    const SceneObject& root = roots[static_cast<size_t>(i)];
    const std::string first = "/R" + std::to_string(i), renamed = "/S" + std::to_string(i);
    if (!root) {
      EXPECT_FALSE(world->findByPath(first));
      EXPECT_FALSE(world->findByPath(renamed));
    } else if (i % 5 == 0) {
      // A renamed root must be reachable by its new name and no longer by the old one, so a stale
      // entry would show here.
      EXPECT_EQ(world->findByPath(renamed), root);
      EXPECT_FALSE(world->findByPath(first));
    } else {
      EXPECT_EQ(world->findByPath(first), root);
    }
  }
}

TEST(PathLookupTest, TemplateCopiesAreFoundByPathAndGoneOnceDestroyed) {
  registerTestScripts();
  auto world = worldWithScene(R"({"objects": []})");
  // Builds the template as JSON text, with a comma before each child but the first; the closing
  // brackets are added when it is registered.
  std::string tenChildren = R"({"name": "Crate", "children": [)";
  for (int i = 0; i < 10; ++i)
    tenChildren += (i ? ", " : "") + std::string(R"({"name": "Slat)") + std::to_string(i) + "\"}";
  world->addTemplateSource("Crate", tenChildren + "]}");
  ObjectTemplate crate = world->findTemplate("Crate");
  ASSERT_TRUE(crate);
  SceneObject copy = world->instantiate(crate);
  // Copies keep the child order of the template, so Slat9 is the child at index 9.
  EXPECT_EQ(copy.findChild("Slat9"), copy.child(9));
  EXPECT_EQ(world->findByPath("/Crate(Clone)/Slat7"), copy.child(7));
  copy.destroy();
  world->runFrame();
  EXPECT_FALSE(world->findByPath("/Crate(Clone)/Slat7"));
  // The second copy has the same root name as the destroyed one, so the path must lead to the new
  // children.
  SceneObject next = world->instantiate(crate);
  EXPECT_EQ(world->findByPath("/Crate(Clone)/Slat7"), next.child(7));
}

TEST(IndexAfterManyDestroysTest, NamesTagsAndPathsStayInCreationOrder) {
  registerTestScripts();
  auto world = worldWithScene(R"({"objects": []})");
  std::vector<SceneObject> objects;
  for (int i = 0; i < 3000; ++i) {
    SceneObject o = world->createObject(i % 2 ? "Odd" : "Even");
    // Names alternate by twos and tags go by threes, so the two indexes group the same objects
    // differently.
    o.setTag(i % 3 ? "Untagged" : "Third");
    objects.push_back(o);
  }
  // Destroy every object but each tenth, in a scattered order, over a few frames.
  for (int round = 0; round < 3; ++round) {
    // Round 0 takes indices 0, 3, 6 and so on, round 1 starts at 1 and round 2 at 2, so each index
    // comes up once. Multiples of ten are spared, which leaves 300 of 3000.
    for (size_t i = static_cast<size_t>(round); i < objects.size(); i += 3)
      if (i % 10 != 0) objects[i].destroy();
    world->runFrame();
  }
  std::vector<SceneObject> survivors;
  for (size_t i = 0; i < objects.size(); i += 10) survivors.push_back(objects[i]);
  for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(static_cast<bool>(objects[i]), i % 10 == 0);

  EXPECT_EQ(world->find("Even"), survivors[0]);
  EXPECT_EQ(world->findAll("Even"), survivors) << "every tenth is even, in creation order";
  EXPECT_TRUE(world->findAll("Odd").empty());
  EXPECT_FALSE(world->find("Odd"));
  std::vector<SceneObject> third;
  // Survivors are multiples of 10 and this tag went to multiples of 3, so multiples of 30 carry
  // it: 100 objects, which leaves 200 untagged.
  for (size_t i = 0; i < objects.size(); i += 30) third.push_back(objects[i]);
  EXPECT_EQ(world->findAllWithTag("Third"), third);
  EXPECT_EQ(world->findAllWithTag("Untagged").size(), survivors.size() - third.size());
  EXPECT_EQ(world->findByPath("/Even"), survivors[0]);

  // Records are reused: new objects join the indexes after the survivors.
  SceneObject late = world->createObject("Even");
  late.setTag("Third");
  EXPECT_EQ(world->findAll("Even").back(), late);
  EXPECT_EQ(world->findAllWithTag("Third").back(), late);
  survivors[0].destroy();
  world->runFrame();
  // Object 0 is gone, so the next survivor, object 10, comes first by name and by path.
  EXPECT_EQ(world->find("Even"), survivors[1]);
  EXPECT_EQ(world->findByPath("/Even"), survivors[1]);
}

}  // namespace
}  // namespace jr::test
