// 3D drawing with OpenGL 2.1's fixed pipeline.
//   camerasOf — which cameras draw, in which order
//   draw / drawWith — clearing and matrices per camera
//   setUpLight, drawDrawables — the lit shapes
//   drawWorldInterface — images and texts standing in the world
#include "app/window/SceneRenderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "app/window/MeshCache.h"
#include "app/window/ParticleField.h"
#include "app/window/QuadPainter.h"
#include "app/window/SkidMarks.h"
#include "app/window/TextCache.h"
#include "app/window/TextureCache.h"
#include "core/Core.h"

namespace jr {

namespace {

constexpr float kAmbient[4] = {0.38f, 0.38f, 0.42f, 1};
constexpr float kFlat = 1e-4f;  // a scale below which an axis has collapsed

bool inMask(int layer, LayerMask mask) { return (layerBit(layer) & mask) != 0; }

/// How much a world text of `textSize` (metres) shrinks to stay inside the panel it labels:
/// its own box face, or its parent's when it is a label object on a button. 1 without one.
float fitToPanel(const DrawPanel& panel, Vec2 textSize) {
  Vec2 size;
  if (panel.hasFace)
    size = panel.faceSize;
  else if (panel.hasParentFace)
    size = panel.parentFaceSize;
  else
    return 1;
  const float room = 0.9f;  // a margin of 5% each side
  float scale = 1;
  if (textSize.x > size.x * room) scale = std::min(scale, size.x * room / textSize.x);
  if (textSize.y > size.y * room) scale = std::min(scale, size.y * room / textSize.y);
  return scale;
}

void loadMatrix(GLenum mode, const Mat4& m) {
  glMatrixMode(mode);
  glLoadMatrixf(m.m);
}

}  // namespace

SceneRenderer::SceneRenderer(TextCache& text, TextureCache& textures)
    : text_(text), textures_(textures) {
  shader_.build();
}

void SceneRenderer::camerasOf(const DrawList& list, std::vector<FrameCamera>& cameras) {
  cameras.clear();
  for (const DrawCamera& listed : list.cameras) {
    const ViewCameraState& camera = listed.camera;
    FrameCamera c;
    c.view.position = listed.position;
    c.view.rotation = listed.rotation;
    c.view.fieldOfView = camera.fieldOfView;
    c.view.nearPlane = camera.nearPlane;
    c.view.farPlane = camera.farPlane;
    c.clear = camera.clear;
    c.background = camera.background;
    c.cullingMask = camera.cullingMask;
    c.depth = camera.depth;
    cameras.push_back(c);
  }
  // Insertion sort: stable, in place (std::stable_sort takes a buffer), and there are few.
  for (size_t i = 1; i < cameras.size(); ++i)
    for (size_t k = i; k > 0 && cameras[k].depth < cameras[k - 1].depth; --k)
      std::swap(cameras[k], cameras[k - 1]);
  if (cameras.empty()) {
    FrameCamera fallback;
    fallback.view = CameraView::fallback();
    fallback.background = ViewCameraState{}.background;
    cameras.push_back(fallback);
  }
}

void SceneRenderer::draw(const DrawList& list, Vec2 screenSize) {
  list_ = &list;
  camerasOf(list, cameras_);
  findShadows();
  glViewport(0, 0, static_cast<GLsizei>(screenSize.x), static_cast<GLsizei>(screenSize.y));
  glClearColor(0, 0, 0, 1);
  glClearDepth(1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (const FrameCamera& camera : cameras_) {
    drawWith(camera, screenSize);
    topView_ = camera.view;
  }
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  list_ = nullptr;
}

void SceneRenderer::drawWith(const FrameCamera& camera, Vec2 screenSize) {
  switch (camera.clear) {
    case CameraClear::Skybox:
      glClear(GL_DEPTH_BUFFER_BIT);
      paintSky(camera, screenSize);
      break;
    case CameraClear::SolidColor:
      glClearColor(camera.background.r, camera.background.g, camera.background.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::Nothing:
      break;
  }
  loadMatrix(GL_PROJECTION, camera.view.projection(screenSize));
  loadMatrix(GL_MODELVIEW, camera.view.view());
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);  // the view turns z over, so windings flip; shapes are closed anyway
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  setUpLight(camera);
  drawDrawables(camera.cullingMask);
  if (skidMarks_) skidMarks_->draw(camera.cullingMask);
  drawShadows(camera.cullingMask);
  if (particles_) particles_->draw(camera.view, camera.cullingMask);
  drawWorldInterface(camera.cullingMask);
}

void SceneRenderer::paintSky(const FrameCamera& camera, Vec2 screenSize) {
  sky_ = SkyColors::around(camera.background);
  if (!shader_.ready()) {
    const Rgba& c = camera.background;
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  const Vec2 corners[4] = {{0, 0}, {screenSize.x, 0}, screenSize, {0, screenSize.y}};
  Vec3 directions[4];
  for (int i = 0; i < 4; ++i)
    directions[i] = camera.view.rayThrough(corners[i], screenSize).direction;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  shader_.paintSky(sky_, directions);
}

void SceneRenderer::setUpLight(const FrameCamera& camera) {
  // The first enabled light of an active object is the sun; without one, light falls from
  // above and behind the viewer so that shapes still read.
  Vec3 direction = Vec3{0.3f, -1, 0.6f}.normalized();
  Rgba color = Rgba::white();
  float intensity = 0.8f;
  if (!list_->lights.empty()) {
    const DrawLight& sun = list_->lights.front();
    direction = sun.forward;
    color = sun.light.color;
    intensity = sun.light.intensity;
  }
  const float strength = std::clamp(intensity, 0.0f, 2.0f) * 0.7f;
  const float diffuse[4] = {color.r * strength, color.g * strength, color.b * strength, 1};
  const float none[4] = {0, 0, 0, 1};
  // A directional light's position is the direction towards it, taken through the view.
  const float towards[4] = {-direction.x, -direction.y, -direction.z, 0};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, kAmbient);
  glLightfv(GL_LIGHT0, GL_POSITION, towards);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT0, GL_AMBIENT, none);
  glLightfv(GL_LIGHT0, GL_SPECULAR, none);
  glEnable(GL_LIGHT0);

  // The same sun for the material program, turned into the camera's view.
  const Mat4 view = camera.view.view();
  const Vec3 sun{-direction.x, -direction.y, -direction.z};
  lighting_.towardsSun = Vec3{view.at(0, 0) * sun.x + view.at(0, 1) * sun.y + view.at(0, 2) * sun.z,
                              view.at(1, 0) * sun.x + view.at(1, 1) * sun.y + view.at(1, 2) * sun.z,
                              view.at(2, 0) * sun.x + view.at(2, 1) * sun.y + view.at(2, 2) * sun.z}
                             .normalized();
  lighting_.sunColor = {diffuse[0], diffuse[1], diffuse[2], 1};
  lighting_.ambient = {kAmbient[0], kAmbient[1], kAmbient[2], 1};
  lighting_.fogColor = camera.clear == CameraClear::Skybox ? sky_.horizon : camera.background;
}

const MeshFile* SceneRenderer::meshOf(const DrawableState& drawable) const {
  return meshFiles_ && !drawable.mesh.empty() ? meshFiles_->find(drawable.mesh) : nullptr;
}

void SceneRenderer::drawTriangles(const TriangleMesh& mesh, Rgba color, unsigned texture, Vec3 size,
                                  Vec2 textureOffset, bool shaded) {
  glColor4f(color.r, color.g, color.b, color.a);
  if (shaded) shader_.setMaterial(color, texture, size, textureOffset);
  glVertexPointer(3, GL_FLOAT, sizeof(Vec3), mesh.positions.data());
  glNormalPointer(GL_FLOAT, sizeof(Vec3), mesh.normals.data());
  glDrawArrays(GL_TRIANGLES, 0, mesh.vertexCount());
}

void SceneRenderer::drawDrawables(LayerMask mask) {
  glEnable(GL_LIGHTING);
  glEnable(GL_NORMALIZE);
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glMatrixMode(GL_MODELVIEW);
  const bool shaded = shader_.ready();
  if (shaded) shader_.beginMaterials(lighting_);
  for (const DrawShape& shape : list_->shapes) {
    if (!inMask(shape.layer, mask)) continue;
    const DrawableState* drawable = shape.drawable;
    if (drawable->shape == MeshShape::Trail) continue;  // laid as skid strips
    const Vec3 scale = shape.scale;
    // Flattened to nothing on some axis (wings folded away, say): nothing to see.
    if (std::fabs(scale.x) < kFlat || std::fabs(scale.y) < kFlat || std::fabs(scale.z) < kFlat)
      continue;
    const Rgba& c = drawable->color;
    const unsigned texture = !shaded || drawable->textures.empty() || drawable->textures[0].empty()
                                 ? 0
                                 : textures_.find(drawable->textures[0].name);
    const MeshFile* file = meshOf(*drawable);
    // A mesh is made in metres, so only the object's scale sizes it.
    const Vec3 size = file ? scale : scaled(drawable->size, scale);
    glPushMatrix();
    glMultMatrixf(Mat4::placement(shape.position, shape.rotation, size).m);
    if (file) {
      for (const MeshPart& part : file->parts) {
        const Rgba tint =
            part.painted ? c : Rgba{part.color.r, part.color.g, part.color.b, c.a * part.color.a};
        drawTriangles(part.triangles, tint, texture, size, drawable->textureOffset, shaded);
      }
    } else {
      drawTriangles(meshes_.of(*drawable), c, texture, size, drawable->textureOffset, shaded);
    }
    glPopMatrix();
  }
  if (shaded) shader_.end();
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_LIGHTING);
}

