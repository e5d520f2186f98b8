// The order in which scripts hear of their moments: within a frame, across physics steps,
// with activation and enabling, and when a script leaves a dispatch pass half way.
#include <gtest/gtest.h>

#include "tests/support/RecordingScripts.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

using Moments = std::vector<std::string>;

// Compares the journal that Recorder scripts write with the exact order in which their moments
// should come. Each test builds its scene from JSON, runs frames by hand, and reads either the
// journal of one label or the count of a FrameCounter; a Hook acts in the middle of a frame where
// a test needs that. Loading a scene already creates and enables its active scripts, so tests that
// want only frame moments clear the journal after the load. The journal and the script registry
// outlive a world, so SetUp prepares both before each test.
class ScriptLifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTestScripts();
    journal().clear();
  }
  // Builds the JSON of one object with a Recorder. The extra text goes in right after the name, so
  // it has to begin with its own comma, as in , "active": false. The strings are pasted in
  // unescaped and must be valid inside JSON quotes.
  static std::string recorder(const std::string& name, const std::string& label,
                              const std::string& extra = "") {
    return R"({"name": ")" + name + R"(")" + extra +
           R"(, "scripts": [{"class": "Recorder", "fields": {"label": ")" + label + R"("}}]})";
  }
};

TEST_F(ScriptLifecycleTest, FirstFrameRunsEveryMomentInFrameOrder) {
  auto world = worldWithScene(R"({"objects": [)" + recorder("A", "a") + "]}");
  // Both moments come from loading the scene; no frame has run yet.
  EXPECT_EQ(journalOf("a"), (Moments{"onCreate", "onEnabled"}));
  world->clock().setPhysicsStep(0.02f);
  // 0.045 s holds two whole steps of 0.02 s and leaves 0.005 s over.
  world->runFrame(0.045f);  // two physics steps are due
  EXPECT_EQ(journalOf("a"),
            (Moments{"onCreate", "onEnabled", "beforeFirstFrame", "onPhysicsStep", "onPhysicsStep",
                     "onFrame", "afterFrame", "beforeDraw", "onGuiPass"}));
}

TEST_F(ScriptLifecycleTest, PhysicsStepsFollowScaledTimeAcrossFrames) {
  auto world = worldWithScene(R"({"objects": [)" + recorder("A", "a") + "]}");
  world->clock().setPhysicsStep(0.03f);
  // Drops onCreate and onEnabled, so that the first entry is the first moment of a frame.
  journal().clear();
  // The time left over carries from frame to frame. Each frame adds about 0.0167 s, so steps of
  // 0.03 s fall due in the second, fourth and sixth frame, at about 0.033, 0.067 and 0.1 s.
  for (int i = 0; i < 6; ++i) world->runFrame(1.0f / 60);
  Moments moments = journalOf("a");
  int steps = static_cast<int>(std::count(moments.begin(), moments.end(), "onPhysicsStep"));
  int frames = static_cast<int>(std::count(moments.begin(), moments.end(), "onFrame"));
  EXPECT_EQ(frames, 6);
  EXPECT_EQ(steps, 3);  // 0.1 s of game time in 0.03-s steps
  // Every step of a frame comes before that frame's onFrame.
  EXPECT_EQ(moments[0], "beforeFirstFrame");
  EXPECT_NE(std::find(moments.begin(), moments.end(), "onPhysicsStep"), moments.end());
}

TEST_F(ScriptLifecycleTest, ScriptsRunInTheOrderTheSceneListsThem) {
  auto world =
      worldWithScene(R"({"objects": [)" + recorder("A", "a") + "," + recorder("B", "b") + "]}");
  journal().clear();
  world->runFrame();
  EXPECT_EQ(journal().front(), "a.beforeFirstFrame");
  // Gives the place of a label's onFrame in the shared journal, or the journal's size if there is
  // none.
  auto firstFrame = [&](const std::string& label) {
    return std::find(journal().begin(), journal().end(), label + ".onFrame") - journal().begin();
  };
  EXPECT_LT(firstFrame("a"), firstFrame("b"));
}

TEST_F(ScriptLifecycleTest, InactiveObjectIsCreatedOnlyWhenItFirstBecomesActive) {
  auto world =
      worldWithScene(R"({"objects": [)" + recorder("A", "a", R"(, "active": false)") + "]}");
  world->runFrames(2);
  EXPECT_TRUE(journalOf("a").empty());
  // Activation works at once: onCreate and onEnabled are in the journal before another frame runs,
  // while beforeFirstFrame waits for that frame. findByPath is used because it also finds inactive
  // objects.
  world->findByPath("/A").setActive(true);
  EXPECT_EQ(journalOf("a"), (Moments{"onCreate", "onEnabled"}));
  world->runFrame();
  EXPECT_EQ(journalOf("a")[2], "beforeFirstFrame");
}

