// Flight levels through `jetroad play` at 1280 × 720: the helicopter of level 2 lifted off and
// flying under a sky over grass, its rotor's blades out either side; the flying car of level 3
// with its wings folded, then unfolded as the fly button's animation opens them.
#include <filesystem>
#include <fstream>

#include "app/window/PlayCommand.h"
#include "core/ViewCamera.h"
#include "engine/world/EngineWorld.h"
#include "tests/app/window/WindowFixtures.h"
#include "tests/support/TestSupport.h"

namespace jr {
namespace {

using test::Rgb8;

int brightness(Rgb8 p) { return p.r + p.g + p.b; }
bool grassGreen(Rgb8 p) { return p.g > p.r + 15 && p.g > p.b + 25; }
bool skyBlue(Rgb8 p) { return p.b > p.r + 30 && p.b > p.g; }
// The meshes' own colours: the blue trim at the helicopter's tail and the flying car's wing
// tips, and the tinted glass of the flying car's canopy.
bool accentBlue(Rgb8 p) { return p.b > p.r + 80 && p.b > p.g + 60; }
bool canopyGlass(Rgb8 p) { return p.b > p.r + 25 && p.b > p.g + 10 && brightness(p) < 300; }

class FlightScreenshotTest : public test::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    if (IsSkipped()) return;
    for (const char* level : {"2.json", "3.json"})
      if (!std::filesystem::exists(assets / "scenes" / level))
        GTEST_SKIP() << "no level " << level << " in " << assets;
    scratch = test::scratchFolder("window-flight");
  }
  void TearDown() override {
    if (!scratch.empty()) std::filesystem::remove_all(scratch);
  }
  /// The last of `frames` frames of a level, with `events` (a timeline's list) played.
  ImageFile shotOf(const std::string& level, int frames, const std::string& events) {
    PlayOptions o;
    o.assetsDir = assets;
    o.scene = level;
    o.frames = frames;
    o.screenshot = scratch / "shot.png";
    o.preferencesFile = scratch / "preferences.json";
    o.inputFile = scratch / "input.json";
    std::ofstream(o.inputFile) << R"({"events": [)" << events << "]}";
    EXPECT_EQ(runPlay(o), 0);
    ImageFile image;
    std::string error;
    EXPECT_TRUE(ImageFile::read(o.screenshot, image, error)) << error;
    return image;
  }
  /// The first row from the top, at column `x`, that is no longer sky.
  static int horizonOf(const ImageFile& image, int x) {
    for (int y = 0; y < image.height; ++y)
      if (!skyBlue(test::pixelAt(image, x, y))) return y;
    return image.height;
  }
  const std::filesystem::path assets = JETROAD_ASSETS_DIR;
  std::filesystem::path scratch;
};

TEST_F(FlightScreenshotTest, TheHelicopterFliesUnderTheSkyOverGrassWithItsRotorOut) {
  // Up for a second and a half, nose forward from half a second: airborne and flying on.
  ImageFile image = shotOf("2", 150, R"(
      {"at": 0.2, "message": {"object": "Truck", "operation": "upsa"}},
      {"at": 0.5, "message": {"object": "Truck", "operation": "forwardsa"}},
      {"at": 1.6, "message": {"object": "Truck", "operation": "unupsa"}})");
  ASSERT_EQ(image.width, 1280);
  ASSERT_EQ(image.height, 720);
  test::keepScreenshot(image, "flight_level");
  // Sky above the horizon where the camera looks, paler towards it; grass below either side.
  const int horizon = horizonOf(image, 300);
  ASSERT_GT(horizon, 60);
  ASSERT_LT(horizon, image.height / 2);
  const Rgb8 top = test::pixelAt(image, 640, 2), haze = test::pixelAt(image, 300, horizon - 6);
  EXPECT_TRUE(skyBlue(top));
  EXPECT_GT(brightness(haze), brightness(top) + 60);
  const int y0 = horizon + 40, y1 = horizon + 140;
  EXPECT_GT(test::countPixels(image, 0, y0, 250, y1, grassGreen), 250 * 100 * 8 / 10);
  EXPECT_GT(test::countPixels(image, 1030, y0, 1280, y1, grassGreen), 250 * 100 * 8 / 10);
  // The helicopter in the middle: its yellow body, and the blades of its rotor reaching out
  // over the grass on both sides of it.
  const Rgba paint{0.95f, 0.7f, 0.1f, 1};
  const int body = test::countPixels(image, 540, 220, 740, 440, [&](Rgb8 p) {
    return test::sameHue(p, paint, 0.2f) && brightness(p) > 120;
  });
  EXPECT_GT(body, 1500);
  EXPECT_GT(test::countPixels(image, 540, 220, 740, 440, accentBlue), 10) << "drawn as its mesh";
  // Dark blades, half see-through, over the grass.
  auto blade = [](Rgb8 p) { return brightness(p) < 200 && p.g >= p.r && p.g >= p.b; };
  EXPECT_GT(test::countPixels(image, 440, 240, 570, 380, blade), 40) << "left of the body";
  EXPECT_GT(test::countPixels(image, 710, 240, 840, 380, blade), 40) << "right of the body";
}