namespace {

constexpr float kShadowReach = 20;  // metres above the ground at which a shadow is gone

}  // namespace

void SceneRenderer::findShadows() {
  shadows_.clear();
  if (!world_) return;
  for (const DrawBody& body : list_->bodies) {
    const Vec3 centre = body.position;
    const float reach = std::min(body.reach, 6.0f);
    // Down onto whatever is not on the body's own layer.
    RayQuery ray;
    ray.origin = centre + Vec3{0, 0.5f, 0};
    ray.direction = {0, -1, 0};
    ray.length = kShadowReach;
    ray.layers = kAllLayers & ~layerBit(body.layer);
    ray.hitTriggers = false;
    RayHit hit;
    if (!world_->raycast(ray, hit)) continue;
    const float height = std::max(0.0f, centre.y - hit.point.y);
    shadows_.push_back({hit.point, hit.normal, reach * 1.5f,
                        0.5f * (1 - std::min(height / kShadowReach, 1.0f)), body.layer});
  }
}

void SceneRenderer::drawShadows(LayerMask mask) {
  if (shadows_.empty()) return;
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-2, -2);  // over the ground it lies on, never fighting it
  constexpr int kSides = 24;
  for (const Shadow& s : shadows_) {
    if ((layerBit(s.layer) & mask) == 0) continue;
    // Two directions across the ground's surface.
    const Vec3 n = s.normal.normalized();
    const Vec3 side = std::fabs(n.y) > 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    const Vec3 u = cross(n, side).normalized(), v = cross(n, u);
    const Vec3 centre = s.point + n * 0.02f;
    // A dark core to 60% of the radius, fading out to the rim.
    auto ring = [&](int i, float r) {
      const float a = 6.2831853f * static_cast<float>(i % kSides) / kSides;
      return centre + u * (std::cos(a) * r) + v * (std::sin(a) * r);
    };
    // Plain triangles (the core's fan and the rim's strip spelt out): WebGL's fixed-function
    // layer draws fans and strips of immediate vertices wrongly.
    auto vertex = [](Vec3 p, float alpha) {
      glColor4f(0, 0, 0, alpha);
      glVertex3f(p.x, p.y, p.z);
    };
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < kSides; ++i) {
      const Vec3 inner0 = ring(i, s.radius * 0.6f), inner1 = ring(i + 1, s.radius * 0.6f);
      const Vec3 outer0 = ring(i, s.radius), outer1 = ring(i + 1, s.radius);
      vertex(centre, s.darkness);
      vertex(inner0, s.darkness);
      vertex(inner1, s.darkness);
      vertex(inner0, s.darkness);
      vertex(outer0, 0);
      vertex(outer1, 0);
      vertex(inner0, s.darkness);
      vertex(outer1, 0);
      vertex(inner1, s.darkness);
    }
    glEnd();
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
}