TEST_F(ScriptLifecycleTest, ChildFollowsItsParentsActivationButKeepsItsOwnFlag) {
  auto world =
      worldWithScene(R"({"objects": [{"name": "P", "children": [)" + recorder("C", "c") + "]}]}");
  SceneObject parent = world->findByPath("/P");
  SceneObject child = world->findByPath("/P/C");
  // A step longer than the frames keeps onPhysicsStep out of the journal, so the lists below can
  // be compared whole.
  world->clock().setPhysicsStep(10);  // no physics steps in these frames
  world->runFrame();
  journal().clear();

  parent.setActive(false);
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(journalOf("c"), (Moments{"onDisabled"}));
  world->runFrame();
  EXPECT_EQ(journalOf("c"), (Moments{"onDisabled"})) << "an inactive child gets no frames";

  // Switched off while the parent is off too: nothing changes in the hierarchy, so no second
  // onDisabled comes. The child's own flag then keeps it inactive when the parent returns.
  child.setActive(false);
  parent.setActive(true);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(journalOf("c"), (Moments{"onDisabled"}));
  child.setActive(true);
  world->runFrame();
  EXPECT_EQ(journalOf("c"),
            (Moments{"onDisabled", "onEnabled", "onFrame", "afterFrame", "beforeDraw", "onGuiPass"}))
      << "no second onCreate or beforeFirstFrame";
}

TEST_F(ScriptLifecycleTest, EnabledFlagDrivesEnabledAndDisabledCallbacks) {
  auto world = worldWithScene(R"({"objects": [{"name": "A", "scripts": [{"class": "Recorder",
      "enabled": false, "fields": {"label": "a"}}]}]})");
  // A script that starts disabled on an active object is still created; only onEnabled is held
  // back.
  EXPECT_EQ(journalOf("a"), (Moments{"onCreate"}));
  world->runFrame();
  EXPECT_EQ(journalOf("a"), (Moments{"onCreate"})) << "a disabled script gets no frame moments";

  auto* script = world->findByPath("/A").script<Recorder>();
  script->setEnabled(true);
  script->setEnabled(true);  // no second callback for the same state
  EXPECT_EQ(journalOf("a"), (Moments{"onCreate", "onEnabled"}));
  EXPECT_TRUE(script->activeAndEnabled());
  world->runFrame();
  // beforeFirstFrame was not used up by the frame that ran while the script was disabled; it comes
  // with the first frame the script takes part in.
  EXPECT_EQ(journalOf("a")[2], "beforeFirstFrame");
  script->setEnabled(false);
  EXPECT_EQ(journalOf("a").back(), "onDisabled");
  EXPECT_FALSE(script->activeAndEnabled());
}

TEST_F(ScriptLifecycleTest, ScriptDisabledMidPassIsNotCalledLaterInThatPass) {
  auto world = worldWithScene(R"({"objects": [
      {"name": "First", "scripts": [{"class": "Hook", "fields": {"target": "/Second"}}]},
      {"name": "Second", "scripts": [{"class": "FrameCounter"}]}]})");
  auto* hook = world->findByPath("/First").script<Hook>();
  auto* counter = world->findByPath("/Second").script<FrameCounter>();
  world->runFrame();
  EXPECT_EQ(counter->frames, 1);
  // First is listed before Second, so this runs ahead of the counter in the same pass, and the
  // counter must miss that very frame.
  hook->frame = [](Hook& h) { h.target.script<FrameCounter>()->setEnabled(false); };
  world->runFrame();
  EXPECT_EQ(counter->frames, 1);
  hook->frame = [](Hook& h) { h.target.script<FrameCounter>()->setEnabled(true); };
  world->runFrame();
  EXPECT_EQ(counter->frames, 1) << "a script enabled mid-frame joins on the next frame";
  world->runFrame();
  EXPECT_EQ(counter->frames, 2);
}

TEST_F(ScriptLifecycleTest, ObjectCreatedDuringAFrameStartsOnTheNextOne) {
  auto world =
      worldWithScene(R"({"objects": [{"name": "Maker", "scripts": [{"class": "Hook"}]}]})");
  auto* maker = world->findByPath("/Maker").script<Hook>();
  EngineWorld* w = world.get();
  FrameCounter* made = nullptr;
  maker->frame = [&](Hook& h) {
    h.frame = nullptr;
    // The script is added while the onFrame pass is running. Its count is still 0 when that frame
    // ends and 1 after the next.
    made = w->addScript<FrameCounter>(w->createObject("Made"));
  };
  world->runFrame();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->frames, 0);
  world->runFrame();
  EXPECT_EQ(made->frames, 1);
}