TEST_F(FlightScreenshotTest, TheFlyingCarShowsItsWingsOnlyOnceTheyUnfold) {
  struct Case {
    const char* what;
    const char* events;
    bool wings;
  };
  const Case cases[] = {
      {"folded", "", false},
      {"unfolded", R"({"at": 0.2, "message": {"object": "Wings", "operation": "starto"}})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImageFile image = shotOf("3", 90, c.events);
    if (c.wings) test::keepScreenshot(image, "flying_car_level");
    // The red car in the middle of the view, seen from behind.
    const int red = test::countPixels(image, 540, 240, 740, 420, [](Rgb8 p) {
      return p.r > 120 && p.r > 2 * p.g && p.r > 2 * p.b;
    });
    EXPECT_GT(red, 3000);
    EXPECT_GT(test::countPixels(image, 580, 250, 700, 330, canopyGlass), 500)
        << "drawn as its mesh";
    // Out to either side at the car's height: the pale, bluish wings, or the road and grass
    // (the road's white edge lines run through here too, but without the blue).
    auto wing = [](Rgb8 p) { return p.r > 170 && p.g > 170 && p.b >= p.r + 12; };
    const int left = test::countPixels(image, 330, 280, 530, 345, wing);
    const int right = test::countPixels(image, 750, 280, 950, 345, wing);
    const int tips = test::countPixels(image, 280, 270, 1000, 345, accentBlue);
    if (c.wings) {
      EXPECT_GT(left, 1500);
      EXPECT_GT(right, 1500);
      EXPECT_GT(tips, 200);
    } else {
      EXPECT_LT(left, 20);
      EXPECT_LT(right, 20);
      EXPECT_EQ(tips, 0);
    }
  }
}

TEST_F(FlightScreenshotTest, TheControlsSitAtTheirCornersWithTheirPicturesAndLabelsAtAnySize) {
  using test::Corner;
  struct Case {
    const char* level;
    std::vector<test::OnScreenControl> controls;
  };
  const Case cases[] = {
      {"2",
       {{"/Truck/Canvas/Up", Corner::BottomRight, "UP"},
        {"/Truck/Canvas/Down", Corner::BottomRight, "DOWN"},
        {"/Truck/Canvas/Forward", Corner::BottomRight, "FWD [W]"},
        {"/Truck/Canvas/Back", Corner::BottomRight, "BACK [S]"},
        {"/Truck/Canvas/Left", Corner::BottomLeft, "LEFT [A]"},
        {"/Truck/Canvas/Right", Corner::BottomLeft, "RIGHT [D]"},
        {"/Hud/Pause", Corner::TopRight, "MENU", false}}},
      {"3",
       {{"/_Car/Controls/Gas", Corner::BottomRight, "GAS [W]"},
        {"/_Car/Controls/Brake", Corner::BottomRight, "BRAKE [S]"},
        {"/_Car/Controls/Boost", Corner::BottomRight, "BOOST [B]"},
        {"/_Car/Controls/Fly", Corner::BottomRight, "FLY [F]"},
        {"/_Car/Controls/Reset", Corner::TopRight, "RESET [R]"},
        {"/_Car/Controls/StickRing", Corner::BottomLeft, nullptr},
        {"/PlayView/Hud/Pause", Corner::TopRight, "MENU", false}}},
  };
  for (const Case& c : cases) {
    for (const Vec2 screen : {Vec2{640, 480}, Vec2{1920, 1080}}) {
      SCOPED_TRACE(std::string("level ") + c.level + " at " +
                   std::to_string(static_cast<int>(screen.x)));
      const auto played = test::runSession(
          test::sceneOnScreen(assets, c.level, screen, scratch / "preferences.json"), 3);
      ASSERT_TRUE(played);
      PlaySession& session = *played;
      const ImageFile image = session.readFrame();
      test::expectControlsInPlace(session.world(), image, c.controls);
      // The stick's knob shows its own picture in the middle of the ring.
      if (SceneObject knob = session.world().findByPath("/_Car/Controls/StickRing/Knob")) {
        ASSERT_TRUE(knob.image());
        EXPECT_FALSE(knob.image()->sprite.empty());
      }
    }
  }
}

bool apart(const ScreenRect& a, const ScreenRect& b) {
  return a.x >= b.x + b.width || b.x >= a.x + a.width || a.y >= b.y + b.height ||
         b.y >= a.y + a.height;
}

TEST_F(FlightScreenshotTest, TheHelicoptersBannerAndHintsKeepClearOfItAndOfTheButtons) {
  const char* buttons[] = {"/Truck/Canvas/Up",   "/Truck/Canvas/Down", "/Truck/Canvas/Forward",
                           "/Truck/Canvas/Back", "/Truck/Canvas/Left", "/Truck/Canvas/Right",
                           "/Hud/Pause",         "/Hud/Counter"};
  // Every panel that may be up, each shown here whether or not the tutorial has reached it.
  const char* panels[] = {"/Truck/Canvas/CuBe", "/Truck/Canvas/st1", "/Truck/Canvas/st1/ups",
                          "/Truck/Canvas/st2", "/Truck/Canvas/Tutorial"};
  for (const auto& [level, screen] : {std::pair{"2", Vec2{640, 480}},
                                      {"2", Vec2{800, 600}},
                                      {"2", Vec2{1280, 720}},
                                      {"2", Vec2{1920, 1080}},
                                      {"8", Vec2{640, 480}},
                                      {"14", Vec2{640, 480}}}) {
    SCOPED_TRACE(std::string("level ") + level + " at " +
                 std::to_string(static_cast<int>(screen.x)) + " x " +
                 std::to_string(static_cast<int>(screen.y)));
    const auto played = test::runSession(
        test::sceneOnScreen(assets, level, screen, scratch / "preferences.json"), 3);
    ASSERT_TRUE(played);
    const EngineWorld& world = played->world();
    for (const char* panel : panels) {
      SCOPED_TRACE(panel);
      const SceneObject p = world.findByPath(panel);
      ASSERT_TRUE(p);
      const ScreenRect r = test::placedOnScreen(p, screen);
      EXPECT_GE(r.x, 0);
      EXPECT_LE(r.x + r.width, screen.x);
      // In the top half of the screen, above the helicopter the camera holds in the middle.
      EXPECT_GE(r.y, screen.y / 2) << "bottom edge at " << r.y;
      int found = 0;
      for (const char* button : buttons) {
        const SceneObject b = world.findByPath(button);
        if (!b) continue;  // not in this level
        ++found;
        EXPECT_TRUE(apart(r, test::placedOnScreen(b, screen))) << "over " << button;
      }
      EXPECT_GE(found, 6) << "the helicopter's buttons at least";
      // The engine banner stands alone; the hints share one place, one at a time.
      if (std::string_view(panel) == "/Truck/Canvas/CuBe") continue;
      EXPECT_TRUE(apart(r, test::placedOnScreen(world.findByPath("/Truck/Canvas/CuBe"), screen)))
          << "over the engine banner";
    }
  }
}

}  // namespace
}  // namespace jr
