// What the generated levels put on their routes beside the checkpoints: textured ground and
// roads, teleport gates that move the vehicle on along its leg and show only when it is near,
// a police car whose siren runs, and the road car's on-screen controls that drive it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mission/CheckpointGate.h"
#include "mission/checkpoint.h"
#include "tests/support/TestSupport.h"
#include "vehicles/car/CarControllerV2.h"
#include "vehicles/flight/HoldButton.h"

namespace jr::test {
namespace {

// Each call hands the caller a world of its own, so a vehicle moved in one level cannot affect the
// next. One frame has already run by the time a test looks at the scene.
std::unique_ptr<EngineWorld> level(int number) {
  auto world = worldAtGameScene(std::to_string(number));
  world->runFrame();
  return world;
}

// Exactly one texture must be present and its name must match; an object with no drawable gives
// false, so the caller's expectation fails.
bool textured(SceneObject o, const char* texture) {
  Drawable d = o.drawable();
  return d && d->textures.size() == 1 && d->textures[0].name == texture;
}

TEST(LevelFeaturesTest, GroundIsGrassAndEveryRoadIsAsphalt) {
  for (int n = 1; n <= 20; ++n) {
    SCOPED_TRACE(n);
    auto world = level(n);
    EXPECT_TRUE(textured(world->findByPath("/Ground"), "grass"));
    int roads = 0;
    // Roads are numbered from 0 without a gap: the first missing number ends the loop, so a road
    // after a gap would be neither checked nor counted.
    for (int i = 0; world->findByPath("/Road" + std::to_string(i)); ++i, ++roads)
      EXPECT_TRUE(textured(world->findByPath("/Road" + std::to_string(i)), "asphalt")) << i;
    // Without this a level with no /Road0 would pass, as the loop would check nothing.
    EXPECT_GT(roads, 3);
  }
}

TEST(LevelFeaturesTest, TeleportGatesMoveTheVehicleOnAlongItsLegAndShowOnlyNearby) {
  int levels = 0;
  for (int n = 1; n <= 20; ++n) {
    auto world = level(n);
    // Levels without gates are passed over; the count after the loop keeps the test from passing
    // by skipping them all.
    if (!world->findByPath("/Portal1")) continue;
    SCOPED_TRACE(n);
    ++levels;
    checkpoint* keeper = world->findByPath("/Hud").script<checkpoint>();
    ASSERT_NE(keeper, nullptr);
    SceneObject vehicle = keeper->truck;
    for (int k = 1; k <= 2; ++k) {
      SCOPED_TRACE(k);
      SceneObject gate = world->findByPath("/Portal" + std::to_string(k));
      const Vec3 exit = world->findByPath("/PortalExit" + std::to_string(k)).pose().position();
      // Thirty units back against the gate's forward direction puts the vehicle on the approach
      // side, near enough to show the gate but not yet in it.
      vehicle.pose().setPosition(gate.pose().position() - gate.pose().forward() * 30);
      world->runFrames(2);
      EXPECT_TRUE(gate.activeSelf()) << "a gate shows once the vehicle is near";
      vehicle.pose().setPosition(gate.pose().position());
      world->runFrames(2);
      EXPECT_LT(distance(vehicle.pose().position(), exit), 3.0f) << "entering it moves the vehicle";
      // The exit lies on along the same leg: nearer the gate the leg ends at.
      const Vec3 legEnd = keeper->cp[k == 1 ? 1 : 3].pose().position();
      EXPECT_LT(distance(exit, legEnd), distance(gate.pose().position(), legEnd));
      // The dot product measures how far ahead the exit lies along the gate's forward direction,
      // ignoring sideways offset: 40 ahead and 5 aside gives 40. Being nearer the leg's end alone
      // would also accept a tiny hop.
      EXPECT_GT(dot(exit - gate.pose().position(), gate.pose().forward()), 10.0f);
    }
    vehicle.pose().setPosition({5000, 10, 5000});
    world->runFrames(2);
    EXPECT_FALSE(world->findByPath("/Portal1").activeSelf()) << "far away no gate shows";
    EXPECT_FALSE(world->findByPath("/Portal2").activeSelf());
  }
  EXPECT_GE(levels, 3);
}

TEST(LevelFeaturesTest, ThePoliceCarsSirenLightsSwellAndShrink) {
  int levels = 0;
  for (int n = 1; n <= 20; ++n) {
    auto world = level(n);
    if (!world->findByPath("/PoliceCar")) continue;
    SCOPED_TRACE(n);
    ++levels;
    LightSource blue = world->findByPath("/PoliceCar/BlueLight").light();
    // Both start beyond any plausible range, so the first frame's reading replaces them: a light
    // steady at 5 ends with both at 5, a swing of 0, and fails.
    float low = 1e9f, high = 0;
    for (int i = 0; i < 120; ++i) {
      world->runFrame();
      low = std::min(low, blue->range);
      high = std::max(high, blue->range);
    }
    EXPECT_GT(high - low, 2.0f) << "the light's range swings while the siren runs";
    EXPECT_GT(world->findByPath("/PoliceCar/Horn").sound()->volume(), 0.0f);
  }
  EXPECT_GE(levels, 2);
}

TEST(LevelFeaturesTest, TheRoadCarDrivesSteersAndBrakesByItsOnScreenControls) {
  int levels = 0;
  for (int n = 1; n <= 20; ++n) {
    auto world = level(n);
    SceneObject controls = world->findByPath("/CarControls");
    if (!controls) continue;
    SCOPED_TRACE(n);
    ++levels;
    CarControllerV2* car = world->findByPath("/Truck").script<CarControllerV2>();
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->mobileController);
    EXPECT_FALSE(car->useAccelerometerForSteer) << "the arrows steer";
    // A finger on a control, as the window's pointer routing delivers it.
    auto hold = [&](const char* name, bool down) {
      HoldButton* button = controls.findChild(name).script<HoldButton>();
      // A failed assertion here leaves only the lambda; the test itself carries on with its next
      // step.
      ASSERT_NE(button, nullptr) << name;
      if (down)
        button->onPointerDown(PointerEvent{});
      else
        button->onPointerUp(PointerEvent{});
    };
    hold("GasPedal", true);
    hold("Righto", true);
    world->runFrames(60);
    EXPECT_FLOAT_EQ(car->motorInput, 1);
    EXPECT_FLOAT_EQ(car->steerInput, 1);
    EXPECT_GT(car->Speed, 5) << "under way";
    // The first pair is let go before the opposite pair is pressed, so the readings below come
    // from brake and left alone.
    hold("GasPedal", false);
    hold("Righto", false);
    hold("BrakePedal", true);
    hold("Lefto", true);
    hold("HandBrake", true);
    // Two frames must be enough for both inputs to go from 1 to -1, so a slow ramp would fail
    // here.
    world->runFrames(2);
    EXPECT_FLOAT_EQ(car->motorInput, -1);
    EXPECT_FLOAT_EQ(car->steerInput, -1);
    EXPECT_TRUE(car->andHandBrake);
  }
  // An exact count: giving a level /CarControls, or taking them away, means changing this number
  // too.
  EXPECT_EQ(levels, 7) << "every road-car level";
}

}  // namespace
}  // namespace jr::test
