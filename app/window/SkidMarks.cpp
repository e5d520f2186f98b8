// Laying and drawing skid-mark strips.
#include "app/window/SkidMarks.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "core/Drawable.h"
#include "core/PhysicsBody.h"
#include "core/Pose.h"
#include "core/RayQuery.h"
#include "core/World.h"

namespace jr {

namespace {

constexpr int kFloatsPerCorner = 7;

/// Where a mark of `object` lies: on the ground just below it, over the surface, or where the
/// object is; the colliders of the body it rides on are no ground.
Vec3 onGround(SceneObject object, Vec3 at, const World* ground) {
  if (!ground) return at;
  RayQuery ray;
  for (SceneObject up = object; up; up = up.parent())
    if (up.body()) {
      ray.skipBody = up.ref();
      break;
    }
  ray.origin = at + Vec3{0, 0.05f, 0};
  ray.direction = {0, -1, 0};
  ray.length = SkidMarks::kReach + 0.05f;
  ray.hitTriggers = false;
  RayHit hit;
  if (!ground->raycast(ray, hit)) return at;
  return hit.point + Vec3{0, 0.01f, 0};
}

}  // namespace

SkidMarks::SkidMarks()
    : trails_(kTrails),
      points_(static_cast<size_t>(kTrails) * kPoints),
      vertices_(static_cast<size_t>(kPoints) * 2 * kFloatsPerCorner) {
  for (int i = 0; i < kTrails; ++i) trails_[i].points = &points_[static_cast<size_t>(i) * kPoints];
}

void SkidMarks::update(const std::vector<SceneObject>& objects, float seconds,
                       const World* ground) {
  scratch_.fill(objects);
  update(scratch_, seconds, ground);
}

void SkidMarks::update(const DrawList& list, float seconds, const World* ground) {
  for (Trail& t : trails_) {
    t.seen = false;
    for (int i = 0; i < t.count; ++i) t.points[i].age += seconds;
  }
  for (const DrawShape& shape : list.shapes) {
    if (shape.drawable->shape != MeshShape::Trail) continue;
    const SceneObject object = shape.object;
    Trail* trail = nullptr;
    Trail* free = nullptr;
    for (Trail& t : trails_) {
      if (t.object == object.ref()) {
        trail = &t;
        break;
      }
      if (!free && t.object == ObjectRef{}) free = &t;
    }
    if (!trail) {
      if (!free) continue;
      trail = free;
      trail->object = object.ref();
      trail->count = 0;
    }
    const DrawableState& d = *shape.drawable;
    trail->seen = true;
    trail->layer = shape.layer;
    trail->color = d.color;
    trail->halfWidth = d.size.x * std::fabs(shape.scale.x) / 2;
    trail->fadeTime = d.size.z;
    const Vec3 from = shape.position;
    if (trail->count > 0 && from == trail->from) continue;  // an ended trail lying still
    trail->from = from;
    const Vec3 at = onGround(object, from, ground);
    // A jump (the car put back at a respawn) starts the strip afresh rather than drawing a
    // mark across the map.
    if (trail->count > 0 && (at - trail->points[trail->count - 1].at).length() > kJump)
      trail->count = 0;
    if (trail->count == 0) {
      // The first stretch starts where the trail appears; its head follows from there.
      trail->points[0] = {at, 0};
      trail->points[1] = {at, 0};
      trail->count = 2;
      continue;
    }
    Point& head = trail->points[trail->count - 1];
    const Point& before = trail->points[trail->count - 2];
    if (head.at != at) head = {at, 0};
    if ((head.at - before.at).length() >= kSpacing && trail->count < kPoints)
      trail->points[trail->count++] = head;
  }
  for (Trail& t : trails_)
    if (!t.seen) {
      t.object = {};
      t.count = 0;
    }
}

int SkidMarks::trailCount() const {
  return static_cast<int>(
      std::count_if(trails_.begin(), trails_.end(), [](const Trail& t) { return t.count > 0; }));
}

const SkidMarks::Trail* SkidMarks::trailOf(SceneObject object) const {
  for (const Trail& t : trails_)
    if (t.count > 0 && t.object == object.ref()) return &t;
  return nullptr;
}

float SkidMarks::opacity(const Trail& trail, const Point& point) {
  if (trail.fadeTime <= 0) return trail.color.a;
  return trail.color.a * std::clamp(1 - point.age / trail.fadeTime, 0.0f, 1.0f);
}

void SkidMarks::draw(LayerMask mask) {
  if (trailCount() == 0) return;
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -1);  // on the road it lies on, under the blob shadows
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, kFloatsPerCorner * sizeof(float), vertices_.data());
  glColorPointer(4, GL_FLOAT, kFloatsPerCorner * sizeof(float), vertices_.data() + 3);
  for (const Trail& t : trails_) {
    if (t.count < 2 || (layerBit(t.layer) & mask) == 0) continue;
    Vec3 side{t.halfWidth, 0, 0};
    float* v = vertices_.data();
    for (int i = 0; i < t.count; ++i) {
      // Across the way the strip runs at this point, level with the ground.
      const Vec3 along =
          t.points[std::min(i + 1, t.count - 1)].at - t.points[std::max(i - 1, 0)].at;
      const Vec3 across{along.z, 0, -along.x};
      const float length = across.length();
      if (length > 1e-4f) side = across * (t.halfWidth / length);
      const Vec3& p = t.points[i].at;
      const float a = opacity(t, t.points[i]);
      for (const Vec3 corner : {p - side, p + side}) {
        *v++ = corner.x, *v++ = corner.y, *v++ = corner.z;
        *v++ = t.color.r, *v++ = t.color.g, *v++ = t.color.b, *v++ = a;
      }
    }
    glDrawArrays(GL_TRIANGLE_STRIP, 0, t.count * 2);
  }
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
}

}  // namespace jr
