// Scripts of a class with onFrameRun, one after another in the frame list, are handed to the
// class at once; the frame still reads as if each had had its own onFrame, in list order.
#include <gtest/gtest.h>

#include "tests/support/RecordingScripts.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

using Moments = std::vector<std::string>;

/// Writes "<label>.frame" alone and "<label>.inRun" when its run does its frame; a script with
/// `alone` set is left to its own onFrame, which may switch off the script in `target`.
class Batched : public SceneScript {
 public:
  std::string label;
  bool alone = false;
  SceneObject target;

  void onFrame() {
    journal().push_back(label + ".frame");
    if (target) target.script<Batched>()->setEnabled(false);
  }
  static size_t onFrameRun(ScriptRun<Batched> run) noexcept {
    journal().push_back("run of " + std::to_string(run.size()));
    for (size_t i = 0; i < run.size(); ++i) {
      if (run[i].alone) return i;
      journal().push_back(run[i].label + ".inRun");
    }
    return run.size();
  }
  static void describe(ClassTable<Batched>& t) {
    t.field(JR_MEMBER(label));
    t.field(JR_MEMBER(alone));
    t.field(JR_MEMBER(target));
  }
};

class FrameRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTestScripts();
    ScriptRegistry::global().add<Batched>("Batched");
  }
  static std::string batched(const std::string& label, const std::string& fields = "") {
    return R"({"name": ")" + label +
           R"(", "scripts": [{"class": "Batched", "fields": {"label": ")" + label + R"(")" +
           fields + "}}]}";
  }
  static std::string recorder(const std::string& label) {
    return R"({"name": ")" + label +
           R"(", "scripts": [{"class": "Recorder", "fields": {"label": ")" + label + R"("}}]})";
  }
  /// The journal of one frame after the first, without the recorders' other moments.
  static Moments secondFrame(EngineWorld& world) {
    world.runFrame();
    return nextFrame(world);
  }
  static Moments nextFrame(EngineWorld& world) {
    journal().clear();
    world.runFrame();
    Moments frame;
    for (const std::string& entry : journal())
      if (entry.find('.') == std::string::npos || entry.ends_with(".frame") ||
          entry.ends_with(".inRun") || entry.ends_with(".onFrame"))
        frame.push_back(entry);
    return frame;
  }
};

TEST_F(FrameRunTest, ARunIsHandedOverWholeAndAnotherClassBetweenSplitsIt) {
  auto world = worldWithScene(R"({"objects": [)" + batched("a") + "," + batched("b") + "," +
                              recorder("x") + "," + batched("c") + "]}");
  EXPECT_EQ(secondFrame(*world),
            (Moments{"run of 2", "a.inRun", "b.inRun", "x.onFrame", "run of 1", "c.inRun"}));
}

TEST_F(FrameRunTest, AScriptTheRunLeavesGetsItsOwnFrameAndTheRunGoesOnAfterIt) {
  auto world =
      worldWithScene(R"({"objects": [)" + batched("a") + "," + batched("b", R"(, "alone": true)") +
                     "," + batched("c") + "," + batched("d", R"(, "alone": true)") + "]}");
  EXPECT_EQ(secondFrame(*world),
            (Moments{"run of 4", "a.inRun", "b.frame", "run of 2", "c.inRun", "d.frame"}));
}

TEST_F(FrameRunTest, AScriptSwitchedOffByAnOwnFrameIsNotCalledLaterInThatPass) {
  auto world =
      worldWithScene(R"({"objects": [)" + batched("a", R"(, "alone": true, "target": "/b")") + "," +
                     batched("b") + "," + batched("c") + "]}");
  journal().clear();
  world->runFrame();
  EXPECT_EQ(journal(), (Moments{"run of 3", "a.frame", "run of 1", "c.inRun"}))
      << "the run is read again from the list once a script has been taken out";
  journal().clear();
  world->runFrame();
  EXPECT_EQ(journal(), (Moments{"run of 2", "a.frame", "run of 1", "c.inRun"}));
}

TEST_F(FrameRunTest, ScriptsThatJoinLaterExtendARunOrStartOneAndTheListClosesUpAfterOneLeaves) {
  auto world = worldWithScene(R"({"objects": [)" + batched("a") + "," + batched("b") + "," +
                              recorder("x") + "," + batched("c") + "]}");
  auto enable = [&](const char* path, bool on) {
    for (SceneScript* script : world->findByPath(path).scripts()) script->setEnabled(on);
  };
  enable("/x", false);
  enable("/c", false);
  EXPECT_EQ(secondFrame(*world), (Moments{"run of 2", "a.inRun", "b.inRun"}));
  enable("/c", true);  // joins at the end, beside b
  EXPECT_EQ(nextFrame(*world), (Moments{"run of 3", "a.inRun", "b.inRun", "c.inRun"}));
  enable("/x", true);
  EXPECT_EQ(nextFrame(*world), (Moments{"run of 3", "a.inRun", "b.inRun", "c.inRun", "x.onFrame"}));
  enable("/b", false);  // its place splits the run for a frame, then a and c close up
  EXPECT_EQ(nextFrame(*world),
            (Moments{"run of 1", "a.inRun", "run of 1", "c.inRun", "x.onFrame"}));
  EXPECT_EQ(nextFrame(*world), (Moments{"run of 2", "a.inRun", "c.inRun", "x.onFrame"}));
  enable("/b", true);  // after x: a run of its own
  EXPECT_EQ(nextFrame(*world),
            (Moments{"run of 2", "a.inRun", "c.inRun", "x.onFrame", "run of 1", "b.inRun"}));
}

}  // namespace
}  // namespace jr::test
