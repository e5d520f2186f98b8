// The order in which scripts hear of their moments: within a frame, across physics steps,
// with activation and enabling, and at destruction.
#include <gtest/gtest.h>

#include "tests/engine/world/RecordingScripts.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

using Moments = std::vector<std::string>;

class ScriptLifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTestScripts();
    journal().clear();
  }
};

TEST_F(ScriptLifecycleTest, FirstFrameRunsEveryMomentInFrameOrder) {
  auto world = worldWithScene(R"({"objects": [{"name": "A", "scripts": [{"class": "Recorder",
      "fields": {"label": "a"}}]}]})");
  EXPECT_EQ(journalOf("a"), (Moments{"onCreate", "onEnabled"}));
  world->clock().setPhysicsStep(0.02f);
  world->runFrame(0.045f);  // two physics steps are due
  EXPECT_EQ(journalOf("a"),
            (Moments{"onCreate", "onEnabled", "beforeFirstFrame", "onPhysicsStep", "onPhysicsStep",
                     "onFrame", "afterFrame", "beforeDraw", "onGui"}));
}

}  // namespace
}  // namespace jr::test
