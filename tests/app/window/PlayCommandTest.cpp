// `jetroad play` in its fixed-frame mode: N frames, the last one written as a PNG.
#include "app/window/PlayCommand.h"

#include <sstream>

#include "app/cli/HeadlessRun.h"

#include <filesystem>
#include <fstream>

#include "tests/support/TestSupport.h"
#include "tests/app/window/WindowFixtures.h"

namespace jr {
namespace {

using test::Rgb8;

// Runs the play command inside the test process for a fixed number of frames and judges it by its
// exit code and by the files it leaves behind. SetUp makes a scratch folder, screenshotOf points
// the picture and the preferences into it, and shot reads the PNG back once runPlay has returned.
// TearDown deletes the folder together with any assets a test wrote there. The last test records a
// run instead and compares its headless replay with the original timeline.
class PlayCommandTest : public test::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    // A skip raised in the base SetUp returns only from that function, so the rest of this one has
    // to be left by hand.
    if (IsSkipped()) return;
    test::registerWindowProbes();
    scratch = test::scratchFolder("window-play");
  }
  void TearDown() override {
    // The path is still empty when SetUp returned early, and then there is nothing to delete.
    if (!scratch.empty()) std::filesystem::remove_all(scratch);
  }
  PlayOptions screenshotOf(std::filesystem::path assetsDir, std::string scene, long frames) {
    PlayOptions o;
    o.assetsDir = std::move(assetsDir);
    o.scene = std::move(scene);
    o.frames = frames;
    o.screenshot = scratch / "shot.png";
    o.preferencesFile = scratch / "preferences.json";
    return o;
  }
  ImageFile shot() {
    ImageFile image;
    std::string error;
    // A function that returns a value cannot use ASSERT, so a failed read is reported and the test
    // goes on with the image as it stands.
    EXPECT_TRUE(ImageFile::read(scratch / "shot.png", image, error)) << error;
    return image;
  }
  std::filesystem::path scratch;
};

TEST_F(PlayCommandTest, TheDriveDemoShowsTheRedCarAheadOfTheCamera) {
  const std::filesystem::path assets = JETROAD_ASSETS_DIR;
  if (!std::filesystem::exists(assets / "scenes" / "drive_demo.json"))
    GTEST_SKIP() << "no drive demo scene in " << assets;
  ASSERT_EQ(runPlay(screenshotOf(assets, "drive_demo", 10)), 0);
  ImageFile image = shot();
  ASSERT_EQ(image.width, 1280);
  ASSERT_EQ(image.height, 720);
  EXPECT_FALSE(test::allOneColour(image));
  // The car's red shell sits just below the middle of the chase view.
  const Rgba shell{0.75f, 0.08f, 0.08f, 1};
  // The area is 320 by 300 pixels, 96000 in all, so the 2000 asked for below is about 2 percent of
  // it.
  const int red = test::countPixels(image, 480, 300, 800, 600,
                                    [&](Rgb8 p) { return test::sameHue(p, shell, 0.15f); });
  EXPECT_GT(red, 2000);
}

TEST_F(PlayCommandTest, TheScreenshotShowsTheGuiOfTheLastFrame) {
  const std::filesystem::path assets = scratch / "assets";
  std::filesystem::create_directories(assets / "scenes");
  std::ofstream(assets / "scenes" / "hud.json") << R"({"objects": [
    {"name": "Eye", "camera": {"clear": "solidColor", "background": [0, 0, 0, 1]}},
    {"name": "Hud", "scripts": [{"class": "GuiButtonProbe"}]}]})";
  std::ofstream(assets / "build.json") << R"({"scenes": ["hud"]})";
  PlayOptions o = screenshotOf(assets, "hud", 3);
  // The size differs from the default 1280x720, so the width check below shows that the option
  // reached the window.
  o.screenWidth = 400;
  o.screenHeight = 300;
  ASSERT_EQ(runPlay(o), 0);
  ImageFile image = shot();
  ASSERT_EQ(image.width, 400);
  // The probe's button spans (20, 100) to (140, 140) in GUI pixels.
  EXPECT_GT(test::pixelAt(image, 30, 105).r, 40);
  // Both points are just outside the button, 20 pixels past its lower edge and 20 past its right
  // one, and must keep the camera's black background.
  EXPECT_TRUE(test::closeTo(test::pixelAt(image, 30, 160), Rgba::black()));
  EXPECT_TRUE(test::closeTo(test::pixelAt(image, 160, 120), Rgba::black()));
}

TEST_F(PlayCommandTest, FailuresEndWithExitCodeOne) {
  // The scratch folder holds no scene yet, so the run has to fail before a picture is written.
  PlayOptions missingScene = screenshotOf(scratch, "nowhere", 1);
  EXPECT_EQ(runPlay(missingScene), 1);
  EXPECT_FALSE(std::filesystem::exists(scratch / "shot.png"));

  const std::filesystem::path assets = scratch / "assets";
  std::filesystem::create_directories(assets / "scenes");
  std::ofstream(assets / "scenes" / "empty.json") << R"({"objects": []})";
  std::ofstream(assets / "build.json") << R"({"scenes": ["empty"]})";
  PlayOptions unwritable = screenshotOf(assets, "empty", 1);
  // This time the scene exists, which leaves the screenshot's missing parent folder as the reason
  // to fail.
  unwritable.screenshot = scratch / "no_such_folder" / "shot.png";
  EXPECT_EQ(runPlay(unwritable), 1);
}

TEST_F(PlayCommandTest, ARecordedPlayReplaysHeadlessToTheSameTrace) {
  const std::filesystem::path assets = JETROAD_ASSETS_DIR;
  const std::string demo = (assets / "timelines" / "drive_demo.json").string();
  PlayOptions o = screenshotOf(assets, "drive_demo", 150);
  o.screenshot.clear();
  o.inputFile = demo;
  o.recordFile = scratch / "recorded.json";
  ASSERT_EQ(runPlay(o), 0);

  // Scene, frame count and traced values are the same in each call, so two traces can differ only
  // through the timeline.
  auto traceWith = [&](const std::string& timeline) {
    RunOptions run;
    run.assetsDir = assets.string();
    run.scene = "drive_demo";
    run.frames = 150;
    run.inputFile = timeline;
    run.trace = {"Car.position", "Car:CarControllerV2.Speed"};
    run.quiet = true;
    std::ostringstream out, errors;
    EXPECT_EQ(runHeadless(run, out, errors), 0) << errors.str();
    return out.str();
  };
  const std::string played = traceWith(demo);
  // Two empty traces would compare equal, so the first must hold something before the comparison
  // means anything.
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(traceWith(o.recordFile.string()), played);
}

}  // namespace
}  // namespace jr
