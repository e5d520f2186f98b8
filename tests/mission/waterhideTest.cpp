// Distance hiding: the strict range test, one interval per object drawn before the first
// frame, at most one test per interval while drawn, a test at the end of every interval while
// hidden, the child drawables, and stopping and restarting.
#include "mission/waterhide.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// Builds a camera without a position and a Rock at z, so the expected distance is z itself. Moss
// is an active child and Late an inactive one. The fields text is pasted into a JSON object as it
// is, so it must be a comma-separated list of members without braces.
std::string hideScene(float z,
                      const std::string& fields = R"("timeInterval": 1, "timeIntervalMax": 1)") {
  return R"({"objects": [
    {"name": "Main", "tag": "MainCamera", "camera": {}},
    {"name": "Rock", "position": [0, 0, )" +
         std::to_string(z) + R"(], "drawable": {},
     "scripts": [{"class": "waterhide", "fields": {)" +
         fields + R"(}}],
     "children": [{"name": "Moss", "drawable": {}},
                  {"name": "Late", "active": false, "drawable": {}}]}]})";
}

// Owns one world with the scene above. The accessors look their objects up at each call and keep
// no pointers between frames.
struct Hider {
  explicit Hider(float z, const std::string& fields = R"("timeInterval": 1, "timeIntervalMax": 1)")
      : world(worldWithScene(hideScene(z, fields))) {
    world->setFrameTime(0.125f);  // exact in binary: 8 frames are one second
  }
  bool drawn() const { return world->findByPath("/Rock").drawable()->enabled; }
  bool mossDrawn() const { return world->findByPath("/Rock/Moss").drawable()->enabled; }
  waterhide& script() const { return *world->findByPath("/Rock").script<waterhide>(); }
  void moveTo(float z) const { world->findByPath("/Rock").pose().setPosition({0, 0, z}); }
  std::unique_ptr<EngineWorld> world;
};

TEST(waterhideTest, HidesOnlyStrictlyBeyondTheDistance) {
  struct Case {
    float z;
    bool hidden;
  };
  // The scene sets no distance, so these values rest on a default limit of 50: exactly 50 stays
  // drawn and 50.01 hides.
  for (Case c : {Case{49, false}, Case{50, false}, Case{50.01f, true}, Case{500, true}}) {
    SCOPED_TRACE(c.z);
    Hider h(c.z);
    h.world->runFrame();
    EXPECT_EQ(h.drawn(), !c.hidden);
    EXPECT_EQ(h.mossDrawn(), !c.hidden);
    EXPECT_FLOAT_EQ(h.script().currentDistance, c.z);
  }
}

TEST(waterhideTest, EachObjectDrawsOneFixedIntervalBetweenItsBounds) {
  // No interval fields are given here, so the script's defaults apply and the drawn value must lie
  // from 1 to 3.
  auto world = worldWithScene(R"({"objects": [
    {"name": "Main", "tag": "MainCamera"},
    {"name": "A", "drawable": {}, "scripts": [{"class": "waterhide"}]},
    {"name": "B", "drawable": {}, "scripts": [{"class": "waterhide"}]},
    {"name": "C", "drawable": {}, "scripts": [{"class": "waterhide"}]}]})");
  world->runFrame();
  float first[3];
  int i = 0;
  for (const char* path : {"/A", "/B", "/C"}) {
    float interval = world->findByPath(path).script<waterhide>()->timeInterval;
    EXPECT_GE(interval, 1);
    EXPECT_LE(interval, 3);
    first[i++] = interval;
  }
  // Two equal draws are accepted; the check fails only when all three are equal.
  EXPECT_FALSE(first[0] == first[1] && first[1] == first[2]);
  world->runFrames(100);
  EXPECT_EQ(world->findByPath("/A").script<waterhide>()->timeInterval, first[0]);
}

TEST(waterhideTest, DrawnObjectTestsAgainOnlyWhenItsIntervalIsOver) {
  Hider h(10);
  h.world->runFrame();  // tested at t = 0.125; the next test at t = 1.125
  EXPECT_TRUE(h.script().intervalRunning());
  h.moveTo(80);
  // Seven frames reach t = 1.0, so the move to 80 goes unnoticed; the eighth reaches 1.125 and
  // hides Rock and Moss together.
  h.world->runFrames(7);
  EXPECT_TRUE(h.drawn());
  h.world->runFrame();
  EXPECT_FALSE(h.drawn());
  EXPECT_FALSE(h.mossDrawn());
}

TEST(waterhideTest, HiddenObjectComesBackAtTheEndOfAnInterval) {
  Hider h(80);
  h.world->runFrame();  // hidden at t = 0.125; measured again at t = 1.125, 2.125, ...
  ASSERT_FALSE(h.drawn());
  h.world->runFrames(8);
  EXPECT_FALSE(h.drawn());  // still far at t = 1.125
  h.moveTo(20);
  h.world->runFrames(7);
  EXPECT_FALSE(h.drawn());
  h.world->runFrame();  // t = 2.125
  EXPECT_TRUE(h.drawn());
  EXPECT_TRUE(h.mossDrawn());
}

TEST(waterhideTest, StoppedCheckingFreezesUntilRestarted) {
  Hider h(80);
  h.world->runFrame();
  ASSERT_FALSE(h.drawn());
  h.world->findByPath("/Rock").script<waterhide>()->StopChecking();
  EXPECT_FALSE(h.script().intervalRunning());
  h.moveTo(20);
  // Five seconds pass, several times the interval, and being near again changes nothing while
  // checking is stopped.
  h.world->runFrames(40);
  EXPECT_FALSE(h.drawn());
  // Restarting measures at once, without a frame, and begins a new interval; eight frames later
  // the next test sees the move to 90.
  h.script().RestartChecking();
  EXPECT_TRUE(h.drawn());
  EXPECT_TRUE(h.mossDrawn());
  EXPECT_TRUE(h.script().intervalRunning());
  h.moveTo(90);
  h.world->runFrames(8);
  EXPECT_FALSE(h.drawn());
}

TEST(waterhideTest, ChildModeDecidesWhetherLaterChildrenAreSwitched) {
  struct Case {
    const char* mode;
    bool lateSwitched;
    int count;
  };
  // Late is inactive at the first test and active by the second. Mode 1 keeps the set found
  // earlier, Rock and Moss, so the count is 2 and Late stays enabled; mode 0 takes Late in as
  // well, which makes 3.
  for (Case c : {Case{"1", false, 2}, Case{"0", true, 3}}) {
    SCOPED_TRACE(c.mode);
    Hider h(10, std::string(R"("timeInterval": 1, "timeIntervalMax": 1, "childsMode": )") + c.mode);
    h.world->runFrame();
    h.world->findByPath("/Rock/Late").setActive(true);
    h.moveTo(80);
    h.world->runFrames(8);
    ASSERT_FALSE(h.drawn());
    EXPECT_EQ(!h.world->findByPath("/Rock/Late").drawable()->enabled, c.lateSwitched);
    EXPECT_EQ(h.world->findByPath("/Rock").script<waterhide>()->switchedCount(), c.count);
  }
}

TEST(waterhideTest, WithoutHideChildsOnlyTheObjectItselfHides) {
  Hider h(80, R"("timeInterval": 1, "timeIntervalMax": 1, "hideChilds": false)");
  h.world->runFrame();
  EXPECT_FALSE(h.drawn());
  EXPECT_TRUE(h.mossDrawn());
}

}  // namespace
}  // namespace jr::test
