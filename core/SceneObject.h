// A scene object as scripts see it: name, tag, layer, active flags, hierarchy, pose,
// built-in components and scripts. A handle: cheap to copy, false once the object is gone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/ObjectRef.h"

namespace jr {

class Pose;
class PhysicsBody;
class Collider;
class SuspensionWheel;
class SoundEmitter;
class SoundListener;
class ParticleEmitter;
class LightSource;
class ViewCamera;
class Drawable;
class AnimationPlayer;
class UiImage;
class UiText;
class UiButton;
class UiSlider;
class UiTextField;
class UiRect;
class UiScroll;
class UiCanvas;
class SceneScript;
struct ScriptClassInfo;
template <class T>
struct ScriptClass;

class SceneObject {
 public:
  constexpr SceneObject() = default;
  constexpr explicit SceneObject(ObjectRef ref) : ref_(ref) {}

  explicit operator bool() const { return ref_.alive(); }
  ObjectRef ref() const { return ref_; }
  bool operator==(const SceneObject& o) const { return ref_ == o.ref_; }
  World& world() const;

  const std::string& name() const;
  void setName(std::string_view name);
  const std::string& tag() const;
  void setTag(std::string_view tag);
  int layer() const;
  void setLayer(int layer);

  /// The object's own flag; it is active in the scene only when every parent is active too.
  bool activeSelf() const;
  bool activeInHierarchy() const;
  void setActive(bool active);

  SceneObject parent() const;
  /// Re-parents the object; with keepWorldPose its world pose stays where it is.
  void setParent(SceneObject parent, bool keepWorldPose = true);
  int childCount() const;
  SceneObject child(int index) const;
  /// The direct child with this name, or a false handle.
  SceneObject findChild(std::string_view name) const;
  /// The object's place among its parent's children (or among the roots): 0 is the first,
  /// drawn first and so behind the others. -1 for a gone object or a root not in the world.
  int siblingPlace() const;
  /// Moves the object to `place` among its siblings, the others keeping their order; a place
  /// below 0 is the first and one past the last is the last.
  void setSiblingPlace(int place);

  Pose pose() const;

  /// Built-in components; each handle tests false when the object has none.
  PhysicsBody body() const;
  int colliderCount() const;
  Collider collider(int index = 0) const;
  SuspensionWheel wheel() const;
  SoundEmitter sound() const;
  SoundEmitter addSound();
  /// Adds a rigid body with the scene format's defaults (or gives the one it has); it joins
  /// the physics world at once when the object is active.
  PhysicsBody addBody();
  SoundListener listener() const;
  ParticleEmitter particles() const;
  LightSource light() const;
  ViewCamera camera() const;
  /// Adds a rendering camera with its defaults (or gives the one it has).
  ViewCamera addCamera();
  Drawable drawable() const;
  AnimationPlayer animation() const;
  UiImage image() const;
  UiText text() const;
  UiButton button() const;
  UiSlider slider() const;
  UiTextField textField() const;
  UiRect rect() const;
  UiScroll scroll() const;
  UiCanvas canvas() const;

  /// The first script of class T on this object, or nullptr.
  template <class T>
  T* script() const {
    return static_cast<T*>(scriptOfClass(ScriptClass<T>::info()));
  }
  SceneScript* scriptOfClass(const ScriptClassInfo& info) const;
  SceneScript* scriptByClassName(std::string_view className) const;
  std::vector<SceneScript*> scripts() const;
  /// The scripts one by one, in the order they were attached, without building a list.
  int scriptCount() const;
  SceneScript* scriptAt(int index) const;

  /// Keeps the object (and its children) when a scene replaces the loaded one.
  void keepAcrossSceneLoads();
  /// Destroys the object and its children at the end of the frame, or after `delaySeconds`
  /// of scaled game time.
  void destroy(float delaySeconds = 0) const;

  /// "/Root/Child/Leaf": the path scene files use for references.
  std::string path() const;

 private:
  ObjectRef ref_;
};

}  // namespace jr
