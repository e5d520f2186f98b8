// What a frame shows, as the engine hands it to a renderer: shapes with their world pose and
// material, cameras, lights, moving bodies that cast shadows, interface panels standing in
// the world, the screen interface in tree order, particle emitters and playing sounds.
// Filled after the world's frame; its storage is reused, so a steady frame allocates nothing.
// The state pointers stay valid until the world runs again.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Drawable.h"
#include "core/LightSource.h"
#include "core/ParticleEmitter.h"
#include "core/Quat.h"
#include "core/SceneObject.h"
#include "core/SoundEmitter.h"
#include "core/UiElements.h"
#include "core/ViewCamera.h"

namespace jr {

class EngineWorld;
class StoredObjects;
struct ObjectRecord;

struct DrawShape {
  SceneObject object;
  Vec3 position;  // world
  Quat rotation;  // world
  Vec3 scale;     // lossy world scale
  int layer = 0;
  const DrawableState* drawable = nullptr;  // enabled, with a shape
};

struct DrawCamera {
  SceneObject object;
  Vec3 position;
  Quat rotation;
  ViewCameraState camera;
};

struct DrawLight {
  Vec3 position;
  Vec3 forward;  // where it shines
  LightSourceState light;
};

/// A body that physics moves (not kinematic), with how far its drawn shapes reach sideways.
struct DrawBody {
  SceneObject object;
  Vec3 position;
  float reach = 0;  // metres from its position, over its own and its children's shapes
  int layer = 0;
};

/// An image or a text placed in the world rather than on a screen rectangle.
struct DrawPanel {
  SceneObject object;
  Vec3 position;
  Quat rotation;
  Vec3 scale;
  int layer = 0;
  const UiImageState* image = nullptr;  // enabled, or null
  const UiTextState* text = nullptr;    // enabled with text, or null
  bool hasFace = false;                 // its first box collider's face, the panel an image covers
  Vec2 faceSize;
  Vec3 faceCentre;
  bool hasParentFace = false;  // a label on a button: the button's face
  Vec2 parentFaceSize;
};

/// An element on a screen rectangle, active, in drawing order (parents before children, each
/// element's descendants right after it).
struct DrawElement {
  SceneObject object;
  const UiRectState* rect = nullptr;    // null for a canvas without one: it fills its parent
  int parent = -1;                      // index of the nearest element above it, -1 for none
  const UiImageState* image = nullptr;  // or null
  const UiTextState* text = nullptr;    // or null
  const UiTextFieldState* textField = nullptr;  // or null
  bool clickable = false;  // a UiButton, a text field, or a script that takes pointer releases
  const UiScrollState* scroll = nullptr;  // enabled, or null
  const UiCanvasState* canvas = nullptr;  // or null
};

struct DrawEmitter {
  const ParticleEmitterState* emitter = nullptr;
  Vec3 position;
  int layer = 0;
};

/// A sound emitter that plays a clip.
struct DrawSound {
  const SoundEmitterState* emitter = nullptr;
  Vec3 position;
};

class DrawList {
 public:
  /// Lists what the world's active objects show, in creation order.
  void fill(const EngineWorld& world);
  void fill(const StoredObjects& objects);
  /// The same for these objects only (all of a world's, for tools and tests).
  void fill(const std::vector<SceneObject>& objects);

  std::vector<DrawShape> shapes;
  std::vector<DrawCamera> cameras;  // enabled, in creation order
  std::vector<DrawLight> lights;    // enabled, in creation order; the first is the sun
  std::vector<DrawBody> bodies;
  std::vector<DrawPanel> panels;
  std::vector<DrawElement> elements;
  std::vector<DrawEmitter> emitters;
  std::vector<DrawSound> sounds;
  bool hasListener = false;  // an enabled sound listener is active
  Vec3 listener;             // the first one's position

  /// A renderer's mesh bounds in its object's own space, in metres; false for a mesh it does
  /// not have. Unset, a shape reaches as far as its drawable's size says.
  using MeshBounds = std::function<bool(const std::string& mesh, Vec3& low, Vec3& high)>;
  MeshBounds meshBounds;

 private:
  void clear();
  void fillFrom(const std::vector<ObjectRecord*>& records);
  void addElements(ObjectRecord& record, int parent);
  std::vector<ObjectRecord*> records_;  // this frame's, in creation order
  std::vector<ObjectRecord*> roots_;    // this frame's roots, in their order among themselves
};

/// True when a press on the object reaches a script or a button: it has a UiButton, or a
/// script that takes pointer releases.
bool takesClicks(SceneObject object);

}  // namespace jr
