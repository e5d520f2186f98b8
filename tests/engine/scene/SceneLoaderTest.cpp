// Scene replacement and background loads: both take effect at an end of frame; objects kept
// across loads survive; a held load waits at 0.9 until its activation is allowed.
#include <gtest/gtest.h>

#include "tests/support/RecordingScripts.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// Asks the world's scene loader for replacements and additions, then runs frames to see at which
// point they take effect. A request only answers at once whether it was accepted, with a bool or
// an operation to watch; the objects change when a later runFrame ends. Each test starts in a
// running scene with Start and Keeper, and has three more sources to ask for, one of which cannot
// load.
class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to precede the world, whose first scene already names the Recorder class.
    registerTestScripts();
    journal().clear();
    world = worldWithScene(R"({"objects": [
        {"name": "Start", "scripts": [{"class": "Recorder", "fields": {"label": "start"}}]},
        {"name": "Keeper", "children": [{"name": "KeptChild"}]}]})");
    // The order of these additions sets the build indices, with the scene of worldWithScene at 0.
    // Moving one changes what the tests by index load.
    world->addSceneSource("menu", R"({"objects": [{"name": "Menu", "scripts": [
        {"class": "Recorder", "fields": {"label": "menu"}}]}]})");
    world->addSceneSource("level", R"({"objects": [{"name": "Level"}]})");
    // Adding a source that cannot load is harmless; its unknown script class is only reported when
    // the scene is asked for.
    world->addSceneSource("broken",
                          R"({"objects": [{"name": "X", "scripts": [{"class": "Nope"}]}]})");
    world->runFrame();
  }
  std::unique_ptr<EngineWorld> world;
};

TEST_F(SceneLoaderTest, ReplacementHappensAtTheEndOfTheFrame) {
  // Taken before the request, since the handle itself must turn false once its object is
  // destroyed.
  SceneObject start = world->find("Start");
  bool stillThereInFrame = false;
  world->addScript<Hook>(world->createObject("Asker"))->frame = [&](Hook& h) {
    h.frame = nullptr;
    EXPECT_TRUE(h.world().scenes().replaceScene("menu"));
    stillThereInFrame = static_cast<bool>(h.world().find("Start"));
  };
  world->runFrame();
  EXPECT_TRUE(stillThereInFrame);
  EXPECT_FALSE(start);
  EXPECT_FALSE(world->find("Asker")) << "objects made during play belong to the scene";
  EXPECT_TRUE(world->find("Menu"));
  EXPECT_EQ(world->scenes().activeSceneName(), "menu");
  EXPECT_EQ(journalOf("start").back(), "onDestroy");
  // No frame callbacks yet: the new objects were made at the end of the frame and have not lived
  // through one of their own.
  EXPECT_EQ(journalOf("menu"), (std::vector<std::string>{"onCreate", "onEnabled"}));
}

TEST_F(SceneLoaderTest, ReplacementByBuildIndex) {
  // The build list: "test" (0), "menu" (1), "level" (2), "broken" (3).
  EXPECT_EQ(world->scenes().sceneCount(), 4);
  EXPECT_TRUE(world->scenes().replaceScene(2));
  world->runFrame();
  EXPECT_TRUE(world->find("Level"));
  EXPECT_FALSE(world->scenes().replaceScene(9));
  EXPECT_TRUE(world->log().contains("no scene at build index 9"));
}

TEST_F(SceneLoaderTest, UnknownSceneIsRefusedAndChangesNothing) {
  EXPECT_FALSE(world->scenes().replaceScene("nowhere"));
  EXPECT_TRUE(world->log().contains("no scene \"nowhere\""));
  // Shows that the refused request left nothing pending for the end of a frame.
  world->runFrame();
  EXPECT_TRUE(world->find("Start"));
  // An unknown name gives no operation at all, so callers have to test for null. A known scene
  // that turns out broken gives an operation that fails.
  EXPECT_EQ(world->scenes().addSceneInBackground("nowhere"), nullptr);
}

TEST_F(SceneLoaderTest, KeptObjectsSurviveAndAChildMarksItsRoot) {
  // Called on the child, yet Keeper as its root survives too; a child could not outlast its parent
  // alone.
  world->find("KeptChild").keepAcrossSceneLoads();
  SceneObject keeper = world->find("Keeper");
  world->scenes().replaceScene("menu");
  world->runFrame();
  EXPECT_TRUE(keeper);
  EXPECT_TRUE(world->find("KeptChild"));
  EXPECT_FALSE(world->find("Start"));
  // No second mark is made before this replacement.
  world->scenes().replaceScene("level");
  world->runFrame();
  EXPECT_TRUE(keeper) << "kept for every later load too";
}

TEST_F(SceneLoaderTest, BackgroundAddIsDoneAtTheEndOfTheRequestingFrame) {
  auto op = world->scenes().addSceneInBackground("level");
  ASSERT_NE(op, nullptr);
  EXPECT_FALSE(op->isDone());
  EXPECT_FALSE(world->find("Level"));
  world->runFrame();
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  EXPECT_FLOAT_EQ(op->progress(), 1);
  EXPECT_TRUE(world->find("Level"));
  EXPECT_TRUE(world->find("Start")) << "an added scene keeps the loaded one";
}

TEST_F(SceneLoaderTest, BrokenSceneFailsTheOperationAndAddsNothing) {
  auto op = world->scenes().addSceneInBackground("broken");
  world->runFrame();
  EXPECT_TRUE(op->isDone());
  // A failed load also counts as done, so code that waits for isDone must look at failed before
  // using the scene.
  EXPECT_TRUE(op->failed());
  EXPECT_FALSE(world->findByPath("/X"));
  EXPECT_TRUE(world->find("Start"));
}

TEST_F(SceneLoaderTest, HeldActivationWaitsAtNineTenthsThenReplaces) {
  auto op = world->scenes().loadSceneInBackground(1);
  ASSERT_NE(op, nullptr);
  // Must come before the next frame, at whose end the load would otherwise activate.
  op->allowActivation(false);
  world->runFrames(3);
  EXPECT_FALSE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(world->find("Menu"));
  EXPECT_TRUE(world->find("Start"));
  op->allowActivation(true);
  world->runFrame();
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(world->find("Menu"));
  EXPECT_FALSE(world->find("Start"));
  EXPECT_EQ(world->scenes().activeSceneName(), "menu");
}

TEST_F(SceneLoaderTest, RoutineCanAwaitABackgroundLoad) {
  bool loaded = false;
  // World and flag are passed as parameters because a coroutine copies those into its own frame,
  // while lambda captures stay in the closure object.
  auto waitForLevel = [](World* w, bool* done) -> TimedRoutine {
    auto op = w->scenes().addSceneInBackground("level");
    co_await waitUntilDone(op);
    *done = static_cast<bool>(w->find("Level"));
  };
  auto* hook = world->addScript<Hook>(world->createObject("Loader"));
  hook->startRoutine(waitForLevel(world.get(), &loaded));
  world->runFrame();  // the load happens at this frame's end
  EXPECT_FALSE(loaded);
  // The routine is resumed in the frame after the load, and only then sets the flag.
  world->runFrame();
  EXPECT_TRUE(loaded);
}

}  // namespace
}  // namespace jr::test
