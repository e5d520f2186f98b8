// Camera matrices: what lands where on the screen, and rays back through it.
#include "app/window/CameraView.h"

#include <gtest/gtest.h>

#include "app/window/SceneRenderer.h"
#include "engine/draw/DrawList.h"

namespace jr {
namespace {

// The centre of this screen is (640, 360), which is what the tests below expect for a point
// straight ahead of the camera.
constexpr Vec2 kScreen{1280, 720};

// The checks are EXPECTs, so one call reports x, y and z separately, each with the label in
// `what`.
void expectNear(Vec3 a, Vec3 b, float tolerance, const char* what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST(CameraViewTest, TheWorldKeepsItsHandednessOnScreen) {
  CameraView camera;  // at the origin looking along +z
  // toScreen gives pixels in x and y, with y growing upwards, and a depth in z that must stay
  // strictly between -1 and 1 here.
  const Vec3 ahead = camera.toScreen({0, 0, 10}, kScreen);
  EXPECT_NEAR(ahead.x, 640, 0.01f);
  EXPECT_NEAR(ahead.y, 360, 0.01f);
  EXPECT_GT(ahead.z, -1);
  EXPECT_LT(ahead.z, 1);
  EXPECT_GT(camera.toScreen({1, 0, 10}, kScreen).x, 640) << "x is to the right";
  EXPECT_GT(camera.toScreen({0, 1, 10}, kScreen).y, 360) << "y is up";
  EXPECT_LT(camera.toScreen({0, 0, 20}, kScreen).z, 1);
  EXPECT_GT(camera.toScreen({0, 0, 20}, kScreen).z, ahead.z) << "farther is deeper";
}

TEST(CameraViewTest, TheFieldOfViewSpansTheScreenHeight) {
  CameraView camera;
  // The angle covers the whole height, so half of it, 45 degrees, lies above the centre. The
  // tangent of 45 degrees is 1, and the point 10 up and 10 ahead lands at 360 + 360 * 1 = 720.
  camera.fieldOfView = 90;
  // At 45 degrees up a point sits on the top edge.
  EXPECT_NEAR(camera.toScreen({0, 10, 10}, kScreen).y, 720, 0.1f);
}

TEST(CameraViewTest, ATurnedCameraSeesWhatLiesAlongItsForward) {
  CameraView camera;
  camera.position = {5, 2, 0};
  camera.rotation = Quat::fromEuler(0, 90, 0);  // now looking along +x
  // The point is 10 along +x from the camera at the camera's own height, so it has to land in the
  // centre. Both position and rotation must be applied for that.
  const Vec3 ahead = camera.toScreen({15, 2, 0}, kScreen);
  EXPECT_NEAR(ahead.x, 640, 0.05f);
  EXPECT_NEAR(ahead.y, 360, 0.05f);
  EXPECT_LT(camera.toScreen({15, 2, 3}, kScreen).x, 640) << "+z is now on the left";
}

TEST(CameraViewTest, RaysGoBackThroughTheScreenPointsTheyCameFrom) {
  CameraView camera;
  camera.position = {0, 3, -8};
  camera.rotation = Quat::fromEuler(12, 20, 0);
  camera.fieldOfView = 55;
  const RayQuery centre = camera.rayThrough({640, 360}, kScreen);
  // Rays start at the camera's position itself, not at a point on the near plane.
  expectNear(centre.origin, camera.position, 1e-5f, "origin");
  expectNear(centre.direction, camera.rotation.rotate({0, 0, 1}), 1e-4f, "centre is forward");
  for (Vec2 point : {Vec2{0, 0}, Vec2{1280, 720}, Vec2{100, 600}, Vec2{900, 50}}) {
    const RayQuery ray = camera.rayThrough(point, kScreen);
    // Each point of a ray projects to the same pixel, so the distance 25 is arbitrary as long as
    // it lies in front of the camera. Going out by rayThrough and back by toScreen catches the two
    // disagreeing about field of view, aspect or the direction of y.
    const Vec3 back = camera.toScreen(ray.origin + ray.direction * 25, kScreen);
    EXPECT_NEAR(back.x, point.x, 0.05f);
    EXPECT_NEAR(back.y, point.y, 0.05f);
  }
}

TEST(CameraViewTest, BadLensValuesStillGiveAFiniteProjection) {
  CameraView camera;
  camera.fieldOfView = 0;
  camera.nearPlane = 0;
  camera.farPlane = 0;
  // The empty screen makes the aspect 0 / 0, the zero angle has a tangent of 0, and near equals
  // far, so a plain perspective formula would divide by zero in several places.
  const Mat4 p = camera.projection({0, 0});
  for (float v : p.m) EXPECT_TRUE(std::isfinite(v));
}

TEST(CameraViewTest, ThePointerPicksThroughTheCameraTheRendererDrawsLast) {
  DrawList list;
  EXPECT_EQ(CameraView::drawnLast(list).position, CameraView::fallback().position)
      << "no camera: the fallback, as the renderer draws";
  auto camera = [](float x, float depth) {
    DrawCamera c;
    c.position = {x, 0, 0};
    c.camera.depth = depth;
    // The field of view follows x, so each camera has its own, and comparing it as well shows that
    // the lens and the position come from the same camera.
    c.camera.fieldOfView = 40 + x;
    return c;
  };
  // Depth 5 occurs twice, at x = 2 and x = 4. The later entry wins the tie, hence the expected x
  // of 4.
  list.cameras = {camera(1, 3), camera(2, 5), camera(3, -1), camera(4, 5), camera(5, 0)};
  std::vector<FrameCamera> drawn;
  SceneRenderer::camerasOf(list, drawn);
  const CameraView top = CameraView::drawnLast(list);
  EXPECT_EQ(top.position, drawn.back().view.position) << "the later of the two deepest";
  EXPECT_EQ(top.fieldOfView, drawn.back().view.fieldOfView);
  EXPECT_EQ(top.position.x, 4);
}

}  // namespace
}  // namespace jr
