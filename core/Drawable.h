// A renderer: a mesh drawn with a material; and a simple animation player.
#pragma once

#include <string>
#include <vector>

#include "core/Assets.h"
#include "core/ComponentHandle.h"
#include "core/Vec.h"

namespace jr {

// A trail is no solid: a strip along the path the object has moved, `size.x` wide, each
// stretch fading out over `size.z` seconds after it was laid. A height field is the surface of
// its `heights`, laid out as a height-field collider lays the same samples.
enum class MeshShape { None, Box, Sphere, Cylinder, Capsule, Plane, Quad, Trail, HeightField };

struct DrawableState {
  bool enabled = true;
  MeshShape shape = MeshShape::Box;
  Vec3 size = Vec3::one();  // of the shape, before the object's scale
  Rgba color = Rgba::white();
  std::vector<Texture> textures;  // material textures, slot by index
  Vec2 textureOffset;
  std::string mesh;  // a mesh of assets/meshes/ by name, drawn in metres instead of the shape
  // A height field's samples, row by row along z, each row across x, centred on the object;
  // `size` is then [x extent, height scale, z extent] in metres.
  std::vector<float> heights;
  int heightRows = 0;
  int heightColumns = 0;
};

class Drawable : public ComponentHandle<DrawableState> {
  using ComponentHandle::ComponentHandle;
};

struct AnimationPlayerState {
  std::string defaultClip;
  float clipLength = 1;  // seconds
  float time = 0;
  bool playing = false;
  void play() {
    playing = true;
    time = 0;
  }
  bool isPlaying() const { return playing; }
};

class AnimationPlayer : public ComponentHandle<AnimationPlayerState> {
  using ComponentHandle::ComponentHandle;
};

}  // namespace jr
