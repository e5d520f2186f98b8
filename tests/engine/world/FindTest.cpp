// Finding objects by name and tag: active objects only, the earliest created first, and the
// indexes kept current through rename, re-tag, activation and destruction.
#include <gtest/gtest.h>

#include "tests/engine/world/RecordingScripts.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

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
  EXPECT_EQ(trucks[1].pose().position(), (Vec3{5, 0, 0}));
  EXPECT_EQ(world->findWithTag("car"), trucks[0]);
  EXPECT_EQ(world->findAllWithTag("car").size(), 2u);
}

TEST_F(FindTest, InactiveObjectsAndChildrenOfInactiveOnesAreNotFound) {
  EXPECT_FALSE(world->find("Hidden"));
  EXPECT_FALSE(world->findWithTag("secret"));
  EXPECT_FALSE(world->find("Inner")) << "its own flag is on, its parent's is off";
  EXPECT_TRUE(world->findByPath("/Root/Inner")) << "paths reach inactive objects";
  world->findByPath("/Root").setActive(true);
  EXPECT_TRUE(world->find("Inner"));
  EXPECT_TRUE(world->findWithTag("deep"));
}

TEST_F(FindTest, DeactivatingTheFirstFindsTheNext) {
  auto trucks = world->findAll("Truck");
  trucks[0].setActive(false);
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
  EXPECT_EQ(names, (std::vector<std::string>{"Truck", "Truck", "Hidden", "Root", "Inner"}));
}

}  // namespace
}  // namespace jr::test
