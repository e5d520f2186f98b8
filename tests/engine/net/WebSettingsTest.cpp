// The web client's limits come from the "web.*" settings; a value that is no positive whole
// number is reported and leaves the default in force.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

TEST(WebSettingsTest, BadLimitsAreReportedByNameAndTheDefaultsStay) {
  auto dir = scratchFolder("web-settings");
  std::ofstream(dir / "settings.json")
      << R"({"web": {"maxAnswerBytes": "-5", "timeoutMs": "soon", "connectTimeoutMs": "2500"}})";
  WorldOptions options = quietOptions();
  options.assetsDir = dir;
  EngineWorld world(options);
  EXPECT_TRUE(world.log().contains(
      "Settings: \"web.maxAnswerBytes\" is \"-5\", not a positive whole number; the default "
      "1048576 stays"));
  EXPECT_TRUE(world.log().contains("\"web.timeoutMs\" is \"soon\""));
  EXPECT_FALSE(world.log().contains("connectTimeoutMs")) << "a good value is taken quietly";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace jr::test
