// The rooftop pad that ends a flight: the aircraft standing on it, level and still, for a
// moment after the last gate wins the mission; anything short of that does not.
#include "flow/LandingPad.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// One row of the table below: how the aircraft is put down, for how long, and whether that must
// win. The single gate makes gatesPassed 1 mean "route done" and 0 mean "one still to pass".
struct Landing {
  const char* name;
  int gatesPassed;      // of one
  Vec3 at;              // where the aircraft stands, the roof's top at y = 10
  float tiltDegrees;    // about z
  float slide;          // m/s along x, kept every frame
  bool playViewHidden;  // a fail screen shows
  float seconds;        // how long it stands so
  bool wins;
};

std::unique_ptr<EngineWorld> roof(const Landing& l) {
  auto world = std::make_unique<EngineWorld>(quietOptions());
  world->log().setSink({});
  const auto number = [](float v) { return std::to_string(v); };
  // The roof box is centred at y = 5 and 10 high, so its top is at 10. The truck's box is 1 high,
  // so a centre at 10.6 leaves its underside 0.1 above the roof. Frozen rotation keeps the row's
  // tilt for the whole run. With stopClock off, a win leaves the world's clock running, which the
  // test's loop waits on.
  world->addSceneSource("roof", R"({"objects": [
    {"name": "Roof", "position": [0, 5, 0], "colliders": [{"shape": "box", "size": [40, 10, 40]}]},
    {"name": "Pad", "position": [0, 10, 0], "scale": [3, 0.1, 3],
     "scripts": [{"class": "LandingPad", "fields": {"finish": "/Finish"}}]},
    {"name": "Truck", "position": [)" +
                                    number(l.at.x) + ", " + number(l.at.y) + ", " + number(l.at.z) +
                                    R"(], "rotation": [0, 0, )" + number(l.tiltDegrees) + R"(],
     "body": {"mass": 900, "freezeRotation": [true, true, true]},
     "colliders": [{"shape": "box", "size": [2, 1, 4]}]},
    {"name": "Gate"},
    {"name": "PlayView", "children": [{"name": "Hud", "scripts": [{"class": "checkpoint",
      "fields": {"cp": ["/Gate"], "n": )" +
                                    std::to_string(l.gatesPassed) + R"(}}]}]},
    {"name": "Finish", "scripts": [{"class": "MissionFinish",
      "fields": {"keeper": "/PlayView/Hud", "stopClock": false}}]}]})");
  EXPECT_TRUE(world->startScene("roof")) << world->lastLoadError();
  world->runFrame();
  // Hidden after the first frame, once the scene is running. The Hud with the keeper sits under
  // PlayView and goes inactive with it.
  if (l.playViewHidden) world->find("PlayView").setActive(false);
  return world;
}

// The losing rows, apart from the short one, stand for 3 s, twice the winning 1.5 s, so that lack
// of time cannot be what denies them the win.
TEST(LandingPadTest, StandingOnThePadLevelAndStillAfterTheLastGateWins) {
  const Vec3 onPad{0, 10.6f, 0};
  for (const Landing& l : {
           Landing{"settled", 1, onPad, 0, 0, false, 1.5f, true},
           Landing{"settled a little leaning", 1, onPad, 8, 0, false, 1.5f, true},
           Landing{"not for long enough", 1, onPad, 0, 0, false, 0.7f, false},
           Landing{"a gate still to pass", 0, onPad, 0, 0, false, 3, false},
           Landing{"beside the pad", 1, {9, 10.6f, 0}, 0, 0, false, 3, false},
           Landing{"leaning over", 1, onPad, 25, 0, false, 3, false},
           Landing{"sliding across", 1, {-3, 10.6f, 0}, 0, 1, false, 3, false},
           Landing{"under a fail screen", 1, onPad, 0, 0, true, 3, false},
       }) {
    SCOPED_TRACE(l.name);
    auto world = roof(l);
    SceneObject aircraft = world->find("Truck");
    const double end = world->clock().time() + l.seconds;
    while (world->clock().time() < end) {
      if (l.slide > 0) {
        // The speed is renewed each frame because friction would stop the slide, and y is kept so
        // that gravity still acts. From x = -3, 3 s at 1 m/s ends near x = 0, still over the pad,
        // so it is the movement that must prevent the win.
        const Vec3 v = aircraft.body().velocity();
        aircraft.body().setVelocity({l.slide, v.y, 0});
      }
      world->runFrame();
    }
    EXPECT_EQ(world->find("Finish").script<MissionFinish>()->won(), l.wins);
  }
}

TEST(LandingPadTest, ThePadCountsInMetresWhateverTheScaleItIsDrawnAt) {
  auto world = roof({"settled", 1, {0, 10.6f, 0}, 0, 0, false, 0, false});
  const auto* pad = world->find("Pad").script<LandingPad>();
  // The pad is drawn with a scale of 3, yet 4.9 is inside and 5.1 outside: the reach must not
  // follow the scale.
  EXPECT_TRUE(pad->isOver({4.9f, 10.5f, -4.9f}));
  EXPECT_FALSE(pad->isOver({5.1f, 10.5f, 0}));
  EXPECT_FALSE(pad->isOver({0, 14.5f, 0})) << "above its height";
  EXPECT_FALSE(pad->isOver({0, 8, 0})) << "below the roof";
}

}  // namespace
}  // namespace jr::test
