// The engine's draw list: what it lists from a running world, in which order and with which
// world placement. (Its allocations per refill are counted in bench/.)
#include "engine/draw/DrawList.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace jr {
namespace {

// Mixes objects that must be listed with ones that must not: an inactive child, a drawable with
// shape "none", a disabled camera and an inactive screen element. Car's scale of 2 applies to its
// children as well, which the placement and reach checks depend on.
const char* const kScene = R"({"objects": [
  {"name": "Sun", "rotation": [90, 0, 0], "light": {"intensity": 1.5}},
  {"name": "Eye", "position": [0, 2, -5], "camera": {"depth": 1}},
  {"name": "OffEye", "camera": {"enabled": false}},
  {"name": "Car", "position": [1, 0, 0], "scale": [2, 2, 2], "layer": 3,
   "body": {"mass": 100}, "drawable": {"shape": "box", "size": [1, 1, 2]},
   "children": [
     {"name": "Wheel", "position": [1, 0, 0], "drawable": {"shape": "cylinder"}},
     {"name": "Hidden", "active": false, "drawable": {}},
     {"name": "Smoke", "particles": {}},
     {"name": "Hum", "sound": {"clip": "engine_loop", "playOnCreate": true, "loop": true}}]},
  {"name": "Blank", "drawable": {"shape": "none"}},
  {"name": "Sign", "position": [0, 3, 0], "text": {"text": "STOP"}},
  {"name": "Canvas", "rect": {}, "children": [
    {"name": "Play", "rect": {}, "image": {}, "button": {}, "children": [
      {"name": "Label", "rect": {}, "text": {"text": "PLAY"}}]},
    {"name": "Off", "active": false, "rect": {}, "image": {}}]}]})";

class DrawListTest : public ::testing::Test {
 protected:
  // The world runs one frame before the list is filled, so each test starts from a world that is
  // already running and a list that matches it.
  void SetUp() override {
    world = test::worldWithScene(kScene);
    world->runFrame();
    list.fill(*world);
  }
  SceneObject find(const char* name) { return world->find(name); }
  std::unique_ptr<EngineWorld> world;
  DrawList list;
};

TEST_F(DrawListTest, ShapesOfActiveObjectsComeWithTheirWorldPlacement) {
  ASSERT_EQ(list.shapes.size(), 2u) << "no hidden, shapeless or inactive ones";
  // Car is listed ahead of its child Wheel, and the indexes here rely on that order.
  const DrawShape& car = list.shapes[0];
  EXPECT_EQ(car.object, find("Car"));
  EXPECT_EQ(car.layer, 3);
  EXPECT_FLOAT_EQ(car.scale.x, 2);
  EXPECT_EQ(car.drawable->shape, MeshShape::Box);
  const DrawShape& wheel = list.shapes[1];
  EXPECT_EQ(wheel.object, find("Wheel"));
  EXPECT_NEAR(wheel.position.x, find("Wheel").pose().position().x, 1e-5f);
  EXPECT_NEAR(wheel.position.x, 3, 1e-5f) << "1 m out at twice the scale, from x = 1";
}

TEST_F(DrawListTest, CamerasLightsBodiesEmittersAndSoundsAreListed) {
  ASSERT_EQ(list.cameras.size(), 1u);
  // OffEye is active, but its camera is disabled, so only Eye is listed.
  EXPECT_EQ(list.cameras[0].object, find("Eye"));
  EXPECT_FLOAT_EQ(list.cameras[0].camera.depth, 1);
  ASSERT_EQ(list.lights.size(), 1u);
  // A turn of 90 degrees about x takes the forward direction from (0, 0, 1) to (0, -1, 0).
  EXPECT_NEAR(list.lights[0].forward.y, -1, 1e-4f) << "turned to shine down";
  ASSERT_EQ(list.bodies.size(), 1u);
  // The wheel sits 2 m out and is 1 m across its half: past the body's own 2 m.
  EXPECT_NEAR(list.bodies[0].reach, 3, 1e-4f);
  EXPECT_EQ(list.emitters.size(), 1u);
  ASSERT_EQ(list.sounds.size(), 1u);
  // Compares addresses: the entry points at the sound's own state and does not hold a copy.
  EXPECT_EQ(list.sounds[0].emitter, find("Hum").sound().state());
}

TEST_F(DrawListTest, PanelsStandInTheWorldAndElementsSitOnTheScreenInTreeOrder) {
  ASSERT_EQ(list.panels.size(), 1u) << "only text that is not on a screen rectangle";
  EXPECT_EQ(list.panels[0].object, find("Sign"));
  // A rect is what makes an element. Canvas has neither image nor text and still counts, while
  // Label's text goes here and not among the panels.
  ASSERT_EQ(list.elements.size(), 3u) << "the inactive element is left out";
  EXPECT_EQ(list.elements[0].object, find("Canvas"));
  EXPECT_EQ(list.elements[1].object, find("Play"));
  EXPECT_EQ(list.elements[2].object, find("Label"));
  // parent is an index into this same list, with -1 for a root. Canvas is entry 0, Play points to
  // 0 and Label points to 1, so each parent stands before its child.
  EXPECT_EQ(list.elements[0].parent, -1);
  EXPECT_EQ(list.elements[1].parent, 0);
  EXPECT_EQ(list.elements[2].parent, 1);
  // Play carries the button. Label lies inside it but is not clickable itself.
  EXPECT_TRUE(list.elements[1].clickable);
  EXPECT_FALSE(list.elements[2].clickable);
  EXPECT_EQ(list.elements[0].image, nullptr);
  EXPECT_NE(list.elements[2].text, nullptr);
}

TEST_F(DrawListTest, ChangesShowInTheNextFill) {
  // Switching Car off also takes out its children, so Wheel's shape and Hum's sound disappear
  // along with the car's own shape and body.
  find("Car").setActive(false);
  find("Sign").pose().setPosition({5, 0, 0});
  world->runFrame();
  list.fill(*world);
  EXPECT_TRUE(list.shapes.empty());
  EXPECT_TRUE(list.bodies.empty());
  EXPECT_TRUE(list.sounds.empty());
  // A refill replaces the earlier contents; appending would have left two panels.
  ASSERT_EQ(list.panels.size(), 1u);
  EXPECT_FLOAT_EQ(list.panels[0].position.x, 5);
}

}  // namespace
}  // namespace jr
