/*
 * Tests wings that unfold and fold by changing their z scale at a fixed rate, and the static flag
 * that tells other code they are fully open. Scenes start folded, with the step chosen so that
 * sizes come out exact. Most tests run frames one by one and compare size and flag, because the
 * flag changes on a different frame than the size does. starto() reverses the direction at any
 * point.
 */
#include "vehicles/flight/wingsanim.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// Frames of 1/8 s and a rate of 1 scale unit per second grow the wings by exactly 0.125.
WorldOptions eighthFrames() {
  WorldOptions options = quietOptions();
  options.frameTime = 0.125f;
  return options;
}

std::unique_ptr<EngineWorld> wingsWorld(float maxsize, bool open) {
  Json scene = {{"objects",
                 {{{"name", "Wings"},
                   {"scale", {2, 3, 0}},
                   {"scripts",
                    {{{"class", "wingsanim"},
                      {"fields",
                       {{"speed", 1},
                        {"size", 0},
                        {"minsize", 0},
                        {"maxsize", maxsize},
                        {"open", open}}}}}}}}}};
  return worldWithScene(scene.dump(), eighthFrames());
}

struct Frame {
  float size;
  bool opened;
};

// Records size and flag after each frame and checks on the way that the z scale on the object
// equals the script's size.
std::vector<Frame> runAndRecord(EngineWorld& world, int frames) {
  SceneObject wings = world.findByPath("/Wings");
  std::vector<Frame> seen;
  for (int i = 0; i < frames; ++i) {
    world.runFrame();
    EXPECT_FLOAT_EQ(wings.pose().localScale().z, wings.script<wingsanim>()->size);
    seen.push_back({wings.script<wingsanim>()->size, wingsanim::opened});
  }
  return seen;
}

// A frame that still grows the wings does not set the flag; only the next one, which finds the
// full size reached, does. With maxsize 0.3, the size 0.25 is still below it, so another 0.125 is
// added and 0.375 stays.
TEST(wingsanimTest, UnfoldsAtItsRateAndCountsAsOpenOneFrameAfterTheLastGrowth) {
  struct Case {
    float maxsize;
    std::vector<Frame> expected;
  };
  const Case cases[] = {
      // Landing exactly on the full size.
      {0.5f, {{0.125f, false}, {0.25f, false}, {0.375f, false}, {0.5f, false}, {0.5f, true}}},
      // The last step overshoots and is kept.
      {0.3f, {{0.125f, false}, {0.25f, false}, {0.375f, false}, {0.375f, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxsize);
    auto world = wingsWorld(c.maxsize, true);
    std::vector<Frame> seen = runAndRecord(*world, static_cast<int>(c.expected.size()));
    // One frame was run for each expected entry, so both lists have the same length.
    for (size_t i = 0; i < seen.size(); ++i) {
      EXPECT_FLOAT_EQ(seen[i].size, c.expected[i].size) << "frame " << i + 1;
      EXPECT_EQ(seen[i].opened, c.expected[i].opened) << "frame " << i + 1;
    }
  }
}

TEST(wingsanimTest, OnlyTheZScaleMoves) {
  auto world = wingsWorld(0.5f, true);
  world->runFrames(3);
  Vec3 scale = world->findByPath("/Wings").pose().localScale();
  EXPECT_FLOAT_EQ(scale.x, 2);
  EXPECT_FLOAT_EQ(scale.y, 3);
  EXPECT_FLOAT_EQ(scale.z, 0.375f);
}

TEST(wingsanimTest, ToggledHalfOpenTheWingsFoldBackFromWhereTheyAre) {
  auto world = wingsWorld(0.5f, true);
  auto* wings = world->findByPath("/Wings").script<wingsanim>();
  // Two steps bring the size to 0.25, half of the full 0.5, so the wings are caught in
  // mid-movement.
  world->runFrames(2);
  ASSERT_FLOAT_EQ(wings->size, 0.25f);
  wings->starto();
  EXPECT_FALSE(wings->open);
  std::vector<Frame> seen = runAndRecord(*world, 3);
  const float expected[] = {0.125f, 0, 0};  // stops at the folded size
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(seen[i].size, expected[i]) << "frame " << i + 1;
    EXPECT_FALSE(seen[i].opened);
  }
  // From fully folded, the next toggle must open them again and not keep folding.
  wings->starto();
  world->runFrame();
  EXPECT_FLOAT_EQ(wings->size, 0.125f);
}

TEST(wingsanimTest, OpenFlagDropsOnTheFirstFrameOfTheFold) {
  auto world = wingsWorld(0.25f, true);
  // Two frames reach 0.25 and the third raises the flag; with fewer, there would be no open state
  // to drop.
  world->runFrames(3);
  ASSERT_TRUE(wingsanim::opened);
  world->findByPath("/Wings").script<wingsanim>()->starto();
  world->runFrame();
  EXPECT_FALSE(wingsanim::opened);
  EXPECT_FLOAT_EQ(world->findByPath("/Wings").script<wingsanim>()->size, 0.125f);
}

TEST(wingsanimTest, NewWingsStartFoldedWhateverTheLastLevelLeftInTheSharedFlag) {
  auto world = wingsWorld(0.25f, true);
  world->runFrames(3);
  ASSERT_TRUE(wingsanim::opened);
  // A second level in the same game: the flag is not reset by a new world here.
  world->addSceneSource("next", R"({"objects": [
    {"name": "Wings", "scripts": [{"class": "wingsanim"}]}]})");
  // No frame is run after this: starting the scene must clear the flag by itself, before other
  // scripts could read the old value.
  ASSERT_TRUE(world->startScene("next"));
  EXPECT_FALSE(wingsanim::opened);
}

}  // namespace
}  // namespace jr::test