void SceneRenderer::drawWorldInterface(LayerMask mask) {
  // Panels lie over the shapes but not over each other: they keep the depth test and leave
  // the depth buffer alone, so that a label drawn after its button stays on top of it.
  glDepthMask(GL_FALSE);
  glMatrixMode(GL_MODELVIEW);
  for (const DrawPanel& panel : list_->panels) {
    if (!inMask(panel.layer, mask)) continue;
    const UiImageState* image = panel.image;
    const UiTextState* text = panel.text;
    glPushMatrix();
    glMultMatrixf(Mat4::placement(panel.position, panel.rotation, panel.scale).m);
    if (image) {
      // Its box face, else a unit square.
      const Vec2 size = panel.hasFace ? panel.faceSize : Vec2{1, 1};
      const Vec3 centre = panel.hasFace ? panel.faceCentre : Vec3{};
      const QuadCorners rect{centre.x - size.x / 2, centre.y - size.y / 2, centre.x + size.x / 2,
                             centre.y + size.y / 2};
      const unsigned texture = image->sprite.empty() ? 0 : textures_.find(image->sprite.name);
      QuadPainter::image(*image, rect, texture, outline_);
    }
    if (text) {
      if (const TextImage* drawn = text_.get(text->text, text->fontSize)) {
        float w = drawn->width * kWorldTextScale, h = drawn->height * kWorldTextScale;
        const float fit = fitToPanel(panel, {w, h});
        w *= fit;
        h *= fit;
        const QuadCorners at{-w / 2, h / 2, w / 2, -h / 2};
        QuadPainter::textured(drawn->texture, at, text->color);
        text_.drew(text->text, at, text->color);
      }
    }
    glPopMatrix();
  }
  glDepthMask(GL_TRUE);
}

}  // namespace jr
