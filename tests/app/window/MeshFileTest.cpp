// The strict mesh reader: what it takes from a file, each kind of bad file with its file and
// line, the cache's names and its one read per mesh, and every mesh the game ships.
#include "app/window/MeshFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/window/MeshCache.h"
#include "tests/support/TestSupport.h"

namespace jr {
namespace {

class MeshFileTest : public ::testing::Test {
 protected:
  void SetUp() override { folder = test::scratchFolder("mesh-file"); }
  void TearDown() override { std::filesystem::remove_all(folder); }
  // The stream is a temporary, so the file is flushed and closed before this returns and can be
  // parsed at once. It creates no folders, so the name must lie directly in the scratch folder.
  void write(const std::string& name, const std::string& text) {
    std::ofstream(folder / name) << text;
  }
  std::filesystem::path folder;
};

constexpr const char* kColours =
    "# two colours\n"
    "newmtl paint\nKd 1 1 1\n"
    "newmtl glass\nKd 0.1 0.2 0.3\nd 0.5\n";

TEST_F(MeshFileTest, ReadsPositionsFacesAndColoursIntoFlatShadedParts) {
  write("colours.mtl", kColours);
  // Seven positions precede the relative face, so -3 -2 -1 mean vertices 5, 6 and 7, the upright
  // triangle at x = 2.
  const std::string text =
      "# a box's top and a window\n"
      "mtllib colours.mtl\n"
      "o sample\n"
      "v 0 1 0\nv 1 1 0\nv 1 1 1\nv 0 1 1\n"
      "v 2 0 0\nv 2 1 0\nv 2 1 1\n"
      "usemtl paint\n"
      "f 1 4 3 2\n"  // a quad: two triangles
      "usemtl glass\n"
      "f -3 -2 -1   # relative to the last position\n"
      "usemtl paint\n"
      "f 1 2 3\n";  // back to the first part
  MeshFile mesh;
  std::string error;
  ASSERT_TRUE(MeshFile::parse(text, "sample.obj", folder, mesh, error)) << error;
  ASSERT_EQ(mesh.parts.size(), 2u);
  EXPECT_EQ(mesh.parts[0].material, "paint");
  EXPECT_TRUE(mesh.parts[0].painted);
  // Corners are not shared between triangles: the quad gives 6 and the later paint triangle 3,
  // which makes 9.
  EXPECT_EQ(mesh.parts[0].triangles.vertexCount(), 9);
  EXPECT_EQ(mesh.parts[1].material, "glass");
  EXPECT_FALSE(mesh.parts[1].painted);
  EXPECT_EQ(mesh.parts[1].color, (Rgba{0.1f, 0.2f, 0.3f, 0.5f}));
  EXPECT_EQ(mesh.triangleCount(), 4);
  // The quad and the later triangle wind opposite ways, so their normals are +y and -y; the
  // absolute value accepts both.
  for (Vec3 n : mesh.parts[0].triangles.normals) EXPECT_NEAR(std::abs(n.y), 1, 1e-6f);
  for (Vec3 n : mesh.parts[1].triangles.normals) EXPECT_NEAR(std::abs(n.x), 1, 1e-6f);
  // The bounds cover both parts: x = 0 comes from the quad, while y = 0 and x = 2 come from the
  // glass triangle.
  EXPECT_EQ(mesh.low, Vec3(0, 0, 0));
  EXPECT_EQ(mesh.high, Vec3(2, 1, 1));
}

TEST_F(MeshFileTest, ABadFileIsRefusedNamingTheFileAndLine) {
  write("colours.mtl", kColours);
  write("broken.mtl", "newmtl paint\nKd 1 one 1\n");
  struct Case {
    const char* what;
    const char* text;
    std::string error;
  };
  const Case cases[] = {
      {"missing vertex", "v 0 0 0\nv 1 0 0\nf 1 2 3\n",
       "bad.obj:3: vertex 3 is not defined (2 so far)"},
      {"vertex zero", "v 0 0 0\nv 1 0 0\nv 1 1 0\nf 0 1 2\n",
       "bad.obj:4: expected a vertex number, found '0'"},
      {"relative index too far back", "v 0 0 0\nv 1 0 0\nv 1 1 0\nf -4 1 2\n",
       "bad.obj:4: vertex -4 is not defined (3 so far)"},
      {"index with texture coordinates", "v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1/1 2 3\n",
       "bad.obj:4: expected a vertex number, found '1/1'"},
      {"non-number coordinate", "v 0 0 0\nv 1 x 0\n", "bad.obj:2: expected a number, found 'x'"},
      {"number with trailing text", "v 0 0 0.5m\n", "bad.obj:1: expected a number, found '0.5m'"},
      {"two coordinates", "# first\n\nv 0 0\n", "bad.obj:3: a vertex takes three numbers, found 2"},
      {"face of two", "v 0 0 0\nv 1 0 0\nf 1 2\n",
       "bad.obj:3: a face needs at least three vertices"},
      {"unknown statement", "v 0 0 0\nvt 0 0\n", "bad.obj:2: unknown statement 'vt'"},
      {"unknown material", "mtllib colours.mtl\nusemtl chrome\n",
       "bad.obj:2: unknown material 'chrome'"},
      {"material without a library", "usemtl paint\n",
       "bad.obj:1: unknown material 'paint' (no mtllib before it)"},
      {"material file outside the folder", "mtllib ../colours.mtl\n",
       "bad.obj:1: material file '../colours.mtl' must be a file beside the mesh"},
      {"missing material file", "mtllib absent.mtl\n", "cannot be read"},
      {"bad material file", "mtllib broken.mtl\n",
       "bad.obj:1: in " + (folder / "broken.mtl").string() +
           ":2: expected a number from 0 to 1, found 'one'"},
      {"no faces", "v 0 0 0\n", "bad.obj: no faces"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MeshFile mesh;
    std::string error;
    EXPECT_FALSE(MeshFile::parse(c.text, "bad.obj", folder, mesh, error));
    // A substring match lets a case give just the stable part of a message, as "cannot be read"
    // does.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST_F(MeshFileTest, TheCacheReadsAMeshOnceAndRefusesNamesThatLeaveItsFolder) {
  std::filesystem::create_directories(folder / "meshes");
  std::ofstream(folder / "meshes" / "tri.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
  std::ofstream(folder / "meshes" / "bad.obj") << "v 0 0\n";
  std::vector<std::string> errors;
  // The callback holds a reference to errors, which is declared first and so outlives the cache.
  MeshCache cache(folder, [&](const std::string& e) { errors.push_back(e); });
  const MeshFile* tri = cache.find("tri");
  ASSERT_NE(tri, nullptr);
  EXPECT_EQ(tri->triangleCount(), 1);
  // With the file gone, the next find can succeed only from memory, and it must return the same
  // pointer.
  std::filesystem::remove(folder / "meshes" / "tri.obj");
  EXPECT_EQ(cache.find("tri"), tri) << "kept, not read again";
  for (const char* name : {"bad", "absent", "../meshes/tri", ".hidden", "a\\b"}) {
    EXPECT_EQ(cache.find(name), nullptr) << name;
    EXPECT_EQ(cache.find(name), nullptr) << name;
  }
  // Ten calls over five names leave five reports, so failures are remembered as well. "bad" was
  // asked for first, which makes its message errors[0].
  ASSERT_EQ(errors.size(), 5u) << "one report per name";
  EXPECT_NE(errors[0].find("bad.obj:1: a vertex takes three numbers"), std::string::npos)
      << errors[0];
  EXPECT_TRUE(MeshCache::fileOf("", "tri").empty());
  EXPECT_EQ(MeshCache::fileOf("/game/assets", "tri"), "/game/assets/meshes/tri.obj");
}

TEST(ShippedMeshesTest, EveryMeshOfTheGameReadsWithColouredParts) {
  const std::filesystem::path folder = std::filesystem::path(JETROAD_ASSETS_DIR) / "meshes";
  int meshes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".obj") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++meshes;
    MeshFile mesh;
    std::string error;
    ASSERT_TRUE(MeshFile::read(entry.path(), mesh, error)) << error;
    EXPECT_GT(mesh.triangleCount(), 8);
    EXPECT_LT(mesh.triangleCount(), 2000) << "low-poly";
    for (const MeshPart& part : mesh.parts) EXPECT_FALSE(part.material.empty());
  }
  // Without this count, a folder holding no .obj files would pass with nothing checked.
  EXPECT_GE(meshes, 10);
}

}  // namespace
}  // namespace jr
