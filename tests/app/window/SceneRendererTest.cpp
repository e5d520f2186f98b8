// Scenes through the play session's renderers, read back from the window.
#include "app/window/SceneRenderer.h"

#include "engine/world/EngineWorld.h"
#include "tests/app/window/WindowFixtures.h"

namespace jr {
namespace {

using test::Rgb8;

// Renders small JSON scenes through a play session and checks pixels of the frame read back from
// the window. The render helper starts the scene, steps its frames and returns the picture by
// value, so the picture outlives the session. Tests that render several scenes rely on this: they
// call TearDown after each one, so that the next startScene begins anew, and then measure the
// picture. Shaded shapes are judged by hue or by a brightness threshold, and plain backgrounds by
// their colour.
class SceneRendererTest : public test::SessionTest {
 protected:
  ImageFile render(const std::string& sceneJson, int frames = 1) {
    PlaySession& s = startScene(sceneJson);
    for (int i = 0; i < frames; ++i) s.frame(1.0f / 60);
    return s.readFrame();
  }
  Rgb8 centre(const ImageFile& image) {
    return test::pixelAt(image, image.width / 2, image.height / 2);
  }
};

// The crate is mainly green and the background pure blue, so a check of the hue cannot take one
// for the other.
constexpr const char* kGreenBoxAhead = R"({"objects": [
  {"name": "Sun", "rotation": [30, 20, 0], "light": {"intensity": 1}},
  {"name": "Eye", "position": [0, 0, -5], "camera": {"clear": "solidColor", "background": [0, 0, 0.5, 1]}},
  {"name": "Crate", "drawable": {"shape": "box", "color": [0.1, 0.8, 0.2, 1]}}
]})";

TEST_F(SceneRendererTest, AnObjectInFrontOfTheCameraShowsItsColourAtTheCentre) {
  ImageFile image = render(kGreenBoxAhead);
  EXPECT_FALSE(test::allOneColour(image));
  EXPECT_TRUE(test::sameHue(centre(image), {0.1f, 0.8f, 0.2f, 1}))
      << centre(image).r << "," << centre(image).g << "," << centre(image).b;
  EXPECT_TRUE(test::closeTo(test::pixelAt(image, 2, 2), {0, 0, 0.5f, 1})) << "the background";
}

TEST_F(SceneRendererTest, SizeAndScaleBothGrowAShape) {
  // From 4 m away a box 4 m across fills the view; one only 2 m across does not.
  auto coverage = [&](const char* scale, const char* size) {
    // Scale and size are pasted in as JSON arrays, and everything else stays the same between
    // calls.
    const std::string scene = std::string(R"({"objects": [
      {"name": "Eye", "position": [0, 0, -4], "camera": {"clear": "solidColor", "background": [0, 0, 0, 1]}},
      {"name": "Crate", "scale": )") +
                              scale + R"(, "drawable": {"shape": "box", "size": )" + size +
                              R"(, "color": [1, 1, 1, 1]}}]})";
    ImageFile image = render(scene);
    TearDown();
    // The background is black and the box white, so a low threshold is enough to count the box
    // even though the scene has no light.
    return test::countPixels(image, 0, 0, image.width, image.height,
                             [](Rgb8 p) { return p.r > 60; }) /
           static_cast<float>(image.width * image.height);
  };
  // Scale 2 times size 2 gives 4 m, which puts the front face 2 m from the camera, where the view
  // is only about 3.1 m by 2.3 m.
  EXPECT_FLOAT_EQ(coverage("[2, 2, 2]", "[2, 2, 2]"), 1);
  // A 2 m box has its front face 3 m away, where the view is about 4.6 m by 3.5 m, so it covers
  // about a quarter of the picture. Swapping scale and size must give the same.
  EXPECT_LT(coverage("[1, 1, 1]", "[2, 2, 2]"), 0.9f);
  EXPECT_LT(coverage("[2, 2, 2]", "[1, 1, 1]"), 0.9f);
}

TEST_F(SceneRendererTest, LightFacingAFaceMakesItBrighterThanOneTurnedAway) {
  auto brightness = [&](const char* sunRotation) {
    const std::string scene = std::string(R"({"objects": [
      {"name": "Sun", "rotation": )") +
                              sunRotation + R"(, "light": {"intensity": 1}},
      {"name": "Eye", "position": [0, 0, -5], "camera": {"clear": "solidColor"}},
      {"name": "Crate", "drawable": {"shape": "box", "color": [1, 1, 1, 1]}}]})";
    ImageFile image = render(scene);
    TearDown();
    // The box is white, so one channel can stand for its brightness.
    return centre(image).r;
  };
  const int lit = brightness("[0, 0, 0]");      // shining along +z, onto the face we see
  const int unlit = brightness("[0, 180, 0]");  // shining back at the camera
  // The gap of 60 out of 255 keeps small differences in shading from passing as light and shade.
  EXPECT_GT(lit, unlit + 60);
  EXPECT_GT(unlit, 40) << "ambient light still shows the face";
}

