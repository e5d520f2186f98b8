// Sounds and animations play for their length of scaled time, so scripts can ask whether
// they still play.
#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

TEST(MediaTest, ClipStopsAtItsEndUnlessLooped) {
  auto world = worldWithScene(R"({"objects": [
      {"name": "Crash", "sound": {"clip": {"name": "crash", "length": 0.5}}},
      {"name": "Engine", "sound": {"clip": {"name": "engine", "length": 0.5}, "loop": true, "playOnCreate": true}},
      {"name": "Wings", "animation": {"defaultClip": "open", "clipLength": 1}}]})");
  SoundEmitter crash = world->find("Crash").sound();
  SoundEmitter engine = world->find("Engine").sound();
  AnimationPlayer wings = world->find("Wings").animation();
  // No frame has run yet, so playOnCreate must take effect while the scene is being built.
  EXPECT_TRUE(engine->playing);
  EXPECT_FALSE(crash->playing);
  crash->play();
  wings->play();
  world->runSeconds(0.4f);
  EXPECT_TRUE(crash->playing);
  EXPECT_TRUE(wings->isPlaying());
  world->runSeconds(0.2f);
  EXPECT_FALSE(crash->playing);
  // At 0.6 s the looped sound is past its own length of 0.5 s and must still count as playing.
  EXPECT_TRUE(engine->playing);
  world->runSeconds(0.5f);
  EXPECT_FALSE(wings->isPlaying());
}

TEST(MediaTest, PausedClockHoldsTheClip) {
  auto world = worldWithScene(R"({"objects": [{"name": "Crash",
      "sound": {"clip": {"name": "crash", "length": 0.5}}}]})");
  SoundEmitter crash = world->find("Crash").sound();
  crash->play();
  world->clock().setTimeScale(0);
  // Two real seconds are four times the clip's length, but at scale zero none of them count
  // towards it.
  world->runSeconds(2);
  EXPECT_TRUE(crash->playing);
}

TEST(MediaTest, AddedSoundPlaysToo) {
  auto world = worldWithScene(R"({"objects": [{"name": "Horn"}]})");
  SoundEmitter horn = world->find("Horn").addSound();
  // Sets the name and a length of 0.1 s before playing, so the 0.2 s run below goes well past the
  // end.
  horn->clip = {"horn", 0.1f};
  horn->play();
  world->runSeconds(0.2f);
  EXPECT_FALSE(horn->playing);
  // The count outlives the playback, so a script can still tell that the sound was started.
  EXPECT_EQ(horn->playCount, 1);
}

}  // namespace
}  // namespace jr::test
