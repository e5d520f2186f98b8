// Camera matrices and picking rays.
#include "app/window/CameraView.h"

#include <algorithm>
#include <cmath>

#include "engine/draw/DrawList.h"

namespace jr {

CameraView CameraView::fallback() {
  CameraView view;
  view.position = {0, 1, -10};
  return view;
}

CameraView CameraView::drawnLast(const DrawList& list) {
  const DrawCamera* top = nullptr;
  // With depths 0, 2, 2 the third camera wins, because >= lets an equal one replace the earlier.
  for (const DrawCamera& listed : list.cameras)
    if (!top || listed.camera.depth >= top->camera.depth) top = &listed;
  if (!top) return fallback();
  CameraView view;
  view.position = top->position;
  view.rotation = top->rotation;
  view.fieldOfView = top->camera.fieldOfView;
  view.nearPlane = top->camera.nearPlane;
  view.farPlane = top->camera.farPlane;
  return view;
}

Mat4 CameraView::view() const {
  // Into the camera's own axes, then z turned over for OpenGL.
  Mat4 toCamera = Mat4::rotation(rotation.inverse()) * Mat4::translation(-position);
  return Mat4::scaling({1, 1, -1}) * toCamera;
}

Mat4 CameraView::projection(Vec2 screenSize) const {
  const float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1;
  const float nearClip = std::max(nearPlane, 1e-4f);
  // Keeps the depth range from collapsing: near 0.3 with far 0.1 gives a far of 0.3003.
  const float farClip = std::max(farPlane, nearClip * 1.001f);
  return Mat4::perspective(std::clamp(fieldOfView, 1.0f, 179.0f), aspect, nearClip, farClip);
}

Vec3 CameraView::toScreen(Vec3 world, Vec2 screenSize) const {
  Vec3 ndc = (projection(screenSize) * view()).transformPoint(world);
  return {(ndc.x + 1) * 0.5f * screenSize.x, (ndc.y + 1) * 0.5f * screenSize.y, ndc.z};
}

RayQuery CameraView::rayThrough(Vec2 screenPoint, Vec2 screenSize) const {
  const float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1;
  const float halfHeight =
      std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * 0.5f * 3.14159265f / 180.0f);
  const float nx = screenSize.x > 0 ? screenPoint.x / screenSize.x * 2 - 1 : 0;
  const float ny = screenSize.y > 0 ? screenPoint.y / screenSize.y * 2 - 1 : 0;
  RayQuery ray;
  ray.origin = position;
  // Forward is +1 here because the ray stays in the world's left-handed axes, without view()'s z
  // flip.
  ray.direction = rotation.rotate(Vec3{nx * halfHeight * aspect, ny * halfHeight, 1}).normalized();
  ray.length = farPlane;
  return ray;
}

}  // namespace jr
