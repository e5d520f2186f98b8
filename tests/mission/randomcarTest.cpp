/*
 * Checks two scripts that make a random choice from a list in the scene: one shows a single hidden
 * object, the other puts its own object at one of several poses. The first acts by the end of the
 * first frame, the second already while the scene loads. They also differ on an empty list, where
 * the first stays silent and the second logs a warning.
 */
#include "mission/randomcar.h"

#include <gtest/gtest.h>

#include <set>

#include "mission/awakeposition.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

TEST(randomcarTest, ShowsExactlyOneHiddenCandidateAndLeavesTheOthers) {
  std::set<std::string> picked;
  // Each seed gives a repeatable pick, so the set gathered over 40 worlds is the same on every run
  // and the test cannot fail by chance.
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    WorldOptions options = quietOptions();
    options.randomSeed = seed;
    auto world = worldWithScene(R"({"objects": [
      {"name": "A", "active": false}, {"name": "B", "active": false}, {"name": "C", "active": false},
      {"name": "Pick", "scripts": [{"class": "randomcar", "fields": {"car": ["/A", "/B", "/C"]}}]}]})",
                                options);
    world->runFrame();
    // Lookup by name finds active objects only, so the count is the number of candidates that were
    // switched on.
    int shown = 0;
    for (const char* name : {"A", "B", "C"})
      if (world->find(name)) {
        ++shown;
        picked.insert(name);
      }
    EXPECT_EQ(shown, 1);
  }
  EXPECT_EQ(picked.size(), 3u) << "every candidate can be picked";
}

TEST(randomcarTest, SingleEntryIsAlwaysShownAndAnEmptyListDoesNothing) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "Only", "active": false},
    {"name": "Pick", "scripts": [{"class": "randomcar", "fields": {"car": ["/Only"]}}]},
    {"name": "None", "scripts": [{"class": "randomcar"}]}]})");
  world->runFrame();
  EXPECT_TRUE(world->find("Only"));
  // The object without a list must neither fail nor log anything.
  EXPECT_TRUE(world->log().lines().empty());
}

TEST(awakepositionTest, StartsAtOneOfItsPosesOnCreation) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "P1", "position": [1, 0, 0]}, {"name": "P2", "position": [2, 0, 0], "rotation": [0, 90, 0]},
    {"name": "Single", "position": [9, 9, 9], "scripts": [{"class": "awakeposition", "fields": {"positi": ["/P2"]}}]},
    {"name": "Either", "scripts": [{"class": "awakeposition", "fields": {"positi": ["/P1", "/P2"]}}]}]})");
  // No frame has run yet. The object was placed at (9, 9, 9) in the scene and must already have
  // both the position and the rotation of its only entry.
  Pose single = world->find("Single").pose();
  EXPECT_EQ(single.position(), (Vec3{2, 0, 0}));
  EXPECT_LT(angleBetween(single.rotation(), world->find("P2").pose().rotation()), 0.01f);
  float x = world->find("Either").pose().position().x;
  EXPECT_TRUE(x == 1 || x == 2) << x;
}

TEST(awakepositionTest, EmptyListLeavesTheObjectWhereItIsWithAWarningNamingIt) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "Holder", "children": [{"name": "Crate", "position": [4, 5, 6], "scripts": [{"class": "awakeposition"}]}]}]})");
  EXPECT_EQ(world->findByPath("/Holder/Crate").pose().position(), (Vec3{4, 5, 6}));
  // A fatal check, because the lines below index the first log entry.
  ASSERT_EQ(world->log().lines().size(), 1u);
  EXPECT_EQ(world->log().lines()[0].level, LogLevel::Warning);
  EXPECT_TRUE(world->log().contains("/Holder/Crate")) << world->log().lines()[0].text;
}

}  // namespace
}  // namespace jr::test
