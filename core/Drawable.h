// A renderer: a mesh drawn with a material; and a simple animation player.
#pragma once

#include <string>
#include <vector>

#include "core/Assets.h"
#include "core/ComponentHandle.h"
#include "core/Vec.h"

namespace jr {

// A trail is no solid: a strip along the path the object has moved, `size.x` wide, each
// stretch fading out over `size.z` seconds after it was laid.
enum class MeshShape { None, Box, Sphere, Cylinder, Capsule, Plane, Quad, Trail };

struct DrawableState {
  bool enabled = true;
  MeshShape shape = MeshShape::Box;
  Vec3 size = Vec3::one();  // of the shape, before the object's scale
  Rgba color = Rgba::white();
  std::vector<Texture> textures;  // material textures, slot by index
  Vec2 textureOffset;
  std::string mesh;  // a mesh of assets/meshes/ by name, drawn in metres instead of the shape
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
