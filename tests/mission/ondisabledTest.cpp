/*
 * Checks a script that destroys its object once it becomes disabled, whether through its own flag,
 * an ancestor or the script itself. Destruction is deferred, so each test disables, then runs a
 * frame and looks at the handle, which turns false when the object is gone.
 */
#include "mission/ondisabled.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

TEST(ondisabledTest, ObjectIsDestroyedAtTheEndOfTheFrameItIsDisabledIn) {
  enum class How { OwnFlag, Parent, Grandparent, Script };
  for (How how : {How::OwnFlag, How::Parent, How::Grandparent, How::Script}) {
    SCOPED_TRACE(static_cast<int>(how));
    auto world = worldWithScene(R"({"objects": [
      {"name": "Top", "children": [{"name": "Mid", "children": [
        {"name": "Leaf", "scripts": [{"class": "ondisabled"}]}]}]}]})");
    // The object is active for one frame first, so what follows is a real change from enabled to
    // disabled.
    world->runFrame();
    SceneObject leaf = world->findByPath("/Top/Mid/Leaf");
    switch (how) {
      case How::OwnFlag:
        leaf.setActive(false);
        break;
      case How::Parent:
        world->findByPath("/Top/Mid").setActive(false);
        break;
      case How::Grandparent:
        world->findByPath("/Top").setActive(false);
        break;
      case How::Script:
        leaf.script<ondisabled>()->setEnabled(false);
        break;
    }
    EXPECT_TRUE(leaf) << "destruction waits for the end of the frame";
    world->runFrame();
    EXPECT_FALSE(leaf);
    EXPECT_TRUE(world->findByPath("/Top/Mid")) << "only its own object goes";
  }
}

TEST(ondisabledTest, ObjectThatStartsHiddenStaysUntilItIsDisabledAfterShowing) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "Box", "active": false, "scripts": [{"class": "ondisabled"}]}]})");
  // Being inactive from the start is not a change to disabled: the script has never been enabled,
  // so two frames pass and the object remains.
  world->runFrames(2);
  SceneObject box = world->findByPath("/Box");
  ASSERT_TRUE(box);
  box.setActive(true);
  world->runFrame();
  ASSERT_TRUE(box);
  box.setActive(false);
  world->runFrame();
  EXPECT_FALSE(box);
}

}  // namespace
}  // namespace jr::test
