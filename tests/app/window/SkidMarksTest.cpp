// Skid marks: the strip a trail object lays as it moves, how it fades and when it goes; then
// the strip drawn dark on a pale ground through a play session.
#include "app/window/SkidMarks.h"

#include <gtest/gtest.h>

#include "tests/app/window/WindowFixtures.h"
#include "tests/support/TestSupport.h"

namespace jr {
namespace {

using test::Rgb8;

constexpr const char* kTrailScene = R"({"objects": [
  {"name": "Trail", "drawable": {"shape": "trail", "size": [0.4, 1, 2], "color": [0, 0, 0, 0.8]}},
  {"name": "Box", "drawable": {"shape": "box"}}
]})";

class SkidMarksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world = test::worldWithScene(kTrailScene);
    trail = world->find("Trail");
  }
  /// Moves the trail to `x` on the ground and lets the marks follow over `seconds`.
  void moveTo(float x, float seconds = 0.1f) {
    trail.pose().setPosition({x, 0, 0});
    marks.update(world->allObjects(), seconds);
  }
  std::unique_ptr<EngineWorld> world;
  SceneObject trail;
  SkidMarks marks;
};

TEST_F(SkidMarksTest, ATrailLaysAPointEverySpacingAndItsHeadFollowsTheObject) {
  moveTo(0);
  ASSERT_EQ(marks.trailCount(), 1) << "only the trail shape lays marks";
  const SkidMarks::Trail* t = marks.trailOf(trail);
  ASSERT_NE(t, nullptr);
  EXPECT_FLOAT_EQ(t->halfWidth, 0.2f);
  EXPECT_FLOAT_EQ(t->fadeTime, 2);
  EXPECT_EQ(t->count, 2);
  moveTo(0.1f);  // less than the spacing: the head moves, nothing is laid
  EXPECT_EQ(t->count, 2);
  EXPECT_EQ(t->points[1].at, Vec3(0.1f, 0, 0));
  for (int i = 1; i <= 8; ++i) moveTo(0.1f + i * SkidMarks::kSpacing * 1.2f);
  EXPECT_EQ(t->count, 10);
  EXPECT_EQ(t->points[t->count - 1].at, Vec3(0.1f + 8 * SkidMarks::kSpacing * 1.2f, 0, 0));
  for (int i = 1; i < t->count; ++i)
    EXPECT_GE(t->points[i].at.x, t->points[i - 1].at.x) << "in the order laid";
  moveTo(40);  // put back far away in one frame: no mark across the gap
  EXPECT_EQ(t->count, 2);
  EXPECT_EQ(t->points[0].at, Vec3(40, 0, 0));
}

TEST_F(SkidMarksTest, AStretchFadesWithItsAgeAndAPausedGameStopsTheFade) {
  moveTo(0);
  const SkidMarks::Trail* t = marks.trailOf(trail);
  ASSERT_NE(t, nullptr);
  EXPECT_FLOAT_EQ(SkidMarks::opacity(*t, t->points[0]), 0.8f);
  moveTo(0, 1);  // standing still for a second: half the fade time
  EXPECT_NEAR(SkidMarks::opacity(*t, t->points[0]), 0.4f, 1e-5f);
  moveTo(0, 0);
  EXPECT_NEAR(SkidMarks::opacity(*t, t->points[0]), 0.4f, 1e-5f);
  moveTo(0, 5);
  EXPECT_EQ(SkidMarks::opacity(*t, t->points[0]), 0) << "faded out, never negative";
}

TEST_F(SkidMarksTest, AStripGoesWithItsObjectOrWhenItStopsBeingATrail) {
  moveTo(0);
  moveTo(1);
  trail.drawable()->enabled = false;
  moveTo(2);
  EXPECT_EQ(marks.trailCount(), 0);
  trail.drawable()->enabled = true;
  moveTo(3);
  ASSERT_NE(marks.trailOf(trail), nullptr);
  EXPECT_EQ(marks.trailOf(trail)->points[0].at, Vec3(3, 0, 0)) << "a new strip";
  trail.destroy();
  world->runFrame(0);
  marks.update(world->allObjects(), 0.1f);
  EXPECT_EQ(marks.trailCount(), 0);
}

