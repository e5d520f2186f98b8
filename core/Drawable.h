// A renderer: a mesh drawn with a material; and a simple animation player.
#pragma once

#include <string>
#include <vector>

#include "core/Assets.h"
#include "core/ComponentHandle.h"
#include "core/Vec.h"

namespace jr {

enum class MeshShape { None, Box, Sphere, Cylinder, Capsule, Plane, Quad };

struct DrawableState {
  bool enabled = true;
  MeshShape shape = MeshShape::Box;
  Vec3 size = Vec3::one();  // of the shape, before the object's scale
  Rgba color = Rgba::white();
  std::vector<Texture> textures;  // material textures, slot by index
  Vec2 textureOffset;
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
