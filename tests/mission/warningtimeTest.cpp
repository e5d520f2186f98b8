/*
 * Runs a small scene with a countdown script and checks when the count ends the run, what the text
 * shows on the way and that enabling the object again restarts it. Each test builds its own world
 * through countdown(), which fixes the frame at a quarter second, so the value at a given frame
 * can be worked out exactly.
 */
#include "mission/warningtime.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

constexpr const char* kCountdownScene = R"({"objects": [
  {"name": "Game"}, {"name": "Boom", "active": false},
  {"name": "Clock", "text": {}, "scripts": [{"class": "warningtime", "fields": {
    "ti": 99, "game": "/Game", "btoom": "/Boom", "speedtime": SPEED}}]}]})";

// Fills the SPEED mark in the scene text with a number, so 0.5 becomes 0.500000. The search is
// case-sensitive, so the field name speedtime is left alone.
std::unique_ptr<EngineWorld> countdown(float speed) {
  std::string scene = kCountdownScene;
  scene.replace(scene.find("SPEED"), 5, std::to_string(speed));
  auto world = worldWithScene(scene);
  world->setFrameTime(0.25f);
  return world;
}

TEST(warningtimeTest, RunEndsWhenTheCountReachesZeroAtItsSpeed) {
  struct Case {
    float speedtime;
    int framesToEnd;  // of a quarter second each
  };
  for (Case c : {Case{1, 40}, Case{2, 20}, Case{0.5f, 80}}) {
    SCOPED_TRACE(c.speedtime);
    auto world = countdown(c.speedtime);
    world->runFrame();
    EXPECT_EQ(world->find("Clock").text()->text, "10") << "the value before the frame's step";
    // At speed 1 a frame takes off 0.25, so 39 frames leave 0.25 and the 40th reaches 0.
    world->runFrames(c.framesToEnd - 2);
    EXPECT_TRUE(world->findByPath("/Game").activeSelf());
    EXPECT_FALSE(world->findByPath("/Boom").activeSelf());
    world->runFrame();
    EXPECT_FALSE(world->findByPath("/Game").activeSelf());
    EXPECT_TRUE(world->findByPath("/Boom").activeSelf());
  }
}

TEST(warningtimeTest, TextShowsTheNearestWholeSecondAndCountsOnBelowZero) {
  auto world = countdown(1);
  std::vector<std::string> shown;
  // Entry i shows 10 - 0.25 * i, because the text is written before the step.
  for (int i = 0; i < 44; ++i) {
    world->runFrame();
    shown.push_back(world->find("Clock").text()->text);
  }
  EXPECT_EQ(shown[1], "10") << "9.75";
  EXPECT_EQ(shown[2], "10") << "9.5 rounds away from zero";
  EXPECT_EQ(shown[3], "9") << "9.25";
  EXPECT_EQ(shown[40], "0");
  EXPECT_EQ(shown[43], "-1") << "-0.75";
  world->findByPath("/Boom").setActive(false);
  world->runFrame();
  EXPECT_TRUE(world->findByPath("/Boom").activeSelf()) << "re-ended every frame below zero";
}

TEST(warningtimeTest, EnablingAgainRestartsAtTen) {
  auto world = countdown(1);
  world->runFrames(12);
  SceneObject clock = world->find("Clock");
  clock.setActive(false);
  clock.setActive(true);
  EXPECT_EQ(clock.script<warningtime>()->ti, 10);
}

}  // namespace
}  // namespace jr::test
