// A run through traffic: hitting a car or a building costs seconds on the mission clock, which
// the HUD's time shows at once with a "+N s" note, and as much off a countdown; a touch too
// slow to count, a hit on something else, or a second hit straight after the first cost
// nothing.
#include "mission/CollisionPenalty.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mission/MissionTimer.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// The car slides along +x at `speed` into an obstacle at x = 5 tagged `tag`.
std::unique_ptr<EngineWorld> street(const std::string& tag, float speed, bool countdown = false) {
  auto world = std::make_unique<EngineWorld>(quietOptions());
  world->log().setSink({});
  std::string scene = R"({"objects": [
    {"name": "Truck", "body": {"useGravity": false},
     "colliders": [{"shape": "box", "size": [2, 1, 2]}],
     "scripts": [{"class": "CollisionPenalty", "fields": {"keeper": "/Hud")" +
                      std::string(countdown ? R"(, "countdown": "/Clock")" : "") + R"(}}]},
    {"name": "Obstacle", "tag": ")" +
                      tag + R"(", "position": [5, 0, 0],
     "colliders": [{"shape": "box", "size": [2, 4, 4]}]},
    {"name": "Gate"},
    {"name": "Hud", "scripts": [{"class": "checkpoint", "fields": {"cp": ["/Gate"]}}],
     "children": [
       {"name": "Elapsed", "text": {"text": ""}, "scripts": [{"class": "MissionTimer",
         "fields": {"keeper": "/Hud"}}]},
       {"name": "PenaltyNote", "text": {"text": ""}}]})";
  if (countdown)
    scene += R"(, {"name": "Clock", "text": {"text": ""}, "scripts": [{"class": "warningtime",
      "fields": {"speedtime": 0.1}}]})";
  world->addSceneSource("street", scene + "]}");
  EXPECT_TRUE(world->startScene("street")) << world->lastLoadError();
  world->runFrame();
  world->find("Truck").body().setVelocity({speed, 0, 0});
  return world;
}

checkpoint& keeper(EngineWorld& world) { return *world.find("Hud").script<checkpoint>(); }

TEST(CollisionPenaltyTest, AHitOnTrafficOrABuildingCostsTimeAndANoteShowsIt) {
  struct Case {
    const char* tag;
    float speed;
    double penalty;
  };
  for (const Case c : {Case{"traffic", 10, 5}, Case{"building", 10, 5}, Case{"Untagged", 10, 0},
                       Case{"water", 10, 0}, Case{"traffic", 1, 0}}) {
    SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.speed) + " m/s");
    auto world = street(c.tag, c.speed);
    world->runSeconds(3.5f);  // 3 m to cover: the slow car gets there too
    EXPECT_EQ(keeper(*world).penalty(), c.penalty);
    EXPECT_EQ(world->find("Truck").script<CollisionPenalty>()->hits(), c.penalty > 0 ? 1 : 0);
    const double elapsed = keeper(*world).elapsed();
    EXPECT_NEAR(elapsed, world->clock().time() - keeper(*world).startedAt() + c.penalty, 1e-9);
    char time[32];
    std::snprintf(time, sizeof time, "%.1f s", elapsed);
    EXPECT_EQ(world->find("Elapsed").text()->text, time) << "the HUD's time includes it";
  }
}

TEST(CollisionPenaltyTest, TheNoteSaysHowMuchForAMomentAndBouncingBackIsFree) {
  auto world = street("traffic", 10);
  world->runSeconds(0.4f);  // hit at about 0.3 s
  SceneObject note = world->findByPath("/Hud/PenaltyNote");
  ASSERT_TRUE(note.activeSelf());
  EXPECT_EQ(note.text()->text, "+5 s");
  // Straight back into it within the cool-down: no second cost.
  world->find("Truck").pose().setPosition({0, 0, 0});
  world->find("Truck").body().setVelocity({10, 0, 0});
  world->runSeconds(0.5f);
  EXPECT_EQ(keeper(*world).penalty(), 5);
  world->runSeconds(1.5f);
  EXPECT_FALSE(note.activeSelf()) << "the note goes";
  // Once it has passed, a new hit counts again.
  world->find("Truck").pose().setPosition({0, 0, 0});
  world->find("Truck").body().setVelocity({10, 0, 0});
  world->runSeconds(0.5f);
  EXPECT_EQ(keeper(*world).penalty(), 10);
  EXPECT_EQ(world->find("Truck").script<CollisionPenalty>()->hits(), 2);
}

TEST(CollisionPenaltyTest, ACountdownLosesTheSameSeconds) {
  auto world = street("traffic", 10, true);
  auto* clock = world->find("Clock").script<warningtime>();
  world->runSeconds(0.1f);
  const float before = clock->ti;
  world->runSeconds(0.5f);
  // 0.1 countdown units per second: 5 s are 0.5 units, on top of half a second's 0.05.
  EXPECT_NEAR(before - clock->ti, 0.5f + 0.05f, 0.01f);
}

}  // namespace
}  // namespace jr::test
