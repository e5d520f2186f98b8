/*
 * Checks when the car's looping sounds exist and how loud and high they play. The audio component
 * creates its sources as child objects of the car once the camera is near enough, and on each
 * frame sets volume and pitch from the drive controller's revs, throttle and skid and from the
 * static ground flag. Tests write those inputs, run audio frames and read the sources back.
 * Removing sources takes effect only at the end of a world frame, so counts after a removal need a
 * `runFrame` first.
 */
#include <gtest/gtest.h>

#include "tests/vehicles/flight/FlyingCarFixture.h"
#include "vehicles/flight/grounded.h"

namespace jr::test {
namespace {

class CarAudioTest : public FlyingCarFixture {
 protected:
  // Calls only the audio component, so the values a test has written to the drive controller are
  // still there when they are read.
  void audioFrame(float seconds = 0.02f) {
    beginFrame(seconds);
    audio().onFrame();
  }
  // Counts direct children that carry a sound, whether or not the audio component still refers to
  // them, so leftovers show up too.
  int sourceCount() {
    int n = 0;
    for (int i = 0; i < carObject().childCount(); ++i)
      if (carObject().child(i).sound()) ++n;
    return n;
  }
  /// The camera `metres` behind the car's own position, level with it.
  void cameraBehind(float metres) {
    const Vec3 car = carObject().pose().position();
    world().findByPath("/Camera").pose().setPosition({car.x, car.y, car.z - metres});
  }
};

TEST_F(CarAudioTest, SourcesExistOnlyWithinHearingRange) {
  load();
  cameraBehind(10);
  audioFrame();
  EXPECT_TRUE(audio().startedSound);
  EXPECT_EQ(sourceCount(), 5);
  for (SoundEmitter s : {audio().lowAccel, audio().lowDecel, audio().highAccel, audio().highDecel,
                         audio().skidSource}) {
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->loop && s->playing);
    EXPECT_FLOAT_EQ(s->minDistance, 5);
    EXPECT_FLOAT_EQ(s->maxDistance, 500);
  }
  EXPECT_EQ(audio().lowAccel->clip.name, "low_accel");
  EXPECT_GE(audio().lowAccel->playhead, 0);
  EXPECT_LE(audio().lowAccel->playhead, 2);

