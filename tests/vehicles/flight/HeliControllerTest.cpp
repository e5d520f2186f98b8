// The helicopter's flight model: engine spool and take-off, the button commands, the body
// pitch, the low-engine indicator, the attitude limiter and levelling, the tutorial steps, and
// flights in the real physics.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/vehicles/flight/HeliFixture.h"

namespace jr::test {
namespace {

constexpr float kFrame = 1.0f / 60;

class HeliControllerTest : public HeliFixture {};

TEST_F(HeliControllerTest, SetUpTakesTheFixedValuesOverTheScenesAndFindsItsObjects) {
  load({.fields = {{"MaxAngle", 30},
                   {"maxangle", 5},
                   {"speedangle", 1},
                   {"addoup", 1},
                   {"StabilizationForce", 3},
                   {"gar", 0},
                   {"Acceleration", 4}}});
  EXPECT_FLOAT_EQ(heli().MaxAngle, 20);
  EXPECT_FLOAT_EQ(heli()._minAngle, 330);  // taken from the scene's 30 at creation
  EXPECT_FLOAT_EQ(heli().maxangle, 22.5f);
  EXPECT_FLOAT_EQ(heli().speedangle, 15);
  EXPECT_FLOAT_EQ(heli().addoup, 12.5f);
  EXPECT_FLOAT_EQ(heli().addoforward, 1000);
  EXPECT_FLOAT_EQ(heli().RotationSpeed, 2);
  EXPECT_FLOAT_EQ(heli().StabilizationForce, 0.25f);
  EXPECT_FLOAT_EQ(heli()._curAcceleration, 4);
  EXPECT_EQ(heli().gar, 1);
  EXPECT_EQ(heli()._heliPivot, object("/Heli/HeliPivot"));
  EXPECT_EQ(heli().cube2, object("/cube2"));
  EXPECT_EQ(heli().obje, object("/UI/Tutorial"));
  EXPECT_FALSE(object("/UI/Tutorial").activeSelf());
  PhysicsBody body = heliObject().body();
  EXPECT_EQ(heli().SelfRigidbody.ref(), body.ref());
  EXPECT_FLOAT_EQ(body.drag(), 0.5f);
  EXPECT_FLOAT_EQ(body.angularDrag(), 0.5f);
  EXPECT_TRUE(body.useGravity());
}

TEST_F(HeliControllerTest, MissingNamedObjectsAreReportedAndTheGameGoesOn) {
  load({.withMarker = false});
  bool warned = false;
  for (const LogLine& line : world().log().lines())
    warned |= line.text.find("\"cube2\"") != std::string::npos;
  EXPECT_TRUE(warned);
  world().runSeconds(3);
  EXPECT_FLOAT_EQ(heli().CurEngineForce, 0);  // no marker, no spool-up
  EXPECT_FALSE(heli()._takeOff);
}

// The start marker sits at height 1 for two seconds; each step adds 0.8 × MaxEngineForce per
// second against a decay of 0.6 per second, and above 30 % the aircraft has taken off.
TEST_F(HeliControllerTest, SpoolsUpFromTheStartMarkerAndTakesOffAboveThirtyPercent) {
  struct Case {
    float maxEngineForce;
    bool takesOff;
  };
  for (Case c : {Case{1, true}, Case{2, true}, Case{0.7f, false}}) {
    SCOPED_TRACE(c.maxEngineForce);
    load({.fields = {{"MaxEngineForce", c.maxEngineForce}}});
    float before = 0, atTakeOff = -1;
    for (int frame = 0; frame < 60 * 4 && atTakeOff < 0; ++frame) {
      before = heli().CurEngineForce;
      world().runFrame();
      if (heli()._takeOff) atTakeOff = before;
    }
    if (!c.takesOff) {
      EXPECT_LT(atTakeOff, 0);
      EXPECT_LT(heli().CurEngineForce, 0.3f * c.maxEngineForce);
      continue;
    }
    ASSERT_GE(atTakeOff, 0) << "spool " << heli().CurEngineForce;
    // The step that found the aircraft airborne started from less than one step above 30 %.
    EXPECT_GT(heli().CurEngineForce, 0.3f * c.maxEngineForce);
    world().runSeconds(3);
    EXPECT_TRUE(heli()._takeOff);
    EXPECT_NEAR(heli().GetEngineForceValue(), 0.9f, 0.05f);  // held near 90 %
    EXPECT_EQ(object("/cube2").pose().position(), Vec3{});
    EXPECT_TRUE(heli().ar);
  }
}

TEST_F(HeliControllerTest, TakeOffIsJudgedOnTheSpoolBeforeTheStep) {
  load();
  object("/cube2").pose().setPosition({0, 5, 0});  // no spool-up in these steps
  heli().CurEngineForce = 0.3f;
  heliPhysicsStep();
  EXPECT_FALSE(heli()._takeOff);  // strictly above 30 %
  EXPECT_FLOAT_EQ(heli()._forceToTakeOff, 0.3f);
  heli().CurEngineForce = 0.31f;
  heliPhysicsStep();
  EXPECT_TRUE(heli()._takeOff);
  // Decayed and then raised towards 90 %: -0.6 and +0.9 per second.
  EXPECT_NEAR(heli().CurEngineForce, 0.31f + 0.3f * 0.02f, 1e-6f);
}

TEST_F(HeliControllerTest, EngineStateTwoStopsTheEngineAndItSpoolsDown) {
  load({.fields = {{"CurEngineForce", 0.9f}}});
  heli().gar = 2;
  heliFrame();
  EXPECT_EQ(heli().gar, 0);
  EXPECT_FLOAT_EQ(heli().CurEngineForce, 0.9f);  // not in the frame that stops it
  heliFrame(1);
  EXPECT_NEAR(heli().CurEngineForce, 0.75f, 1e-6f);  // 15 % of full spool per second
  const float before = heli().CurEngineForce;
  heliPhysicsStep(10);  // the step neither spools nor decays the engine that is off
  EXPECT_FLOAT_EQ(heli().CurEngineForce, before);
  world().runSeconds(8);
  EXPECT_LT(heli().CurEngineForce, 0.1f);
  EXPECT_GT(heli().CurEngineForce, 0.05f);  // stops below 0.1, not at 0
  EXPECT_EQ(heli().gar, 0);
}

TEST_F(HeliControllerTest, ControlsOffOnlySpoolDown) {
  load({.fields = {{"EnableControls", false}, {"CurEngineForce", 0.9f}}});
  heliPhysicsStep(50);  // one second: -0.6 and -0.3 (30 % of full spool)
  EXPECT_NEAR(heli().CurEngineForce, 0.0f, 1e-5f);
  heli().forwardsa();
  heliFrame();
  EXPECT_FALSE(heli()._anyInput);  // input is not tracked
}

TEST_F(HeliControllerTest, VerticalCommandFromTheButtonsDownWinsWhenBothAreHeld) {
  struct Case {
    bool up, down;
    float spedup;
  };
  load();
  for (Case c : {Case{true, false, 12.5f}, Case{false, true, -12.5f}, Case{true, true, -12.5f},
                 Case{false, false, 0}}) {
    SCOPED_TRACE(testing::Message() << "up " << c.up << " down " << c.down);
    press(c.up ? "upsa" : "unupsa");
    press(c.down ? "downsa" : "undownsa");
    heliFrame();
    EXPECT_FLOAT_EQ(heli().spedup, c.spedup);
  }
}

TEST_F(HeliControllerTest, NoseCommandAndBodyPitchFromTheButtons) {
  struct Case {
    bool forward, backward;
    float xangle;
    float speko;
    float xangleAfter;
  };
  const float step = kFrame * 15;
  load();
  for (Case c : {Case{true, false, 0, 1000, step}, Case{false, true, 0, -1000, -step},
                 Case{true, true, 3, -1000, 3},                 // one step up, one down
                 Case{true, true, 22.5f, -1000, 22.5f - step},  // no raise at the limit
                 Case{true, false, 22.5f, 1000, 22.5f}, Case{false, true, -22.5f, -1000, -22.5f},
                 Case{false, false, 4, 0, 4 - step}, Case{false, false, -4, 0, -4 + step}}) {
    SCOPED_TRACE(testing::Message() << "forward " << c.forward << " backward " << c.backward
                                    << " xangle " << c.xangle);
    press(c.forward ? "forwardsa" : "unforwardsa");
    press(c.backward ? "backwardsa" : "unbackwardsa");
    heli().xangle = c.xangle;
    heliFrame(kFrame);
    EXPECT_FLOAT_EQ(heli().speko, c.speko);
    EXPECT_NEAR(heli().xangle, c.xangleAfter, 1e-5f);
    // The visual body was tilted before the buttons moved the pitch on.
    EXPECT_NEAR(DeltaAngle(object("/Heli/Body").pose().localEulerAngles().x, c.xangle), 0, 1e-3f);
  }
}

TEST_F(HeliControllerTest, BodyPitchSettlesWithinOneStepOfLevelWithoutSnapping) {
  load();
  heli().xangle = 0.1f;  // 0.25 degrees per frame: down to -0.15 and back up in one frame
  heliFrame(kFrame);
  EXPECT_NEAR(heli().xangle, 0.1f, 1e-6f);
  heli().xangle = 7.1f;
  for (int i = 0; i < 60; ++i) heliFrame(kFrame);
  EXPECT_LT(std::fabs(heli().xangle), 0.25f);
  EXPECT_NE(heli().xangle, 0);
  press("forwardsa");
  for (int i = 0; i < 200; ++i) heliFrame(kFrame);
  EXPECT_GE(heli().xangle, 22.5f);  // ramps to the limit and stops within one step past it
  EXPECT_LT(heli().xangle, 22.5f + 0.25f);
}

TEST_F(HeliControllerTest, LowEngineIndicatorHasHysteresisBetweenItsThresholds) {
  struct Case {
    bool shownBefore;
    float spool;
    bool shownAfter;
  };
  load({.fields = {{"MaxEngineForce", 10}}});  // absolute values, not fractions of full spool
  SceneObject indicator = object("/UI/CuBe");
  for (Case c : {Case{false, 0.4f, true}, Case{true, 0.45f, false}, Case{true, 0.42f, true},
                 Case{false, 0.42f, false}, Case{false, 0, true}, Case{true, 5, false},
                 Case{true, std::nextafter(0.45f, 0.0f), true},
                 Case{false, std::nextafter(0.4f, 1.0f), false}}) {
    SCOPED_TRACE(testing::Message() << "spool " << c.spool << " shown " << c.shownBefore);
    indicator.setActive(c.shownBefore);
    heli().CurEngineForce = c.spool;
    heliFrame();
    EXPECT_EQ(indicator.activeSelf(), c.shownAfter);
  }
}

TEST_F(HeliControllerTest, EngineForceValueAndSlowDown) {
  load({.fields = {{"MaxEngineForce", 2}}});
  heli().CurEngineForce = 1.6f;
  EXPECT_FLOAT_EQ(heli().GetEngineForceValue(), 0.8f);
  world().clock().beginFrame(0.1f);
  heli().EngineSlowDown(0.5f);  // above 75 %: 0.1 s × 2 × 0.5
  EXPECT_FLOAT_EQ(heli().CurEngineForce, 1.5f);
  heli().EngineSlowDown(0.5f);  // exactly 75 % is not above it
  EXPECT_FLOAT_EQ(heli().CurEngineForce, 1.5f);
  heli().CurEngineForce = 1.8f;
  heli().scriptClass().operation("EngineSlowDown")->call(heli(), "1");
  EXPECT_FLOAT_EQ(heli().CurEngineForce, 1.6f);
  heli().scriptClass().operation("EngineSlowDown")->call(heli(), "lots");
  EXPECT_FLOAT_EQ(heli().CurEngineForce, 1.6f);
  heli().MaxEngineForce = 0;
  EXPECT_EQ(heli().GetEngineForceValue(), 0);  // no full spool, no fraction and no NaN
}

TEST_F(HeliControllerTest, TutorialStepsShowAndHideTheirHints) {
  load({.fields = {{"tutor", true}}});  // one frame with the engine running
  EXPECT_FALSE(object("/UI/eng"));      // "eng" is gone, the next hint shows
  EXPECT_TRUE(object("/UI/ups").activeSelf());
  EXPECT_TRUE(heli().tutor2);
  EXPECT_FALSE(heli().tutor);
  world().runFrames(2);  // a physics step with the marker up: spool-up hides "Upe"
  EXPECT_FALSE(object("/UI/Upe").activeSelf());
  EXPECT_FALSE(heli().tutor2);

  EXPECT_TRUE(object("/UI/st1").activeSelf());
  press("leftsa");
  EXPECT_FALSE(object("/UI/st1").activeSelf());
  EXPECT_TRUE(object("/UI/st2").activeSelf());
  EXPECT_FALSE(heli().torial);
  object("/UI/st2").setActive(false);
  press("rightsa");  // only the first press swaps the panels
  EXPECT_FALSE(object("/UI/st2").activeSelf());

  heli().ii = 1;
  heliFrame();
  EXPECT_TRUE(object("/UI/Tutorial").activeSelf());
  heli().ii = 2;
  heliFrame();
  EXPECT_EQ(heli().ii, 0);
  EXPECT_TRUE(object("/UI/Tutorial").activeSelf());
  heliFrame();
  EXPECT_FALSE(object("/UI/Tutorial").activeSelf());
}

TEST_F(HeliControllerTest, ReleasesClearOnlyTheirOwnFlag) {
  load();
  for (const char* op : {"upsa", "downsa", "forwardsa", "backwardsa", "leftsa", "rightsa"})
    press(op);
  EXPECT_TRUE(heli().upse && heli().downs && heli().lefto && heli().righto);
  EXPECT_EQ(heli()._input[2], 1);
  EXPECT_EQ(heli()._input[3], 1);
  press("unupsa");
  press("unforwardsa");
  press("unleftsa");
  EXPECT_FALSE(heli().upse);
  EXPECT_TRUE(heli().downs);
  EXPECT_EQ(heli()._input[3], 0);
  EXPECT_EQ(heli()._input[2], 1);
  EXPECT_FALSE(heli().lefto);
  EXPECT_TRUE(heli().righto);
  press("undownsa");
  press("unbackwardsa");
  press("unrightsa");
  EXPECT_FALSE(heli().downs || heli().righto || heli()._input[2] != 0);
}

// The limiter turns the body back only beyond the limits, never at them: the angles are read
// back from the pose, and the limits set to exactly those values.
TEST_F(HeliControllerTest, AttitudeLimiterActsOnlyStrictlyBeyondItsBounds) {
  struct Case {
    const char* what;
    Vec3 euler;   // starting rotation
    int axis;     // 0 pitch, 2 roll
    bool upper;   // the bound that MaxAngle sets, or the lower one of _minAngle
    float nudge;  // how far the bound is moved off the angle, in float steps: 0 or toward it
  };
  for (Case c : {Case{"pitch at the limit", {25, 0, 0}, 0, true, 0},
                 Case{"pitch beyond", {25, 0, 0}, 0, true, -1},
                 Case{"pitch below at the limit", {-25, 0, 0}, 0, false, 0},
                 Case{"pitch below beyond", {-25, 0, 0}, 0, false, 1},
                 Case{"roll at the limit", {0, 0, 25}, 2, true, 0},
                 Case{"roll beyond", {0, 0, 25}, 2, true, -1},
                 Case{"roll below at the limit", {0, 0, -25}, 2, false, 0},
                 Case{"roll below beyond", {0, 0, -25}, 2, false, 1}}) {
    SCOPED_TRACE(c.what);
    load({.fields = {{"CurEngineForce", 0.9f}}, .rotation = c.euler});
    // Levelling off on both axes, so only the limiter can touch the angular velocity.
    heli()._input = {1, 1, 1, 1};
    heli()._anyInput = true;
    const Vec3 e = heliObject().pose().localEulerAngles();
    const float angle = c.axis == 0 ? e.x : e.z;
    float bound = angle;
    if (c.nudge < 0) bound = std::nextafter(angle, -1.0f);
    if (c.nudge > 0) bound = std::nextafter(angle, 400.0f);
    if (c.upper)
      heli().MaxAngle = bound;
    else
      heli()._minAngle = bound;
    heliObject().body().setAngularVelocity({});
    heliPhysicsStep();
    const Vec3 w = heliObject().body().angularVelocity();
    if (c.nudge == 0) {
      EXPECT_EQ(w, Vec3{});
      continue;
    }
    Pose p = heliObject().pose();
    const Vec3 axis = c.axis == 0 ? p.right() : p.forward();
    const float k = 10 * angle * 0.25f * 0.01f;
    const Vec3 expected = axis * (c.upper ? -k : k) * 0.02f;
    EXPECT_NEAR(w.x, expected.x, 1e-5f);
    EXPECT_NEAR(w.y, expected.y, 1e-5f);
    EXPECT_NEAR(w.z, expected.z, 1e-5f);
  }
}

TEST_F(HeliControllerTest, LevelsPitchAndRollOnlyOnceTakenOffWithTheEngineRunning) {
  struct Case {
    Vec3 euler;
    float spool;
    int gar;
    bool levels;
  };
  for (Case c : {Case{{15, 0, 0}, 0.9f, 1, true}, Case{{-15, 0, 0}, 0.9f, 1, true},
                 Case{{0, 0, 15}, 0.9f, 1, true}, Case{{12, 30, -12}, 0.9f, 1, true},
                 Case{{15, 0, 10}, 0, 1, false}, Case{{15, 0, 10}, 0.9f, 0, false}}) {
    SCOPED_TRACE(testing::Message()
                 << c.euler.x << " " << c.euler.z << " spool " << c.spool << " engine " << c.gar);
    // A full spool that the missing marker never raises: the engine stays as the case says.
    load({.fields = {{"CurEngineForce", c.spool}, {"MaxEngineForce", c.spool > 0 ? 1 : 100}},
          .rotation = c.euler,
          .withMarker = false});
    heli().gar = c.gar;
    const Vec3 startVelocity{3, 0, 0};
    heliObject().body().setVelocity(startVelocity);
    world().runSeconds(6);
    const Vec3 e = heliObject().pose().localEulerAngles();
    if (c.levels) {
      EXPECT_NEAR(DeltaAngle(e.x, 0), 0, 1.0f);
      EXPECT_NEAR(DeltaAngle(e.z, 0), 0, 1.0f);
    } else {
      EXPECT_NEAR(DeltaAngle(e.x, c.euler.x), 0, 0.01f);
      EXPECT_NEAR(DeltaAngle(e.z, c.euler.z), 0, 0.01f);
      // Only the body's own drag slows it, not the levelling's extra damping.
      EXPECT_NEAR(heliObject().body().velocity().x, 3 * std::pow(1 / (1 + 0.5f * 0.02f), 300),
                  0.01f);
    }
    // Still flying on the cancelled gravity, whatever the engine.
    EXPECT_NEAR(heliObject().pose().position().y, 10, 1e-3f);
  }
}

TEST_F(HeliControllerTest, YawButtonsTurnAtTheRotationSpeedAndReleaseDampsTheTurn) {
  load({.fields = {{"CurEngineForce", 0.9f}}});
  press("leftsa");
  world().runSeconds(3);
  const float turning = heliObject().body().angularVelocity().y;
  EXPECT_LT(turning, -1);  // held against the release damping and the angular drag
  EXPECT_GT(turning, -2);
  press("unleftsa");
  press("rightsa");
  world().runSeconds(4);
  EXPECT_NEAR(heliObject().body().angularVelocity().y, -turning, 0.01f);
  press("unrightsa");
  world().runSeconds(4);
  EXPECT_NEAR(heliObject().body().angularVelocity().y, 0, 0.1f);
}

TEST_F(HeliControllerTest, PivotFollowsThePositionAndTheYawOnly) {
  load({.fields = {{"CurEngineForce", 0.9f}}, .rotation = {10, 60, 0}});
  press("forwardsa");
  world().runSeconds(1);
  Pose pivot = object("/Heli/HeliPivot").pose();
  Pose heliPose = heliObject().pose();
  EXPECT_LT((pivot.position() - heliPose.position()).length(), 1e-3f);
  const Vec3 e = pivot.eulerAngles();
  EXPECT_NEAR(DeltaAngle(e.x, 0), 0, 1e-3f);
  EXPECT_NEAR(DeltaAngle(e.z, 0), 0, 1e-3f);
  EXPECT_NEAR(DeltaAngle(e.y, heliPose.eulerAngles().y), 0, 1.0f);
}

// --- In the real physics -------------------------------------------------------------------

TEST_F(HeliControllerTest, HoversAtConstantHeightWithNoInput) {
  load();  // ten metres up, engine cold: the spool does not matter for the lift
  float low = 1e9f, high = -1e9f;
  for (int frame = 0; frame < 60 * 10; ++frame) {
    world().runFrame();
    const float y = heliObject().pose().position().y;
    low = std::min(low, y);
    high = std::max(high, y);
  }
  EXPECT_NEAR(low, 10, 1e-3f);
  EXPECT_NEAR(high, 10, 1e-3f);
  EXPECT_TRUE(heli()._takeOff);
  EXPECT_LT(heliObject().body().velocity().length(), 1e-3f);
}

TEST_F(HeliControllerTest, LiftsOffTheGroundClimbsAndHoldsItsHeight) {
  load({.position = {0, 0.75f, 0}, .withGround = true});
  world().runSeconds(2);
  EXPECT_NEAR(heliObject().pose().position().y, 0.75f, 0.02f);  // no lift without the button
  press("upsa");
  world().runSeconds(1.5f);
  press("unupsa");
  world().runSeconds(10);  // the climb coasts out
  const float y = heliObject().pose().position().y;
  EXPECT_GT(y, 15);
  world().runSeconds(4);
  EXPECT_NEAR(heliObject().pose().position().y, y, 0.05f);
  press("downsa");
  world().runSeconds(6);
  press("undownsa");
  world().runSeconds(1);
  EXPECT_NEAR(heliObject().pose().position().y, 0.75f, 0.05f);  // back on the ground
}

TEST_F(HeliControllerTest, FliesForwardAlongItsNoseAndCoastsToAStop) {
  load({.fields = {{"CurEngineForce", 0.9f}}, .rotation = {0, 90, 0}});
  press("forwardsa");
  world().runSeconds(4);
  const Vec3 v = heliObject().body().velocity();
  EXPECT_GT(v.x, 10);  // nose along +x
  EXPECT_LT(std::fabs(v.z), 0.1f);
  EXPECT_LT(std::fabs(v.y), 0.1f);
  EXPECT_NEAR(heliObject().pose().position().y, 10, 0.05f);
  press("unforwardsa");
  world().runSeconds(10);
  EXPECT_LT(heliObject().body().velocity().length(), 0.2f);
}

}  // namespace
}  // namespace jr::test
