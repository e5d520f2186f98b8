/*
 * Checks two scripts that act on gates around a car. One shows or hides each of two gates by the
 * car's distance from that gate's own point; the other sits on the car and sends it to an exit
 * picked by the tag of the trigger it enters. Each case builds a fresh world from a JSON scene,
 * runs frames and reads the outcome back from the objects.
 */
#include "mission/controlportol.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// Gate1 starts hidden and Gate2 shown, so the cases need switching in both directions. At z 80 the
// car is 80 from the first point and 20 from the second: Gate1 stays hidden and Gate2 shows.
TEST(controlportolTest, EachGateShowsAtTheDistanceOrNearerAndHidesBeyondIt) {
  struct Case {
    Vec3 car;
    bool first, second;
  };
  // Gate points at the origin and at (0, 0, 100); distact is 50.
  const Case cases[] = {
      {{50, 0, 0}, true, false},                                 // exactly at the distance
      {{50.01f, 0, 0}, false, false}, {{0, 0, 50}, true, true},  // both exactly at it
      {{0, 0, 49.99f}, true, false},  {{0, 0, 80}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.car.x << "," << c.car.z);
    auto world = worldWithScene(R"({"objects": [
      {"name": "Car"},
      {"name": "Point1"}, {"name": "Point2", "position": [0, 0, 100]},
      {"name": "Gate1", "active": false}, {"name": "Gate2"},
      {"name": "Control", "scripts": [{"class": "controlportol", "fields": {
        "p1": "/Gate1", "p2": "/Gate2", "pp1": "/Point1", "pp2": "/Point2", "distact": 50,
        "car": "/Car"}}]}]})");
    world->findByPath("/Car").pose().setPosition(c.car);
    world->runFrame();
    EXPECT_EQ(world->findByPath("/Gate1").activeSelf(), c.first);
    EXPECT_EQ(world->findByPath("/Gate2").activeSelf(), c.second);
    auto& control = *world->find("Control").script<controlportol>();
    EXPECT_FLOAT_EQ(control.dist1, distance(c.car, Vec3::zero()));
    EXPECT_FLOAT_EQ(control.dist2, distance(c.car, {0, 0, 100}));
  }
}

TEST(portalsTest, VehicleEnteringAGateMovesToThatGatesExit) {
  struct Case {
    const char* tag;
    float x;  // the car keeps its velocity along z, so only x tells where it went
  };
  for (Case c : {Case{"portal1", 100}, Case{"portal2", -100}, Case{"wall", 0}}) {
    SCOPED_TRACE(c.tag);
    std::string scene = R"({"objects": [
      {"name": "Car", "position": [0, 1, 0], "body": {"useGravity": false},
       "colliders": [{"shape": "box", "size": [1, 1, 1]}],
       "scripts": [{"class": "portals", "fields": {"p1": "/Exit1", "p2": "/Exit2"}}]},
      {"name": "Gate", "tag": "TAG", "position": [0, 1, 3],
       "colliders": [{"shape": "box", "size": [4, 4, 1], "isTrigger": true}]},
      {"name": "Exit1", "position": [100, 1, 0], "rotation": [0, 90, 0]},
      {"name": "Exit2", "position": [-100, 1, 0], "rotation": [0, 270, 0]}]})";
    scene.replace(scene.find("TAG"), 3, c.tag);
    auto world = worldWithScene(scene);
    world->setFrameTime(0.25f);
    world->clock().setPhysicsStep(0.25f);
    SceneObject car = world->find("Car");
    car.body().setVelocity({0, 0, 4});
    // Each frame moves the car 4 * 0.25 = 1 along z. The gate's near face is at z 2.5 and the car
    // reaches 0.5 ahead of its centre, so they meet near z 2, within the four frames.
    world->runFrames(4);
    EXPECT_NEAR(car.pose().position().x, c.x, 1e-3f);
    if (std::string(c.tag) != "wall") {
      Pose exit = world->find(std::string(c.tag) == "portal1" ? "Exit1" : "Exit2").pose();
      EXPECT_LT(angleBetween(car.pose().rotation(), exit.rotation()), 0.01f);
    }
  }
}

}  // namespace
}  // namespace jr::test
