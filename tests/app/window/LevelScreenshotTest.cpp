// A road-car level through `jetroad play` at 1280 × 720: the sky where the camera looks up,
// grass on either side, and the asphalt's markings on the road ahead.
#include <filesystem>
#include <fstream>

#include "app/window/PlayCommand.h"
#include "app/window/UiLayout.h"
#include "core/ViewCamera.h"
#include "engine/world/EngineWorld.h"
#include "tests/app/window/WindowFixtures.h"
#include "tests/support/TestSupport.h"

namespace jr {
namespace {

using test::Rgb8;

int brightness(Rgb8 p) { return p.r + p.g + p.b; }
bool yellowPaint(Rgb8 p) { return p.r > 120 && p.g > 90 && p.b < p.g * 0.6; }
bool whitePaint(Rgb8 p) {
  return p.r > 150 && std::abs(p.r - p.b) < 30 && std::abs(p.r - p.g) < 30;
}
bool asphaltGrey(Rgb8 p) {
  return brightness(p) < 240 && std::abs(p.r - p.g) < 14 && std::abs(p.g - p.b) < 14;
}
bool grassGreen(Rgb8 p) { return p.g > p.r + 15 && p.g > p.b + 25; }

class LevelScreenshotTest : public test::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    if (IsSkipped()) return;
    if (!std::filesystem::exists(assets / "scenes" / "drive_demo.json"))
      GTEST_SKIP() << "no drive demo scene in " << assets;
    scratch = test::scratchFolder("window-level");
  }
  void TearDown() override {
    if (!scratch.empty()) std::filesystem::remove_all(scratch);
  }
  ImageFile shotOf(const std::string& scene) {
    PlayOptions o;
    o.assetsDir = assets;
    o.scene = scene;
    o.frames = 10;
    o.screenshot = scratch / "shot.png";
    o.preferencesFile = scratch / "preferences.json";
    EXPECT_EQ(runPlay(o), 0);
    ImageFile image;
    std::string error;
    EXPECT_TRUE(ImageFile::read(o.screenshot, image, error)) << error;
    return image;
  }
  const std::filesystem::path assets = JETROAD_ASSETS_DIR;
  std::filesystem::path scratch;
};

TEST_F(LevelScreenshotTest, TheSkyPalesTowardsTheHorizonAndGrassFlanksTheRoad) {
  ImageFile image = shotOf("drive_demo");
  ASSERT_EQ(image.width, 1280);
  test::keepScreenshot(image, "road_level");
  // Overhead: the camera's background; lower down the sky turns to a pale haze.
  const Rgba background = ViewCameraState{}.background;
  const Rgb8 top = test::pixelAt(image, 640, 2);
  EXPECT_TRUE(test::closeTo(top, background, 10));
  int horizonRow = -1;  // the first row from the top that is no longer sky-blue
  for (int y = 0; y < image.height && horizonRow < 0; ++y) {
    const Rgb8 p = test::pixelAt(image, 40, y);
    if (p.b <= p.g) horizonRow = y;
  }
  ASSERT_GT(horizonRow, 40) << "sky above the ground";
  ASSERT_LT(horizonRow, image.height / 2 + 60);
  const Rgb8 haze = test::pixelAt(image, 40, horizonRow - 4);
  EXPECT_GT(brightness(haze), brightness(top) + 120) << "not a flat band";
  EXPECT_GT(haze.b, haze.r) << "still sky-coloured";
  // Grass both sides, below the horizon and beside the road.
  const int y0 = horizonRow + 60, y1 = horizonRow + 160;
  EXPECT_GT(test::countPixels(image, 0, y0, 200, y1, grassGreen), 200 * 100 * 9 / 10);
  EXPECT_GT(test::countPixels(image, 1080, y0, 1280, y1, grassGreen), 200 * 100 * 9 / 10);
}

