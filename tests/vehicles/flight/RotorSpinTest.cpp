// The helicopter's rotor turns with the engine's spool, about its own up axis only.
#include "vehicles/flight/RotorSpin.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/TestSupport.h"
#include "vehicles/flight/HeliController.h"

namespace jr::test {
namespace {

class RotorSpinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = worldAtGameScene("heli_demo");
    rotor_ = world_->findByPath("/Helicopter/Body/Rotor");
    ASSERT_TRUE(rotor_);
    spin_ = rotor_.script<RotorSpin>();
    ASSERT_NE(spin_, nullptr);
    heli_ = world_->find("Helicopter").script<HeliController>();
    ASSERT_NE(heli_, nullptr);
  }
  std::unique_ptr<EngineWorld> world_;
  SceneObject rotor_;
  RotorSpin* spin_ = nullptr;
  HeliController* heli_ = nullptr;
};

TEST_F(RotorSpinTest, StandsStillWithTheEngineColdAndTurnsAtTheSpoolsShareOfFullSpeed) {
  heli_->EnableControls = false;  // the engine never spools
  world_->runFrames(30);
  EXPECT_EQ(spin_->angle, 0);

  heli_->EnableControls = true;
  world_->runSeconds(3);  // spooled up and held near 90 %
  const float spool = heli_->CurEngineForce / heli_->MaxEngineForce;
  ASSERT_GT(spool, 0.5f);
  const float before = spin_->angle;
  world_->runFrame(0.01f);
  const float turned = std::fmod(spin_->angle - before + 360.0f, 360.0f);
  EXPECT_NEAR(turned, spin_->fullSpeed * spool * 0.01f, 0.5f);
}

TEST_F(RotorSpinTest, TurnsAboutItsOwnUpAxisAndKeepsTheAngleWithinATurn) {
  world_->runSeconds(4);
  EXPECT_GE(spin_->angle, 0);
  EXPECT_LT(spin_->angle, 360);
  // The blades stay in the body's plane: the rotor's up is its parent's up.
  const Vec3 up = rotor_.pose().up(), bodyUp = rotor_.parent().pose().up();
  EXPECT_NEAR((up - bodyUp).length(), 0, 1e-4f);
  const float yaw = rotor_.pose().localEulerAngles().y;
  EXPECT_NEAR(std::fmod(yaw - spin_->angle + 540.0f, 360.0f) - 180.0f, 0, 0.05f);
}

TEST(RotorSpinAloneTest, StaysStillWithoutAHelicopter) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "Rotor", "scripts": [{"class": "RotorSpin", "fields": {"fullSpeed": 720}}]}]})");
  world->runFrames(10);
  EXPECT_EQ(world->find("Rotor").script<RotorSpin>()->angle, 0);
}

}  // namespace
}  // namespace jr::test