  // The two limits differ at the boundary: sources go only beyond 500 and come only below it. At
  // exactly 500 the present state stays, whichever it is.
  cameraBehind(500);  // exactly at the range: kept
  audioFrame();
  EXPECT_TRUE(audio().startedSound);
  cameraBehind(600);
  audioFrame();
  EXPECT_FALSE(audio().startedSound);
  world().runFrame(0);  // removal is done at the end of the frame
  EXPECT_EQ(sourceCount(), 0);
  cameraBehind(500);  // exactly at the range: not created
  audioFrame();
  EXPECT_FALSE(audio().startedSound);
  cameraBehind(499);
  audioFrame();
  EXPECT_TRUE(audio().startedSound);
}

TEST_F(CarAudioTest, StartingTwiceReplacesTheSources) {
  load();
  audioFrame();
  // Called while five sources exist; without the replacement there would be ten after the frame.
  audio().StartSound();
  world().runFrame(0);
  EXPECT_EQ(sourceCount(), 5);
  EXPECT_TRUE(audio().startedSound);
}

TEST_F(CarAudioTest, NoCameraNoSound) {
  FlyingCarScene scene;
  scene.withCamera = false;
  load(scene);
  audioFrame();
  EXPECT_FALSE(audio().startedSound);
}

TEST_F(CarAudioTest, FourLoopsCrossFadeWithRevsAndThrottle) {
  load();
  struct Case {
    float revs, throttle;
    float lowAccel, lowDecel, highAccel, highDecel;
  };
  // Revs fade low to high between 0.2 and 0.8, and the throttle's size, whatever its sign, fades
  // decel to accel. Each share x is shaped as 1 - (1 - x)², so halfway gives 0.75 on both sides,
  // and two such shares multiply to 0.5625.
  const Case cases[] = {
      {0.2f, 1, 1, 0, 0, 0},         {0.8f, 1, 0, 0, 1, 0},
      {0.9f, -1, 0, 0, 1, 0},        {0.2f, 0, 0, 1, 0, 0},
      {0.5f, 1, 0.75f, 0, 0.75f, 0}, {0.5f, 0.5f, 0.5625f, 0.5625f, 0.5625f, 0.5625f}};
  for (const Case& c : cases) {
    drive().RevsFactor = c.revs;
    drive().AccelInput = c.throttle;
    audioFrame();
    EXPECT_NEAR(audio().lowAccel->volume(), c.lowAccel, 1e-5f) << c.revs << " " << c.throttle;
    EXPECT_NEAR(audio().lowDecel->volume(), c.lowDecel, 1e-5f) << c.revs << " " << c.throttle;
    EXPECT_NEAR(audio().highAccel->volume(), c.highAccel, 1e-5f) << c.revs << " " << c.throttle;
    EXPECT_NEAR(audio().highDecel->volume(), c.highDecel, 1e-5f) << c.revs << " " << c.throttle;
    // Pitch runs from 1 to 6 with the revs, so 0.5 gives 3.5; the high loops play at a quarter of
    // that, 0.875.
    const float pitch = (1 - c.revs) * 1 + c.revs * 6;
    EXPECT_NEAR(audio().lowAccel->pitch, pitch, 1e-4f);
    EXPECT_NEAR(audio().highDecel->pitch, pitch * 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(audio().highAccel->dopplerLevel, 1);
  }
}

TEST_F(CarAudioTest, SimpleLoopFadesOutInTheAirAndBackOnLanding) {
  FlyingCarScene scene;
  scene.audio["engineSoundStyle"] = 0;
  scene.audio["useDoppler"] = false;
  load(scene);
  grounded::groundeds = true;
  for (int i = 0; i < 50; ++i) audioFrame();  // one second
  EXPECT_FALSE(audio().lowAccel) << "one engine loop";
  // The two are the engine loop, kept in `highAccel`, and the skid loop.
  EXPECT_EQ(sourceCount(), 2);
  EXPECT_NEAR(audio().highAccel->volume(), 1, 1e-4f);
  EXPECT_FLOAT_EQ(audio().highAccel->dopplerLevel, 0);
  grounded::groundeds = false;
  // Volume moves by 1 per second, so half a second in the air takes it from 1 to 0.5.
  for (int i = 0; i < 25; ++i) audioFrame();
  EXPECT_NEAR(audio().highAccel->volume(), 0.5f, 1e-4f);
  for (int i = 0; i < 25; ++i) audioFrame();
  EXPECT_NEAR(audio().highAccel->volume(), 0, 1e-4f);
  grounded::groundeds = true;
  for (int i = 0; i < 50; ++i) audioFrame();
  EXPECT_NEAR(audio().highAccel->volume(), 1, 1e-4f);
}

TEST_F(CarAudioTest, SkidLoopFollowsTheMeanSkidOnTheGround) {
  load();
  grounded::groundeds = true;
  drive().AvgSkid = 0.5f;
  drive().SpeedFactor = 0.5f;
  audioFrame();
  EXPECT_NEAR(audio().skidSource->volume(), 0.5f, 1e-5f);
  EXPECT_NEAR(audio().skidSource->pitch, 1.05f, 1e-5f);
  // Volume isn't proportional to the skid: 0.5 gave half volume, but 0.2 is already silent.
  drive().AvgSkid = 0.2f;
  audioFrame();
  EXPECT_FLOAT_EQ(audio().skidSource->volume(), 0);
  drive().AvgSkid = 1;
  audioFrame();
  grounded::groundeds = false;
  // The mean skid is still 1, yet in the air the loop fades by 1 per second, so a quarter of a
  // second leaves 0.75.
  audioFrame(0.25f);
  EXPECT_NEAR(audio().skidSource->volume(), 0.75f, 1e-5f);
}

}  // namespace
}  // namespace jr::test