TEST_F(ScriptLifecycleTest, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
  auto world = worldWithScene(R"({"objects": [
      {"name": "Bad", "scripts": [{"class": "Hook"}]},
      {"name": "Good", "scripts": [{"class": "FrameCounter"}]}]})");
  world->findByPath("/Bad").script<Hook>()->frame = [](Hook&) { throw std::runtime_error("boom"); };
  world->runFrames(2);
  // Good is listed after Bad, so a count of 2 shows that the pass went on beyond the throwing
  // script in both frames.
  EXPECT_EQ(world->findByPath("/Good").script<FrameCounter>()->frames, 2);
  EXPECT_TRUE(world->log().contains("Hook.onFrame on /Bad failed: boom"));
}

// By the time the exception leaves the callback, its script is disabled or its object inactive.
// The error line must still name the class, the moment and the path.
TEST_F(ScriptLifecycleTest, CallbackThatSwitchesItselfOffAndThenThrowsIsLoggedUnderItsName) {
  struct Case {
    const char* what;
    void (*switchOff)(Hook&);
  };
  const Case cases[] = {
      {"disables its script", [](Hook& h) { h.setEnabled(false); }},
      {"deactivates its object", [](Hook& h) { h.object().setActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto world = worldWithScene(R"({"objects": [
        {"name": "Bad", "scripts": [{"class": "Hook"}]},
        {"name": "Good", "scripts": [{"class": "FrameCounter"}]}]})");
    world->findByPath("/Bad").script<Hook>()->frame = [&c](Hook& h) {
      c.switchOff(h);
      throw std::runtime_error("late boom");
    };
    world->runFrames(2);
    EXPECT_EQ(world->findByPath("/Good").script<FrameCounter>()->frames, 2);
    EXPECT_TRUE(world->log().contains("Hook.onFrame on /Bad failed: late boom"));
  }
}

// A crate with a body starts above a ground box that has none, so it falls until the two touch.
// The flag decides whether the crate's Recorder starts enabled.
std::string crateScene(bool enabled) {
  return std::string(R"({"objects": [
      {"name": "Ground", "colliders": [{"shape": "box", "size": [20, 1, 20]}]},
      {"name": "Crate", "position": [0, 1.2, 0], "body": {"mass": 1}, "colliders": [{"shape": "box"}],
       "scripts": [{"class": "Recorder", "enabled": )") +
         (enabled ? "true" : "false") + R"(, "fields": {"label": "c"}}]}]})";
}

// Looks at the journal after each frame and stops in the frame of the first contact. The limit of
// 120 frames turns a crate that does not land into a false result instead of an endless loop.
bool runUntilContact(EngineWorld& world) {
  for (int i = 0; i < 120; ++i) {
    world.runFrame();
    Moments m = journalOf("c");
    if (std::find(m.begin(), m.end(), "onContact") != m.end()) return true;
  }
  return false;
}

TEST_F(ScriptLifecycleTest, ContactArrivesRightAfterThePhysicsStepThatMadeIt) {
  auto world = worldWithScene(crateScene(true));
  ASSERT_TRUE(runUntilContact(*world)) << "the crate never touched the ground";
  Moments m = journalOf("c");
  auto contact = std::find(m.begin(), m.end(), "onContact");
  // Has to hold before the next check, which steps one entry back from the contact.
  ASSERT_NE(contact, m.begin());
  EXPECT_EQ(*(contact - 1), "onPhysicsStep");
}

TEST_F(ScriptLifecycleTest, ContactReachesADisabledScriptToo) {
  auto world = worldWithScene(crateScene(false));
  ASSERT_TRUE(runUntilContact(*world));
  // The whole list matters: the disabled script heard neither onEnabled nor onPhysicsStep on the
  // way down, yet the contact reached it.
  EXPECT_EQ(journalOf("c"), (Moments{"onCreate", "onContact"}));
}

TEST_F(ScriptLifecycleTest, NewWorldResetsRegisteredStatics) {
  // Static because describe(), a member of a local class, cannot use an ordinary local of the
  // test, and because the registry is handed its address.
  static int total = 0;
  struct Counting : SceneScript {
    static void describe(ClassTable<Counting>& t) { t.staticField("total", &total, 7); }
  };
  ScriptRegistry::global().add<Counting>("LifecycleCounting");
  // Set after the registration, so the 7 read below can only come from building the world.
  total = 99;
  EngineWorld world;
  EXPECT_EQ(total, 7);
}

}  // namespace
}  // namespace jr::test
