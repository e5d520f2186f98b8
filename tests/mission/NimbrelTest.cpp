// The sky dome: its camera "SkyboxCamera", its messages and switches, following the game
// camera that draws, and the rotation about world up.
#include "mission/Nimbrel.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// Both messages are compared with the whole log line, so a change of wording in the script has to
// be made here too.
constexpr const char* kSyncMessage =
    "The Nimbrel sky rotation has been disabled because you have syncSky disabled!";
constexpr const char* kNoCamerasMessage = "No cameras are attached to Nimbrel! Disabling Nimbrel..";

// Builds a scene with a colour holder, two game cameras and the sky. The fields text is spliced
// into the script's JSON, so it must be a list of members without a leading comma. The default
// camera list has a null in the middle, which the script has to skip.
std::string skyScene(const std::string& fields,
                     const std::string& cameras = R"(["/Cam1", null, "/Cam2"])") {
  return R"({"objects": [
    {"name": "cola", "scripts": [{"class": "cola", "fields": {"coloro": [0.2, 0.4, 0.6, 1]}}]},
    {"name": "Cam1", "rotation": [10, 20, 0], "camera": {"clear": "skybox"}},
    {"name": "Cam2", "rotation": [0, 120, 0], "camera": {"clear": "solidColor"}},
    {"name": "Sky", "position": [5, 6, 7], "drawable": {"shape": "sphere"},
     "scripts": [{"class": "Nimbrel", "fields": {"dayTime": "clouds", "cameras": )" +
         cameras + (fields.empty() ? "" : ", ") + fields + "}}]}]}";
}

float yawOf(Pose p) { return p.eulerAngles().y; }

// The sky camera's depth of -10 makes it draw first, and the game cameras are changed to clear
// depth only so that they do not wipe the sky it has drawn. Cam1 and Cam2 start with different
// clear modes to show that both are changed.
TEST(NimbrelTest, BuildsTheSkyCameraBehindTheGameCameras) {
  auto world = worldWithScene(skyScene(R"("skySpeed": 0, "skyBoxLayer": 9)"));
  SceneObject sky = world->findByPath("/Sky");
  SceneObject skyCamera = world->findByPath("/Sky/SkyboxCamera");
  ASSERT_TRUE(skyCamera);
  EXPECT_EQ(sky.script<Nimbrel>()->skyCameraObject(), skyCamera);
  EXPECT_EQ(skyCamera.pose().position(), (Vec3{5, 6, 7}));
  ViewCamera camera = skyCamera.camera();
  ASSERT_TRUE(camera);
  EXPECT_EQ(camera->depth, -10);
  EXPECT_EQ(camera->clear, CameraClear::SolidColor);
  EXPECT_EQ(camera->background, (Rgba{0.2f, 0.4f, 0.6f, 1}));
  EXPECT_EQ(camera->cullingMask, layerBit(9));
  EXPECT_EQ(sky.layer(), 9);
  for (const char* path : {"/Cam1", "/Cam2"})
    EXPECT_EQ(world->findByPath(path).camera()->clear, CameraClear::DepthOnly) << path;
  // The sky texture is checked after a frame has run, while the camera setup above is already
  // complete on creation.
  world->runFrame();
  ASSERT_GT(sky.drawable()->textures.size(), 0u);
  EXPECT_EQ(sky.drawable()->textures[Nimbrel::kSkyTextureSlot].name, "clouds");
}

TEST(NimbrelTest, MessagesAndSwitchesOfSpeedSyncAndCameras) {
  struct Case {
    const char* what;
    std::string fields;
    std::string cameras;
    const char* message;  // the one info line, or none
    bool enabled;         // the script after creation
    bool rotates;
  };
  const std::string some = R"(["/Cam1"])";
  // The message, the enabled flag and the turning are set apart because they do not follow from
  // one another. Switching sync off disables the script in both cases but logs only if the sky has
  // a speed, and an empty camera list disables the script while the sky goes on turning.
  const Case cases[] = {
      {"still sky, synced", R"("skySpeed": 0)", some, nullptr, true, false},
      {"still sky, not synced: no message", R"("skySpeed": 0, "syncSky": false)", some, nullptr,
       false, false},
      {"turning sky, synced", R"("skySpeed": 5)", some, nullptr, true, true},
      {"turning sky, not synced", R"("skySpeed": 5, "syncSky": false)", some, kSyncMessage, false,
       false},
      {"no cameras: off, yet the sky turns", R"("skySpeed": 5)", "[]", kNoCamerasMessage, false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto world = worldWithScene(skyScene(c.fields, c.cameras));
    SceneObject sky = world->findByPath("/Sky");
    EXPECT_TRUE(world->findByPath("/Sky/SkyboxCamera"));  // built in every case
    // The count is checked before the line is read, which also keeps the index below within range.
    ASSERT_EQ(world->log().lines().size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(world->log().lines()[0].text, c.message);
      EXPECT_EQ(world->log().lines()[0].level, LogLevel::Info);
    }
    EXPECT_EQ(sky.script<Nimbrel>()->enabled(), c.enabled);
    world->runFrames(60);
    // Sixty frames make one second, so a speed of 5 gives about 5 degrees. The tolerance allows
    // for one frame's share, 5/60 of a degree.
    EXPECT_NEAR(yawOf(sky.pose()), c.rotates ? 5 : 0, c.rotates ? 5.0f / 60 + 1e-3f : 1e-4f);
  }
}

// When several cameras draw, the later one in the list wins: first Cam2 with yaw 120, then Cam1
// once Cam2 stops drawing.
TEST(NimbrelTest, SkyCameraTurnsLikeTheLastDrawingCameraOfTheList) {
  auto world = worldWithScene(skyScene(R"("skySpeed": 0)"));
  Pose skyCamera = world->findByPath("/Sky/SkyboxCamera").pose();
  world->runFrame();
  EXPECT_LT(angleBetween(skyCamera.rotation(), Quat::fromEuler(0, 120, 0)), 1e-2f);
  world->findByPath("/Cam2").camera()->enabled = false;
  world->runFrame();
  EXPECT_LT(angleBetween(skyCamera.rotation(), Quat::fromEuler(10, 20, 0)), 1e-2f);
  world->findByPath("/Cam2").camera()->enabled = true;
  // Cam2's camera is enabled again but its object is inactive, which must count as not drawing
  // too. Cam1 gets a new yaw of 45 so that a rotation left from the previous step cannot pass.
  world->findByPath("/Cam2").setActive(false);
  world->findByPath("/Cam1").pose().setRotation(Quat::fromEuler(0, 45, 0));
  world->runFrame();
  EXPECT_LT(angleBetween(skyCamera.rotation(), Quat::fromEuler(0, 45, 0)), 1e-2f);
}

TEST(NimbrelTest, SkyTurnsAboutWorldUpAtItsSpeed) {
  auto world = worldWithScene(skyScene(R"("skySpeed": 30)"));
  Pose sky = world->findByPath("/Sky").pose();
  sky.setRotation(Quat::fromEuler(20, 0, 0));  // tilted: the turn is still about world up
  world->runFrame();
  const Quat before = sky.rotation();
  world->runFrames(30);
  // Thirty frames at 30 degrees a second make 15 degrees. The turn is multiplied on the left,
  // which applies it about the world's up axis; on the right it would follow the tilted axis of
  // the sky.
  const Quat expected = Quat::angleAxis(30 * 30 / 60.0f, Vec3::up()) * before;
  EXPECT_LT(angleBetween(sky.rotation(), expected), 1e-2f);
  // The sky camera follows Cam2 and turns with the sky afterwards by one frame's share only.
  EXPECT_LT(angleBetween(world->findByPath("/Sky/SkyboxCamera").pose().rotation(),
                         Quat::fromEuler(0, 120, 0)),
            30.0f / 60 + 1e-2f);
}

TEST(NimbrelTest, WithoutAColourHolderTheSkyKeepsItsDefaultAndSaysSo) {
  std::string text = skyScene(R"("skySpeed": 0)");
  // Renames the object but leaves its cola script in place, so the test shows that the holder is
  // found by object name. The 14 is the length of the replaced text, quotes included.
  text.replace(text.find(R"("name": "cola")"), 14, R"("name": "notcola")");
  auto world = worldWithScene(text);
  // Compared with a freshly built camera state, so the test does not depend on what the default
  // colour is.
  EXPECT_EQ(world->findByPath("/Sky/SkyboxCamera").camera()->background,
            ViewCameraState{}.background);
  EXPECT_TRUE(world->log().contains("\"cola\""));
}

}  // namespace
}  // namespace jr::test