TEST_F(LevelScreenshotTest, TheRoadShowsItsAsphaltAndLaneMarkings) {
  ImageFile image = shotOf("drive_demo");
  // A row through the car, above the touch controls: the road runs across the middle of it, grass
  // either side.
  const int row = 395;
  int edgeLines = 0, centre = 0, grey = 0, left = -1, right = -1;
  bool inWhite = false;
  for (int x = 0; x < image.width; ++x) {
    const Rgb8 p = test::pixelAt(image, x, row);
    const bool white = whitePaint(p);
    if (white && !inWhite) ++edgeLines;
    inWhite = white;
    if (yellowPaint(p)) centre++;
    if (asphaltGrey(p)) {
      ++grey;
      if (left < 0) left = x;
      right = x;
    }
  }
  EXPECT_EQ(edgeLines, 2) << "a solid line along each edge";
  EXPECT_GT(grey, 200);
  ASSERT_GE(left, 0);
  EXPECT_LT(left, 640);
  EXPECT_GT(right, 640);
  // The dashed centre line: yellow in some rows down the middle of the road, gaps in others.
  int paintedRows = 0, gapRows = 0;
  // Ahead of the car, from just below the horizon.
  for (int y = image.height / 3 + 10; y < image.height / 2; ++y) {
    if (test::countPixels(image, left, y, right + 1, y + 1, yellowPaint) > 0)
      ++paintedRows;
    else
      ++gapRows;
  }
  EXPECT_GT(paintedRows, 10);
  EXPECT_GT(gapRows, 10);
  // Asphalt is grainy, not one flat grey.
  int lightest = 0, darkest = 255 * 3;
  for (int x = left + 20; x < left + 300; ++x) {
    const Rgb8 p = test::pixelAt(image, x, row);
    if (!asphaltGrey(p)) continue;
    lightest = std::max(lightest, brightness(p));
    darkest = std::min(darkest, brightness(p));
  }
  EXPECT_GT(lightest - darkest, 12);
}

TEST_F(LevelScreenshotTest, TheTouchControlsStayOnScreenAtTheirCornersAtAnySize) {
  struct Case {
    const char* scene;
    std::string controls;  // the path of the controls' copy
    bool hud;              // a mission level, with the HUD's MENU button
  };
  const Case cases[] = {{"drive_demo", "/Canvas", false}, {"1", "/CarControls", true}};
  for (const Case& c : cases) {
    for (const Vec2 screen : {Vec2{640, 480}, Vec2{1920, 1080}}) {
      SCOPED_TRACE(std::string(c.scene) + " at " + std::to_string(static_cast<int>(screen.x)));
      const auto played = test::runSession(
          test::sceneOnScreen(assets, c.scene, screen, scratch / "preferences.json"), 3);
      ASSERT_TRUE(played);
      PlaySession& session = *played;
      const ImageFile image = session.readFrame();
      // Pedals, arrows and hand brake all show: the levels drive by them.
      std::vector<test::OnScreenControl> controls;
      for (const auto& [name, corner] : {std::pair{"/GasPedal", test::Corner::BottomRight},
                                         {"/BrakePedal", test::Corner::BottomRight},
                                         {"/HandBrake", test::Corner::BottomRight},
                                         {"/Lefto", test::Corner::BottomLeft},
                                         {"/Righto", test::Corner::BottomLeft}}) {
        controls.push_back({c.controls + name, corner, nullptr});
      }
      if (c.hud) controls.push_back({"/Hud/Pause", test::Corner::TopRight, "MENU", false});
      test::expectControlsInPlace(session.world(), image, controls);
    }
  }
}

TEST_F(LevelScreenshotTest, ThePauseMenusTitleAndButtonLabelsAreCentred) {
  for (const Vec2 screen : {Vec2{1280, 720}, Vec2{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)));
    PlayOptions o = test::sceneOnScreen(assets, "1", screen, scratch / "preferences.json");
    o.inputFile = scratch / "input.json";
    std::ofstream(o.inputFile) << R"({"events": [{"at": 0.05, "click": "/Hud/Pause"}]})";
    const auto played = test::runSession(o, 20);
    ASSERT_TRUE(played);
    PlaySession& session = *played;
    const ImageFile image = session.readFrame();
    SceneObject menu;
    for (const SceneObject& m : session.world().findAll("InGameMenu"))
      if (m.activeInHierarchy()) menu = m;
    ASSERT_TRUE(menu) << "the pause menu opened";
    const ScreenRect whole{0, 0, screen.x, screen.y};
    test::expectLabelCentred(menu.findChild("Title"), whole, image);
    for (const char* button : {"Resume", "Restart", "Menu"}) {
      const SceneObject b = menu.findChild(button);
      ASSERT_TRUE(b) << button;
      test::expectLabelCentred(b.findChild("Label"), test::placedOnScreen(b, screen), image);
    }
  }
}

}  // namespace
}  // namespace jr