TEST_F(SkidMarksTest, StripsAndPointsStayWithinTheirBuffers) {
  for (int i = 0; i < SkidMarks::kPoints + 50; ++i) moveTo(i * SkidMarks::kSpacing * 1.01f);
  EXPECT_EQ(marks.trailOf(trail)->count, SkidMarks::kPoints) << "a longer strip stops growing";
  std::string scene = R"({"objects": [)";
  for (int i = 0; i < SkidMarks::kTrails + 5; ++i)
    scene += std::string(i ? "," : "") + R"({"name": "T", "drawable": {"shape": "trail"}})";
  auto many = test::worldWithScene(scene + "]}");
  SkidMarks more;
  more.update(many->allObjects(), 0.1f);
  EXPECT_EQ(more.trailCount(), SkidMarks::kTrails) << "a further trail is not drawn";
}

TEST(SkidMarksGroundTest, PointsLieOnTheGroundJustBelowATrailButNotOnItsOwnBody) {
  // A car-like body whose box reaches under the trail, over a ground plane.
  auto world = test::worldWithScene(R"({"objects": [
    {"name": "Ground", "colliders": [{"shape": "plane"}]},
    {"name": "Car", "position": [0, 0.2, 0], "body": {"isKinematic": true},
     "colliders": [{"shape": "box", "size": [1, 0.1, 1], "center": [0, -0.1, 0]}],
     "children": [{"name": "Trail", "drawable": {"shape": "trail"}}]}]})");
  SceneObject trail = world->findByPath("/Car/Trail");
  struct Case {
    float height;    // of the trail above the ground
    float expected;  // of the point laid
  };
  for (const Case c : {Case{0.1f, 0.01f}, Case{0.4f, 0.01f}, Case{0.9f, 0.9f}}) {
    SCOPED_TRACE(c.height);
    SkidMarks marks;
    trail.pose().setPosition({0, c.height, 0});
    world->runFrame(0);
    marks.update(world->allObjects(), 0.1f, world.get());
    ASSERT_NE(marks.trailOf(trail), nullptr);
    EXPECT_NEAR(marks.trailOf(trail)->points[0].at.y, c.expected, 1e-3f);
  }
}

class SkidMarksDrawingTest : public test::SessionTest {};

TEST_F(SkidMarksDrawingTest, TheStripShowsDarkOnTheGroundWhereTheTrailWentThenFades) {
  // Looking straight down on a white ground; the trail runs across the view along x.
  PlaySession& s = startScene(R"({"objects": [
    {"name": "Eye", "position": [0, 10, 0], "rotation": [90, 0, 0],
     "camera": {"clear": "solidColor", "background": [0, 0, 1, 1]}},
    {"name": "Ground", "drawable": {"shape": "plane", "size": [40, 1, 40], "color": [1, 1, 1, 1]}},
    {"name": "Trail", "position": [-3, 0.05, 0],
     "drawable": {"shape": "trail", "size": [0.6, 1, 3], "color": [0, 0, 0, 1]}}
  ]})");
  SceneObject trail = s.world().find("Trail");
  for (int i = 0; i <= 30; ++i) {
    trail.pose().setPosition({-3 + i * 0.2f, 0.05f, 0});
    s.frame(1.0f / 60);
  }
  auto darkAcross = [](const ImageFile& image, int x) {
    return test::countPixels(image, x, 0, x + 1, image.height,
                             [](Rgb8 p) { return p.r < 90 && p.g < 90 && p.b < 90; });
  };
  ImageFile laid = s.readFrame();
  const int w = laid.width;
  EXPECT_GT(darkAcross(laid, w / 2 - 40), 4) << "dark where the trail went";
  EXPECT_GT(darkAcross(laid, w / 2 + 40), 4);
  EXPECT_EQ(darkAcross(laid, 8), 0) << "the ground beyond its start stays white";
  for (int i = 0; i < 60 * 4; ++i) s.frame(1.0f / 60);  // longer than the fade time
  ImageFile faded = s.readFrame();
  EXPECT_EQ(darkAcross(faded, w / 2 - 40), 0);
}

}  // namespace
}  // namespace jr
