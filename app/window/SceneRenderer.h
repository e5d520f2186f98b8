// Draws the 3D scene: every active object's enabled Drawable as its shape or the mesh it
// names, in its material (colour and first texture, lit per pixel by one directional light and
// ambient, fogged by distance), over a gradient sky for cameras that clear to the sky, with
// skid marks on the ground and a soft blob shadow under every moving body, through each enabled
// camera in depth order (clearing as the camera says), or through a fallback view when there
// is none. Interface elements that sit in the world rather than on a screen rectangle (an
// image or text without a UiRect) are drawn there too, as flat panels facing -z.
#pragma once

#include <vector>

#include "app/window/CameraView.h"
#include "app/window/MaterialShader.h"
#include "app/window/ShapeMeshes.h"
#include "core/SceneObject.h"
#include "core/ViewCamera.h"
#include "engine/draw/DrawList.h"

namespace jr {

class MeshCache;
struct MeshFile;
class ParticleField;
class SkidMarks;
class World;
class TextCache;
class TextureCache;

/// One camera of a frame, as the renderer uses it.
struct FrameCamera {
  CameraView view;
  CameraClear clear = CameraClear::SolidColor;
  Rgba background;
  LayerMask cullingMask = kAllLayers;
  float depth = 0;
};

class SceneRenderer {
 public:
  SceneRenderer(TextCache& text, TextureCache& textures);

  /// Draws what the engine listed for this frame into a frame of `screenSize` pixels.
  void draw(const DrawList& list, Vec2 screenSize);

  /// The listed cameras, lowest depth first (creation order among equals); one fallback
  /// camera when there is none.
  static void camerasOf(const DrawList& list, std::vector<FrameCamera>& out);
  /// The world that blob shadows find the ground in, or none (no shadows).
  void setWorld(const World* world) { world_ = world; }
  /// Particles drawn with the scene through every camera, or none.
  void setParticles(ParticleField* particles) { particles_ = particles; }
  /// Meshes that drawables name instead of a shape, or none (every drawable is its shape).
  void setMeshes(MeshCache* meshes) { meshFiles_ = meshes; }
  /// Skid marks drawn on the ground through every camera, or none.
  void setSkidMarks(SkidMarks* marks) { skidMarks_ = marks; }

  /// The camera drawn last, which the pointer picks through.
  const CameraView& topView() const { return topView_; }

  /// World units per pixel of a font, for text standing in the world.
  static constexpr float kWorldTextScale = 0.01f;

 private:
  void drawWith(const FrameCamera& camera, Vec2 screenSize);
  void setUpLight(const FrameCamera& camera);
  void paintSky(const FrameCamera& camera, Vec2 screenSize);
  void drawDrawables(LayerMask mask);
  const MeshFile* meshOf(const DrawableState& drawable) const;
  void drawTriangles(const TriangleMesh& mesh, Rgba color, unsigned texture, Vec3 size,
                     Vec2 textureOffset, bool shaded);
  void drawWorldInterface(LayerMask mask);
  void findShadows();
  void drawShadows(LayerMask mask);

  TextCache& text_;
  TextureCache& textures_;
  ShapeMeshes meshes_;
  ParticleField* particles_ = nullptr;
  MeshCache* meshFiles_ = nullptr;
  SkidMarks* skidMarks_ = nullptr;
  const World* world_ = nullptr;
  struct Shadow {
    Vec3 point, normal;
    float radius, darkness;
    int layer;
  };
  std::vector<Shadow> shadows_;  // this frame's, under every moving body
  MaterialShader shader_;
  SceneLighting lighting_;
  SkyColors sky_;
  const DrawList* list_ = nullptr;    // this frame's
  std::vector<FrameCamera> cameras_;  // kept to reuse the buffer
  std::vector<Vec2> outline_;
  CameraView topView_ = CameraView::fallback();
};

}  // namespace jr
