// Drawables that name a mesh: drawn as the mesh in metres with its painted and own-coloured
// parts, as their shape when the mesh cannot be had, and not at all when flattened.
#include <fstream>

#include "engine/world/EngineWorld.h"
#include "tests/app/window/WindowFixtures.h"

namespace jr {
namespace {

using test::Rgb8;

class MeshDrawingTest : public test::SessionTest {
 protected:
  /// Starts `scene` with a bar mesh in its assets (the cache reads it on the first frame).
  ImageFile render(const std::string& scene) {
    PlaySession& s = startScene(scene);
    std::filesystem::create_directories(assets / "meshes");
    std::ofstream(assets / "meshes" / "colours.mtl")
        << "newmtl paint\nKd 1 1 1\nnewmtl lamp\nKd 1 0.1 0.9\n";
    // A bar 2 m wide and 0.4 m high facing the camera, painted left and a lamp colour right.
    std::ofstream(assets / "meshes" / "bar.obj") << "mtllib colours.mtl\n"
                                                    "v -1 -0.2 0\nv 0 -0.2 0\nv 0 0.2 0\n"
                                                    "v -1 0.2 0\nv 1 -0.2 0\nv 1 0.2 0\n"
                                                    "usemtl paint\nf 1 2 3 4\n"
                                                    "usemtl lamp\nf 2 5 6 3\n";
    s.frame(1.0f / 60);
    return s.readFrame();
  }
  static std::string sceneWith(const std::string& drawable, const char* scale = "[1, 1, 1]") {
    return std::string(R"({"objects": [
      {"name": "Eye", "position": [0, 0, -3], "camera": {"clear": "solidColor", "background": [0, 0, 0, 1]}},
      {"name": "Thing", "scale": )") +
           scale + R"(, "drawable": )" + drawable + "}]}";
  }
  static bool lit(Rgb8 p) { return p.r + p.g + p.b > 40; }
};

TEST_F(MeshDrawingTest, AMeshIsDrawnInsteadOfTheShapeWithItsPaintedAndOwnColours) {
  ImageFile image = render(sceneWith(
      R"({"shape": "box", "size": [3, 3, 3], "mesh": "bar", "color": [0.1, 0.9, 0.1, 1]})"));
  const int w = image.width, h = image.height;
  // The bar's rows show; above and below it the background, where the 3 m box would be.
  EXPECT_TRUE(lit(test::pixelAt(image, w / 2, h / 2)));
  EXPECT_EQ(test::countPixels(image, 0, 0, w, h / 4, lit), 0);
  EXPECT_EQ(test::countPixels(image, 0, h * 3 / 4, w, h, lit), 0);
  // The camera looks along +z with +x to its right: paint on the left, the lamp on the right.
  const Rgb8 painted = test::pixelAt(image, w * 3 / 8, h / 2);
  const Rgb8 lamp = test::pixelAt(image, w * 5 / 8, h / 2);
  EXPECT_TRUE(test::sameHue(painted, {0.1f, 0.9f, 0.1f, 1}))
      << painted.r << "," << painted.g << "," << painted.b;
  EXPECT_TRUE(test::sameHue(lamp, {1, 0.1f, 0.9f, 1})) << lamp.r << "," << lamp.g << "," << lamp.b;
}

TEST_F(MeshDrawingTest, AnUnknownMeshFallsBackToTheShapeAndIsReportedOnce) {
  ImageFile image = render(sceneWith(R"({"shape": "box", "size": [3, 3, 3], "mesh": "absent"})"));
  EXPECT_TRUE(lit(test::pixelAt(image, image.width / 2, 4))) << "the 3 m box fills the view";
  session->frame(1.0f / 60);
  // Once as the scene loads, naming where, and once by the window as it falls back.
  int loaded = 0, drawn = 0;
  for (const LogLine& line : session->world().log().lines()) {
    if (line.text.find("no mesh \"absent\"") != std::string::npos) ++loaded;
    if (line.text.starts_with("window: ") && line.text.find("absent.obj") != std::string::npos)
      ++drawn;
  }
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(drawn, 1);
}

TEST_F(MeshDrawingTest, AnObjectFlattenedOnOneAxisDrawsNothing) {
  for (const char* scale : {"[1, 1, 0]", "[0, 1, 1]"}) {
    SCOPED_TRACE(scale);
    ImageFile image = render(sceneWith(R"({"shape": "box", "mesh": "bar"})", scale));
    EXPECT_EQ(test::countPixels(image, 0, 0, image.width, image.height, lit), 0);
    TearDown();
  }
}

}  // namespace
}  // namespace jr
