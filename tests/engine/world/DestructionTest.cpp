// Destruction waits for the end of the frame, takes the children along, and can be delayed
// by scaled game time.
#include <gtest/gtest.h>

#include "tests/support/RecordingScripts.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

using Moments = std::vector<std::string>;

// Watches destruction through handles, lookups and a journal that the scripts write their moments
// to. The fixture runs one frame and then clears the journal, so start-up moments do not mix with
// those of a test. Each test asks for destruction, runs frames or seconds, and checks which
// handles have become empty and what was written. The journal is shared by all tests, so it is
// also cleared before the scene loads.
class DestructionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTestScripts();
    journal().clear();
    world = worldWithScene(R"({"objects": [
        {"name": "Parent", "scripts": [{"class": "Recorder", "fields": {"label": "p"}}],
         "children": [{"name": "Kid", "scripts": [{"class": "Recorder", "fields": {"label": "k"}}]}]},
        {"name": "Killer", "scripts": [{"class": "Hook", "fields": {"target": "/Parent"}}]},
        {"name": "Watcher", "scripts": [{"class": "Hook"}]}]})");
    world->runFrame();
    journal().clear();
  }
  std::unique_ptr<EngineWorld> world;
};

TEST_F(DestructionTest, DestroyedObjectLivesUntilTheEndOfTheFrame) {
  SceneObject parent = world->find("Parent");
  SceneObject kid = world->find("Kid");
  bool aliveAfterDestroy = false, findableAfterDestroy = false;
  int laterFramesOfParent = -1;
  world->find("Killer").script<Hook>()->frame = [&](Hook& h) {
    h.frame = nullptr;
    h.target.destroy();
    // Read inside the same frame, straight after the request, since the handle is empty by the
    // time runFrame returns.
    aliveAfterDestroy = static_cast<bool>(h.target);
    findableAfterDestroy = static_cast<bool>(h.world().find("Parent"));
  };
  world->find("Watcher").script<Hook>()->frame = [&](Hook&) {
    laterFramesOfParent = static_cast<int>(journalOf("p").size());
  };
  world->runFrame();
  EXPECT_TRUE(aliveAfterDestroy);
  EXPECT_TRUE(findableAfterDestroy);
  EXPECT_FALSE(parent);
  EXPECT_FALSE(kid) << "children go with their parent";
  EXPECT_FALSE(world->find("Kid"));
  Moments p = journalOf("p");
  ASSERT_GE(p.size(), 2u);
  // The last two moments are fixed in order: a script is switched off before it is told of its
  // destruction.
  EXPECT_EQ(p[p.size() - 2], "onDisabled");
  EXPECT_EQ(p.back(), "onDestroy");
  EXPECT_EQ(journalOf("k").back(), "onDestroy");
}

TEST_F(DestructionTest, DelayedDestructionCountsScaledGameTime) {
  SceneObject parent = world->find("Parent");
  parent.destroy(1.0f);
  world->clock().setTimeScale(0.5f);
  world->runSeconds(1.9f);  // 0.95 s of game time
  EXPECT_TRUE(parent);
  // The total is now 2.1 s, or 1.05 s of game time at half speed, which is past the delay of 1 s.
  world->runSeconds(0.2f);
  EXPECT_FALSE(parent);
}

TEST_F(DestructionTest, TimeScaleZeroHoldsADelayedDestruction) {
  SceneObject parent = world->find("Parent");
  parent.destroy(0.1f);
  world->clock().setTimeScale(0);
  // Five seconds at scale zero add no game time, so even a delay of 0.1 s does not run out.
  world->runSeconds(5);
  EXPECT_TRUE(parent);
}

TEST_F(DestructionTest, RecordIsReusedWithoutReviveOfOldHandles) {
  SceneObject parent = world->find("Parent");
  parent.destroy();
  world->runFrame();
  std::vector<SceneObject> fresh;
  // Parent and Kid are gone, so four new objects are more than the two removed.
  for (int i = 0; i < 4; ++i) fresh.push_back(world->createObject("Fresh"));
  EXPECT_FALSE(parent);
  EXPECT_FALSE(world->find("Parent"));
  for (const auto& f : fresh) EXPECT_EQ(f.name(), "Fresh");
}

TEST_F(DestructionTest, DestroyingTwiceInOneFrameDestroysOnce) {
  SceneObject parent = world->find("Parent");
  parent.destroy();
  parent.destroy();
  // Kid is doomed twice over, by its own request and through its parent, yet must be told once.
  world->find("Kid").destroy();
  world->runFrame();
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "p.onDestroy"), 1);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "k.onDestroy"), 1);
}

TEST_F(DestructionTest, DestroyingAnObjectStopsItsRoutinesAndCalls) {
  auto* hook = world->find("Killer").script<Hook>();
  hook->callRepeating("poke", 0, 0.1f);
  EXPECT_TRUE(hook->isCallPending("poke"));
  world->find("Killer").destroy();
  world->runFrame();
  // The count covers the whole world, so the call went away with its object.
  EXPECT_EQ(world->pendingCallCount(), 0);
}

}  // namespace
}  // namespace jr::test