TEST_F(SceneRendererTest, CamerasDrawInDepthOrderAndHonourTheirClearMode) {
  struct Case {
    const char* clear;
    bool boxShows;  // the low camera's box survives the high camera
  };
  // The first two modes wipe what the low camera drew, while the last two leave its colours in
  // place.
  const Case cases[] = {
      {"solidColor", false}, {"skybox", false}, {"depthOnly", true}, {"nothing", true}};
  for (const Case& c : cases) {
    // The high camera is listed first: depth, not order, decides.
    const std::string scene = std::string(R"({"objects": [
      {"name": "High", "position": [0, 0, -5], "camera": {"depth": 1, "clear": ")") +
                              c.clear +
                              R"(", "background": [1, 0, 0, 1], "cullingMask": 0}},
      {"name": "Low", "position": [0, 0, -5], "camera": {"depth": -1, "clear": "solidColor",
                                                        "background": [0, 0, 1, 1]}},
      {"name": "Crate", "drawable": {"shape": "box", "color": [0, 1, 0, 1]}}]})";
    ImageFile image = render(scene);
    TearDown();
    const Rgb8 corner = test::pixelAt(image, 2, 2);
    EXPECT_EQ(test::sameHue(centre(image), Rgba::green()), c.boxShows) << c.clear;
    const bool highCleared = !c.boxShows;
    // The corner has no box, so it shows whose background survived. The skybox mode must also give
    // the high camera's red here.
    EXPECT_TRUE(test::closeTo(corner, highCleared ? Rgba::red() : Rgba::blue())) << c.clear;
  }
}

TEST_F(SceneRendererTest, ACameraDrawsOnlyTheLayersOfItsMask) {
  // The mask is a list of layer numbers. Seen names no layer and is still expected, so objects are
  // on layer 0 unless they say otherwise.
  ImageFile image = render(R"({"objects": [
    {"name": "Eye", "position": [0, 0, -5], "camera": {"clear": "solidColor", "background": [0, 0, 0, 1],
                                                      "cullingMask": [0]}},
    {"name": "Seen", "position": [-1, 0, 0], "drawable": {"color": [1, 1, 1, 1]}},
    {"name": "Unseen", "layer": 5, "position": [1, 0, 0], "drawable": {"color": [1, 1, 1, 1]}}
  ]})");
  const int y = image.height / 2;
  // At 5 m a metre is about 42 pixels, so the objects 1 m to each side are looked for 60 pixels
  // from the middle. The two points mirror each other, so only the layer can tell them apart.
  EXPECT_GT(test::pixelAt(image, image.width / 2 - 60, y).r, 60);
  EXPECT_TRUE(test::closeTo(test::pixelAt(image, image.width / 2 + 60, y), Rgba::black()));
}

TEST_F(SceneRendererTest, ASceneWithoutACameraIsSeenThroughTheFallbackView) {
  // The only camera is disabled and has a red background, so red in the corner would mean it was
  // used after all. The sphere 1 m up must appear in the middle, which fixes the height the
  // fallback view looks at.
  ImageFile image = render(R"({"objects": [
    {"name": "Crate", "position": [0, 1, 0], "drawable": {"shape": "sphere", "color": [0.9, 0.6, 0.1, 1]}},
    {"name": "Off", "camera": {"enabled": false, "background": [1, 0, 0, 1]}}
  ]})");
  EXPECT_TRUE(test::sameHue(centre(image), {0.9f, 0.6f, 0.1f, 1}));
  EXPECT_TRUE(test::closeTo(test::pixelAt(image, 2, 2), ViewCameraState{}.background));
}

TEST_F(SceneRendererTest, HiddenAndDisabledShapesAreNotDrawn) {
  // Three ways to stay invisible: an inactive parent, a disabled drawable and the shape none. They
  // all stand in front of the camera, so a single one drawn would break the even colour.
  ImageFile image = render(R"({"objects": [
    {"name": "Eye", "position": [0, 0, -5], "camera": {"clear": "solidColor", "background": [0, 0, 0, 1]}},
    {"name": "Parent", "active": false, "children": [{"name": "Child", "drawable": {}}]},
    {"name": "Off", "drawable": {"enabled": false}},
    {"name": "Nothing", "drawable": {"shape": "none"}}
  ]})");
  EXPECT_TRUE(test::allOneColour(image));
}

TEST_F(SceneRendererTest, InterfacePanelsStandingInTheWorldShowTheirImageAndText) {
  // A menu button as the menus build it: an image with a box collider, a label child.
  ImageFile image = render(R"({"objects": [
    {"name": "Eye", "position": [0, 0, -10], "camera": {"clear": "solidColor", "background": [0, 0, 0, 1]}},
    {"name": "Play", "position": [0, 0, 0], "image": {"color": [0.2, 0.4, 1, 1]},
     "colliders": [{"shape": "box", "size": [4, 1.5, 0.1]}],
     "children": [{"name": "Label", "text": {"text": "PLAY", "fontSize": 60, "color": [1, 1, 1, 1]}}]}
  ]})");
  // The image gives no size of its own; the expected extent is that of its box collider.
  const int y = image.height / 2;
  // 4 m by 1.5 m at 10 m with a 60 degree view of 240 pixels: about 83 by 31 pixels.
  EXPECT_TRUE(
      test::sameHue(test::pixelAt(image, image.width / 2 - 36, y - 12), {0.2f, 0.4f, 1, 1}));
  // The panel reaches about 41 pixels to each side and 15 up and down. The point checked above, 36
  // and 12 away, is just inside a corner and clear of the label; 48 across and 20 up are just
  // outside.
  EXPECT_TRUE(test::closeTo(test::pixelAt(image, image.width / 2 - 48, y), Rgba::black()));
  EXPECT_TRUE(test::closeTo(test::pixelAt(image, image.width / 2, y - 20), Rgba::black()));
  // All three channels must be high, which the panel's blue with its 0.2 red and 0.4 green cannot
  // reach, so only the label's pixels are counted.
  const auto white = [](Rgb8 p) { return p.r > 200 && p.g > 200 && p.b > 200; };
  EXPECT_GT(
      test::countPixels(image, image.width / 2 - 30, y - 10, image.width / 2 + 30, y + 10, white),
      20);
}

}  // namespace
}  // namespace jr
