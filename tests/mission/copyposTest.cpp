/*
 * Checks scripts that make one object follow another. The pose copier acts at the moment its
 * object is enabled, so its test switches the object on and off without running a frame. The
 * rotation and mesh copiers act during frames, so their tests change the source between two frames
 * and look again.
 */
#include "mission/copypos.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

TEST(copyposTest, TakesThePoseEachTimeItIsEnabledAndTheVelocityWhenAsked) {
  for (bool velocit : {false, true}) {
    SCOPED_TRACE(velocit);
    std::string scene = R"({"objects": [
      {"name": "Source", "position": [1, 2, 3], "rotation": [0, 90, 0], "body": {"useGravity": false}},
      {"name": "Copy", "active": false, "body": {"useGravity": false},
       "scripts": [{"class": "copypos", "fields": {"cop": "/Source", "velocit": VEL}}]}]})";
    scene.replace(scene.find("VEL"), 3, velocit ? "true" : "false");
    auto world = worldWithScene(scene);
    SceneObject source = world->findByPath("/Source");
    SceneObject copy = world->findByPath("/Copy");
    // The copy starts inactive so that the source already has its velocity when the copy is first
    // enabled.
    source.body().setVelocity({0, 0, 6});
    copy.setActive(true);
    EXPECT_EQ(copy.pose().position(), (Vec3{1, 2, 3}));
    EXPECT_LT(angleBetween(copy.pose().rotation(), source.pose().rotation()), 0.01f);
    EXPECT_EQ(copy.body().velocity(), velocit ? Vec3(0, 0, 6) : Vec3::zero());
    copy.setActive(false);
    source.pose().setPosition({7, 7, 7});
    // The source moved while the copy was off, so a pose taken only on the first enable would
    // still be (1, 2, 3).
    copy.setActive(true);
    EXPECT_EQ(copy.pose().position(), (Vec3{7, 7, 7}));
  }
}

TEST(copyrotationTest, BothRotationCopiersFollowTheirTargetEveryFrame) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "Cam", "rotation": [10, 20, 0]},
    {"name": "A", "position": [5, 0, 0], "scripts": [{"class": "copyrotation", "fields": {"target": "/Cam"}}]},
    {"name": "B", "scripts": [{"class": "rotcopy", "fields": {"cam": "/Cam"}}]}]})");
  world->runFrame();
  Pose cam = world->findByPath("/Cam").pose();
  // Turning the target after a frame has run tells following from a single copy made at the start.
  cam.setEulerAngles({0, 135, 0});
  world->runFrame();
  for (const char* path : {"/A", "/B"})
    EXPECT_LT(angleBetween(world->findByPath(path).pose().rotation(), cam.rotation()), 0.01f)
        << path;
  // Only the rotation is taken over: the target stands at the origin, and the copier keeps its own
  // place.
  EXPECT_EQ(world->findByPath("/A").pose().position(), (Vec3{5, 0, 0}));
}

TEST(enablasparentmeshTest, MeshIsDrawnExactlyWhileTheParentsIs) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "Body", "drawable": {}, "children": [
      {"name": "Trim", "drawable": {"enabled": false}, "scripts": [{"class": "enablasparentmesh"}]}]}]})");
  // The child's mesh starts off under a parent whose mesh is on, so the first frame has to change
  // it.
  Drawable trim = world->findByPath("/Body/Trim").drawable();
  world->runFrame();
  EXPECT_TRUE(trim->enabled);
  world->findByPath("/Body").drawable()->enabled = false;
  world->runFrame();
  EXPECT_FALSE(trim->enabled);
}

}  // namespace
}  // namespace jr::test
