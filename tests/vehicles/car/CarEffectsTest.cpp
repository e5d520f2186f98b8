// The road car's effects: skid and engine sound, tyre smoke and exhaust, lights and the
// crash sound on impact.
#include <set>

#include "tests/vehicles/car/CarFixture.h"

namespace jr::test {
namespace {

class CarEffectsTest : public CarFixture {
 protected:
  SoundEmitter engine() { return car().engineAudio.sound(); }
  SoundEmitter skid() { return car().skidAudio.sound(); }
  SoundEmitter crash() { return car().crashAudio.sound(); }
  // Entries follow the order in which the copies are made: 0 is FR, 1 is FL, 2 is RR and 3 is RL.
  ParticleEmitter smoke(int entry) { return car().WheelParticles.at(entry).particles(); }
  // Builds a one-point contact by hand, so onContact can be tried without a collision. The point
  // carries both colliders, letting a test choose which part of the car was hit; each object needs
  // at least one collider. The speed lies along z only, so its size is the impact speed.
  ContactReport impact(float speed, SceneObject own, SceneObject other) {
    ContactReport report;
    report.points.push_back(ContactPoint{{}, {0, 1, 0}, own.collider(0), other.collider(0)});
    report.relativeVelocity = {0, 0, speed};
    report.otherCollider = other.collider(0);
    report.otherObject = other.ref();
    return report;
  }
};

TEST_F(CarEffectsTest, FrontRightSlideSetsTheSkidVolumeAndItFadesWithout) {
  // Burnout is switched off because it also raises the skid volume and would hide the part that
  // comes from slip.
  load({.fields = {{"canBurnout", false}}});
  // A sideways slip of 6 gives a volume of 6 / 10 = 0.6. The next step crosses no limit and takes
  // 0.03 off, leaving 0.57.
  setSlip("FR", 6, 0);
  carPhysicsStep();
  EXPECT_NEAR(skid()->volume(), 0.6f, 1e-5f);
  setSlip("FR", 4, 7);  // neither limit crossed
  carPhysicsStep();
  EXPECT_NEAR(skid()->volume(), 0.57f, 1e-5f);
  setSlip("FR", -3, -9);
  carPhysicsStep();
  EXPECT_NEAR(skid()->volume(), 1.0f, 1e-5f);  // 0.3 + 0.9, kept at most 1
  ASSERT_TRUE(WheelProbe::setAirborne(wheel("FR")));
  // Fading from 1 at 0.03 a step takes 34 steps, so 40 reach silence and also show that the volume
  // stops at 0.
  carPhysicsStep(40);
  EXPECT_FLOAT_EQ(skid()->volume(), 0);
}

TEST_F(CarEffectsTest, EngineIdlesAtAQuarterVolume) {
  load();
  carPhysicsStep();
  // The volume moves 15 % of the remaining gap each step, so the first step from silence towards
  // 0.25 gives 0.0375.
  EXPECT_NEAR(engine()->volume(), 0.25f * 0.15f, 1e-5f);
  carPhysicsStep(200);
  EXPECT_NEAR(engine()->volume(), 0.25f, 1e-4f);
  world().input().setAxis("Vertical", -1);  // braking never drops it lower
  carPhysicsStep(50);
  EXPECT_NEAR(engine()->volume(), 0.25f, 1e-4f);
}

// Only the script's step runs here, so full throttle never moves the car and it stays in the
// burnout range. The skid volume settles where loss and gain match: 0.83 fades to 0.80, then 15 %
// of the 0.20 left to full volume adds 0.03 again.
TEST_F(CarEffectsTest, BurnoutRaisesPitchAndScreechesAtLowSpeed) {
  load();
  world().input().setAxis("Vertical", 1);
  carPhysicsStep(300);  // the car stands still: Speed 0
  EXPECT_NEAR(engine()->pitch, 2, 1e-3f);
  // The skid fade (-0.03 a step) and the easing towards full throttle meet at 0.83.
  EXPECT_NEAR(skid()->volume(), 0.83f, 1e-3f);
  EXPECT_NEAR(engine()->volume(), 1, 1e-3f);
}

TEST_F(CarEffectsTest, PitchFollowsEngineSpeedAboveTheBurnoutRange) {
  load();
  // Speed 50 in gear 0: wheels at 200 rpm give 10 × 200 + 1000 = 3000 rpm.
  setForwardVelocity(50.0f / 3);
  setRpm("FL", 200);
  setRpm("FR", 200);
  car().Speed = 50;
  world().input().setAxis("Vertical", 1);
  // The step acts on the input read in the step before, so the field is set along with the axis to
  // have throttle in the very first step.
  car().motorInput = 1;
  carPhysicsStep();
  // The expected pitch is worked out from 3000 rpm, so the test stops here if that premise fails.
  // From a pitch of 1, one step covers 15 % of the 0.333 gap and gives about 1.05.
  ASSERT_NEAR(car().EngineRPM, 3000, 0.5f);
  const float target = 1 + (3000 - 1000 / 1.5f) / 7000;  // about 1.333
  EXPECT_NEAR(engine()->pitch, 1 + (target - 1) * 0.15f, 1e-4f);
  carPhysicsStep(200);
  EXPECT_NEAR(engine()->pitch, target, 1e-3f);
}

TEST_F(CarEffectsTest, ReversingSlowlyPitchesByThrottleOnly) {
  load();
  world().input().setAxis("Vertical", -1);
  // Full reverse would give a pitch of -2 from the throttle alone, which the lower limit lifts to
  // 1. The skid stays silent, so reversing on the spot is no burnout.
  car().motorInput = -1;
  carPhysicsStep(200);
  EXPECT_NEAR(engine()->pitch, 1, 1e-4f);  // Clamp(-2, 1, 2)
  EXPECT_FLOAT_EQ(skid()->volume(), 0);
}

TEST_F(CarEffectsTest, SmokeCopiesHangOnTheWheelsInOrder) {
  load({.fields = {{"WheelSlipPrefab", "WheelSlip"}}, .withSmokeTemplate = true});
  ASSERT_EQ(car().WheelParticles.size(), 4u);
  const char* order[] = {"FR", "FL", "RR", "RL"};
  for (int i = 0; i < 4; ++i) {
    SceneObject copy = car().WheelParticles[i];
    EXPECT_EQ(copy.name(), "WheelSlip(Clone)");
    EXPECT_EQ(copy.parent(), wheel(order[i]).object()) << order[i];
    EXPECT_TRUE(Near(copy.pose().position(), wheel(order[i]).object().pose().position()));
  }
}

TEST_F(CarEffectsTest, TwoCarsKeepTheirOwnSmoke) {
  CarScene scene;
  scene.fields = {{"WheelSlipPrefab", "WheelSlip"}};
  scene.withSmokeTemplate = true;
  // The car is the last object of the scene text, so it is copied before any extra object is added
  // behind it. The copy keeps all fields, including the template name, and only its name and place
  // change.
  Json second = sceneJson(scene)["objects"].back();
  second["name"] = "Car2";
  second["position"] = {10, 0.25, 0};
  // Json::array, not braces: a braced single json value is a copy of it under some compilers.
  scene.extraObjects = Json::array({second});
  load(scene);
  auto* other = world().findByPath("/Car2").script<CarControllerV2>();
  ASSERT_NE(other, nullptr);
  std::set<ObjectRecordHead*> seen;
  for (CarControllerV2* c : {&car(), other}) {
    ASSERT_GE(c->WheelParticles.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      SceneObject holder = c->WheelParticles[i].parent();
      EXPECT_EQ(holder.parent(), c->object()) << holder.path();
      // Collecting object identities in a set exposes sharing: if both cars used one smoke copy,
      // fewer than eight would remain. The parent check above also catches smoke hung on the other
      // car's wheels.
      seen.insert(c->WheelParticles[i].ref().head());
    }
  }
  EXPECT_EQ(seen.size(), 8u);
}

TEST_F(CarEffectsTest, TyresSmokeAboveTheirSlipLimits) {
  // The rows sit on both sides of the limits. A front slide of 10 smokes at speed 40 but not at
  // 45, where 15.5 does; forward slip of 6.5 smokes at the rear but not at the front; a rear slide
  // smokes at 5.5 but not at 5.
  struct Case {
    const char* what;
    float speed;
    const char* wheelName;
    int entry;
    float sideways, forward;
    bool smokes;
  };
  for (Case c : {Case{"front slide at speed 45", 45, "FR", 0, 10, 0, false},
                 Case{"front slide at speed 40", 40, "FR", 0, 10, 0, true},
                 Case{"hard front slide at speed 45", 45, "FL", 1, 15.5f, 0, true},
                 Case{"front wheelspin", 10, "FL", 1, 0, 7.5f, true},
                 Case{"front forward slip 6.5", 10, "FR", 0, 0, 6.5f, false},
                 Case{"rear forward slip 6.5", 10, "RR", 2, 0, 6.5f, true},
                 Case{"rear slide", 90, "RL", 3, -5.5f, 0, true},
                 Case{"rear slip 5", 90, "RL", 3, 5, 0, false}}) {
    SCOPED_TRACE(c.what);
    // A new car for each row, so smoke started by one row cannot still be playing in the next.
    load({.fields = {{"WheelSlipPrefab", "WheelSlip"}}, .withSmokeTemplate = true});
    setSlip(c.wheelName, c.sideways, c.forward);
    car().Speed = c.speed;
    carPhysicsStep();
    EXPECT_EQ(smoke(c.entry)->playing, c.smokes);
    for (int other = 0; other < 4; ++other) {
      if (other == c.entry) continue;
      EXPECT_FALSE(smoke(other)->playing) << other;
    }
  }
}

TEST_F(CarEffectsTest, ExhaustsFollowSpeedAndThrottleAndStopWithoutControl) {
  CarScene scene;
  scene.carChildren = {{{"name", "Normal"}, {"particles", Json::object()}},
                       {{"name", "Heavy"}, {"particles", Json::object()}}};
  scene.fields = {{"WheelSlipPrefab", "WheelSlip"},
                  {"normalExhaustGas", "Normal"},
                  {"heavyExhaustGas", "Heavy"}};
  scene.withSmokeTemplate = true;
  struct Case {
    float speed, throttle;
    bool control;
    bool normal, heavy;
  };
  // The normal exhaust runs at speeds 5 and 15 but not at 25; the heavy one also needs throttle
  // and has already stopped at 15. Without control both are off, even at a speed and throttle that
  // would run them.
  for (Case c :
       {Case{5, 1, true, true, true}, Case{5, 0, true, true, false}, Case{15, 1, true, true, false},
        Case{25, 1, true, false, false}, Case{5, 1, false, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.speed << " " << c.throttle << " " << c.control);
    load(scene);
    // Started by hand so that a false result below proves the script stopped it, not merely that
    // it never began.
    car().normalExhaustGas->play();
    car().Speed = c.speed;
    car().motorInput = c.throttle;
    car().canControl = c.control;
    carPhysicsStep();
    EXPECT_EQ(car().normalExhaustGas->playing, c.normal);
    EXPECT_EQ(car().heavyExhaustGas->playing, c.heavy);
  }
}

TEST_F(CarEffectsTest, KeyLTogglesTheHeadlightsAndKeepsBrakeAndReverseLightsDark) {
  CarScene scene;
  for (const char* name : {"Head", "BrakeLamp", "ReverseLamp"}) {
    scene.carChildren.push_back({{"name", name}, {"light", {{"intensity", 2}}}});
  }
  scene.fields = {
      {"HeadLights", {"Head"}}, {"BrakeLights", {"BrakeLamp"}}, {"ReverseLights", {"ReverseLamp"}}};
  load(scene);
  LightSource head = car().HeadLights[0];
  // One frame without any key gives the resting state: the headlights are off, and the brake and
  // reverse lights are at 0 although the scene gave them intensity 2.
  world().runFrame();
  EXPECT_FALSE(head->enabled);
  EXPECT_FLOAT_EQ(car().BrakeLights[0]->intensity, 0);
  EXPECT_FLOAT_EQ(car().ReverseLights[0]->intensity, 0);
  // Only the change from released to held toggles: frame 0 turns the lights on, frame 1 is the
  // same press, frame 2 lets go, and the new press in frame 3 turns them off.
  const bool keyHeld[] = {true, true, false, true, false};
  const bool lightsOn[] = {true, true, true, false, false};  // a held key counts once
  for (int i = 0; i < 5; ++i) {
    world().input().setKey("l", keyHeld[i]);
    world().runFrame();
    EXPECT_EQ(head->enabled, lightsOn[i]) << "frame " << i;
    EXPECT_EQ(car().headLightsOn, lightsOn[i]);
  }
  car().canControl = false;
  // The key was released in the last frame of the loop, so this is a fresh press that would toggle
  // the lights if the car were under control.
  world().input().setKey("l", true);
  world().runFrame();
  EXPECT_FALSE(car().headLightsOn);
}

TEST_F(CarEffectsTest, ImpactsFasterThanFivePlayACrashClip) {
  CarScene scene;
  scene.extraObjects = {
      {{"name", "Wall"}, {"position", {0, 0, 20}}, {"colliders", {{{"shape", "box"}}}}},
      {{"name", "Kerb"},
       {"layer", kRoadLayer},
       {"position", {0, 0, -20}},
       {"colliders", {{{"shape", "box"}}}}}};
  load(scene);
  SceneObject body = carObject();
  SceneObject guard = world().findByPath("/Car/WheelGuard");
  SceneObject wall = world().find("Wall");
  SceneObject kerb = world().find("Kerb");
  struct Case {
    const char* what;
    ContactReport report;
    bool plays;
  };
  // The silent reports other than the limit case use speed 9, well above 5, so only the filter
  // under test can keep them quiet.
  ContactReport noPoints = impact(9, body, wall);
  noPoints.points.clear();
  for (const Case& c : {Case{"exactly 5 is silent", impact(5, body, wall), false},
                        Case{"5.1 plays", impact(5.1f, body, wall), true},
                        Case{"a wheel's bump", impact(9, guard, wall), false},
                        Case{"the road", impact(9, body, kerb), false},
                        Case{"no contact points", noPoints, false}}) {
    SCOPED_TRACE(c.what);
    // The count keeps growing over the cases, so each one compares with its own starting value.
    int before = crash()->playCount;
    car().onContact(c.report);
    EXPECT_EQ(crash()->playCount - before, c.plays ? 1 : 0);
    if (c.plays) {
      EXPECT_TRUE(crash()->clip.name == "crash_a" || crash()->clip.name == "crash_b");
      EXPECT_GE(crash()->pitch, 1);
      EXPECT_LE(crash()->pitch, 1.2f);
    }
  }
  // With no clips to choose from, even a hard impact must pass quietly and not pick from an empty
  // list.
  car().crashClips.clear();
  int before = crash()->playCount;
  car().onContact(impact(20, body, wall));
  EXPECT_EQ(crash()->playCount, before);
}

TEST_F(CarEffectsTest, CrashClipsArePickedAtRandomFromAll) {
  load();
  std::set<std::string> heard;
  std::set<float> pitches;
  // The ground serves only as something with a collider; its road layer would silence the impact,
  // which is why the other object is cleared below.
  SceneObject wall = world().find("Ground");
  ContactReport report = impact(12, carObject(), wall);
  report.otherObject = {};  // nothing on the road layer
  // With two equally likely clips, the chance that 50 picks miss one is negligible. More than ten
  // different pitches show that the pitch varies too and is not tied to the clip.
  for (int i = 0; i < 50; ++i) {
    car().onContact(report);
    heard.insert(crash()->clip.name);
    pitches.insert(crash()->pitch);
  }
  EXPECT_EQ(heard, (std::set<std::string>{"crash_a", "crash_b"}));
  EXPECT_GT(pitches.size(), 10u);
}

TEST_F(CarEffectsTest, UndefinedWheelAndRoadLayersFilterNothing) {
  load({.namedLayers = false});
  int before = crash()->playCount;
  // Wheel guard against ground would be dropped on both counts with the layers named. With the
  // names undefined, neither filter may match and the clip plays.
  car().onContact(impact(9, world().findByPath("/Car/WheelGuard"), world().find("Ground")));
  EXPECT_EQ(crash()->playCount, before + 1);
}

TEST_F(CarEffectsTest, RealImpactWithAWallPlaysTheCrashSound) {
  CarScene scene;
  scene.extraObjects = {{{"name", "Wall"},
                         {"position", {0, 1, 6}},
                         {"colliders", {{{"shape", "box"}, {"size", {6, 2, 0.5}}}}}}};
  load(scene);
  world().runSeconds(0.5f);
  // Counted after the car has settled, so a sound from its landing is not taken for the crash.
  int before = crash()->playCount;
  // The wall's near face is at z 5.75, so at 12 m/s the car reaches it well within the second that
  // follows, and above the impact limit of 5. Bounces may add further sounds, hence "at least
  // one".
  setForwardVelocity(12);
  world().runSeconds(1.0f);
  EXPECT_GE(crash()->playCount, before + 1);
}

}  // namespace
}  // namespace jr::test
