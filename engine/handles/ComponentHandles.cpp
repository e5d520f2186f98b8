// The component handles of plain-data components: the state behind a live object's component.
#include "core/ComponentHandle.h"
#include "core/Drawable.h"
#include "core/LightSource.h"
#include "core/ParticleEmitter.h"
#include "core/SceneObject.h"
#include "core/SoundEmitter.h"
#include "core/UiElements.h"
#include "core/ViewCamera.h"
#include "engine/store/ObjectRecord.h"

namespace jr {
namespace {

// Maps each component state type to the ObjectRecord member that owns it, so one template can
// serve all the handles. componentState finds the live record, follows the mapped member pointer
// and returns the raw state, which the record still owns. The two macro lists must name the same
// types: the first makes the mapping, the second the instantiations that other source files link
// to.
template <class State>
struct ComponentMember;
#define JR_COMPONENT_MEMBER(State, member)                 \
  template <>                                              \
  struct ComponentMember<State> {                          \
    static constexpr auto pointer = &ObjectRecord::member; \
  };
JR_COMPONENT_MEMBER(SoundEmitterState, sound)
JR_COMPONENT_MEMBER(SoundListenerState, listener)
JR_COMPONENT_MEMBER(ParticleEmitterState, particles)
JR_COMPONENT_MEMBER(LightSourceState, light)
JR_COMPONENT_MEMBER(ViewCameraState, camera)
JR_COMPONENT_MEMBER(DrawableState, drawable)
JR_COMPONENT_MEMBER(AnimationPlayerState, animation)
JR_COMPONENT_MEMBER(UiImageState, image)
JR_COMPONENT_MEMBER(UiTextState, text)
JR_COMPONENT_MEMBER(UiButtonState, button)
JR_COMPONENT_MEMBER(UiSliderState, slider)
JR_COMPONENT_MEMBER(UiTextFieldState, textField)
JR_COMPONENT_MEMBER(UiRectState, rect)
JR_COMPONENT_MEMBER(UiScrollState, scroll)
JR_COMPONENT_MEMBER(UiCanvasState, canvas)
#undef JR_COMPONENT_MEMBER

}  // namespace

template <class State>
State* componentState(ObjectRef ref) {
  // Null means either a dead object or a live one without this component; callers can't tell
  // which.
  ObjectRecord* r = liveRecord(ref);
  return r ? (r->*ComponentMember<State>::pointer).get() : nullptr;
}

template <class State>
SceneObject ComponentHandle<State>::object() const {
  return SceneObject(ref_);
}

// The template bodies are visible only in this source file, so a type left out here compiles
// elsewhere but fails to link where it is used.
#define JR_COMPONENT(State)                             \
  template State* componentState<State>(ObjectRef ref); \
  template class ComponentHandle<State>;
JR_COMPONENT(SoundEmitterState)
JR_COMPONENT(SoundListenerState)
JR_COMPONENT(ParticleEmitterState)
JR_COMPONENT(LightSourceState)
JR_COMPONENT(ViewCameraState)
JR_COMPONENT(DrawableState)
JR_COMPONENT(AnimationPlayerState)
JR_COMPONENT(UiImageState)
JR_COMPONENT(UiTextState)
JR_COMPONENT(UiButtonState)
JR_COMPONENT(UiSliderState)
JR_COMPONENT(UiTextFieldState)
JR_COMPONENT(UiRectState)
JR_COMPONENT(UiScrollState)
JR_COMPONENT(UiCanvasState)
#undef JR_COMPONENT

}  // namespace jr
