// The lit look of the 3D scene as GLSL 1.20 programs: a material (colour times an optional
// texture, per-pixel diffuse and specular from the sun, ambient, fog by distance) and the sky
// (a gradient from the horizon to the zenith, by the direction each pixel looks).
#pragma once

#include "core/Vec.h"

namespace jr {

struct SkyColors {
  Rgba zenith{0.22f, 0.42f, 0.78f, 1};  // from 20 degrees up
  Rgba horizon{0.72f, 0.82f, 0.93f, 1};
  Rgba below{0.55f, 0.6f, 0.62f, 1};  // under the horizon, where no ground is drawn

  /// The sky of a camera: its background overhead, paling to a haze at the horizon.
  static SkyColors around(Rgba background);
};

/// The sun and the air of one camera's drawing.
struct SceneLighting {
  Vec3 towardsSun{0, 1, 0};  // in view space, unit
  Rgba sunColor = Rgba::white();
  Rgba ambient{0.38f, 0.38f, 0.42f, 1};
  Rgba fogColor{0.72f, 0.82f, 0.93f, 1};
  float fogDensity = 1.0f / 900;  // per metre: fog covers exp(-(d * density)^2) less
};

class MaterialShader {
 public:
  MaterialShader() = default;
  ~MaterialShader();
  MaterialShader(const MaterialShader&) = delete;
  MaterialShader& operator=(const MaterialShader&) = delete;

  /// Compiles the programs; false (and the fixed pipeline stays) when the driver cannot.
  bool build();
  bool ready() const { return material_ != 0; }

  /// Binds the material program for a camera's drawing.
  void beginMaterials(const SceneLighting& lighting);
  /// One shape: `size` is its size in metres (the shape's size times the object's scale),
  /// from which the texture repeats; texture 0 draws the plain colour.
  void setMaterial(Rgba color, unsigned texture, Vec3 size, Vec2 textureOffset);
  void end();

  /// Paints the sky over the whole viewport; `corners` are the world directions the screen's
  /// corners look along (bottom-left, bottom-right, top-right, top-left).
  void paintSky(const SkyColors& colors, const Vec3 (&corners)[4]);

  /// Metres a texture covers before it repeats on a shape of `size`: the shorter side of its
  /// widest face, between 2 and 16 metres, so a road shows its markings once across.
  static float tileOf(Vec3 size);

 private:
  unsigned material_ = 0, sky_ = 0;
  int uColor_ = -1, uTexture_ = -1, uHasTexture_ = -1, uSize_ = -1, uTile_ = -1, uOffset_ = -1;
  int uSun_ = -1, uSunColor_ = -1, uAmbient_ = -1, uFogColor_ = -1, uFogDensity_ = -1;
  int uZenith_ = -1, uHorizon_ = -1, uBelow_ = -1;
};

}  // namespace jr
