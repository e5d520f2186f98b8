/*
 * Checks scripts that show, hide or re-parent objects according to what else is visible. The
 * switching scripts look at the scene during a frame, so a change made by a test takes effect only
 * after the next runFrame. parento depends on checkoff: it takes its new parent from the o2 of the
 * switch on the object named Walls. The scenes are built so that the starting state differs from
 * the expected one in at least one case, which shows that the script did the work.
 */
#include "mission/checkoff.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

TEST(checkoffTest, ShowsTheSecondObjectExactlyWhileTheFirstIsHidden) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "Parent", "children": [{"name": "First", "active": false}]},
    {"name": "Second", "active": false},
    {"name": "Switch", "scripts": [{"class": "checkoff", "fields": {"o1": "/Parent/First", "o2": "/Second"}}]}]})");
  world->runFrame();
  EXPECT_TRUE(world->findByPath("/Second").activeSelf());
  world->findByPath("/Parent/First").setActive(true);
  EXPECT_TRUE(world->findByPath("/Second").activeSelf()) << "hidden on the next frame";
  world->runFrame();
  EXPECT_FALSE(world->findByPath("/Second").activeSelf());
  // First keeps its own active flag here, so the result shows that visibility through the parents
  // is what counts.
  world->findByPath("/Parent").setActive(false);
  world->runFrame();
  EXPECT_TRUE(world->findByPath("/Second").activeSelf()) << "a hidden parent hides the first";
}

TEST(parentoTest, MovesUnderTheObjectTheWallsSwitchShows) {
  // Brick has no fields of its own; the parent has to be found by way of the switch on Walls.
  auto world = worldWithScene(R"({"objects": [
    {"name": "Shown", "position": [10, 0, 0]},
    {"name": "Walls", "scripts": [{"class": "checkoff", "fields": {"o2": "/Shown"}}]},
    {"name": "Brick", "position": [3, 4, 5], "scripts": [{"class": "parento"}]}]})");
  world->runFrame();
  SceneObject brick = world->findByPath("/Shown/Brick");
  ASSERT_TRUE(brick);
  // Under a parent at x = 10 the local position must become (-7, 4, 5) to keep this place.
  EXPECT_EQ(brick.pose().position(), (Vec3{3, 4, 5})) << "it stays where it was in the world";
  world->findByPath("/Shown").setActive(false);
  EXPECT_FALSE(brick.activeInHierarchy());
}

TEST(parentoTest, WithoutAWallsSwitchTheObjectStaysAtTheTop) {
  auto world =
      worldWithScene(R"({"objects": [{"name": "Brick", "scripts": [{"class": "parento"}]}]})");
  world->runFrame();
  EXPECT_FALSE(world->findByPath("/Brick").parent());
}

TEST(enablecheckTest, SirenShowsWithThePlayViewAndOwnOnlyWhenNeitherViewShows) {
  struct Case {
    bool game, cam2, siren, own;
  };
  // The siren follows the game view alone, while own needs both views hidden. The four objects
  // start shown, so a false has to come from the scripts.
  const Case cases[] = {
      {false, false, false, true},
      {true, false, true, false},
      {false, true, false, false},
      {true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.game << c.cam2);
    auto world = worldWithScene(R"({"objects": [
      {"name": "Game"}, {"name": "Cam2"}, {"name": "Siren"}, {"name": "Own"},
      {"name": "Check", "scripts": [
        {"class": "enablecheck", "fields": {"gam": "/Game", "siren": "/Siren"}},
        {"class": "enablecheck2", "fields": {"gam": "/Game", "cam2": "/Cam2", "own": "/Own"}}]}]})");
    world->findByPath("/Game").setActive(c.game);
    world->findByPath("/Cam2").setActive(c.cam2);
    world->runFrame();
    EXPECT_EQ(world->findByPath("/Siren").activeSelf(), c.siren);
    EXPECT_EQ(world->findByPath("/Own").activeSelf(), c.own);
  }
}

}  // namespace
}  // namespace jr::test
