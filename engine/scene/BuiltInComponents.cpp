// The tables of the built-in components, one per component state type; the scene reader reads
// them through FieldTable like every other component.
#include "engine/scene/BuiltInComponents.h"

#include <memory>

#include "core/FieldTable.h"
#include "core/Layers.h"
#include "engine/physics/ComponentReader.h"
#include "engine/store/ObjectRecord.h"

namespace jr {
namespace {

constexpr NamedValue<CameraClear> kCameraClearNames[] = {{"skybox", CameraClear::Skybox},
                                                         {"solidColor", CameraClear::SolidColor},
                                                         {"depthOnly", CameraClear::DepthOnly},
                                                         {"nothing", CameraClear::Nothing}};
constexpr NamedValue<MeshShape> kMeshShapeNames[] = {{"box", MeshShape::Box},
                                                     {"none", MeshShape::None},
                                                     {"sphere", MeshShape::Sphere},
                                                     {"cylinder", MeshShape::Cylinder},
                                                     {"capsule", MeshShape::Capsule},
                                                     {"plane", MeshShape::Plane},
                                                     {"quad", MeshShape::Quad},
                                                     {"trail", MeshShape::Trail},
                                                     {"heightfield", MeshShape::HeightField}};
constexpr NamedValue<FillMethod> kFillMethodNames[] = {{"horizontal", FillMethod::Horizontal},
                                                       {"vertical", FillMethod::Vertical},
                                                       {"radial90", FillMethod::Radial90},
                                                       {"radial180", FillMethod::Radial180},
                                                       {"radial360", FillMethod::Radial360}};
constexpr NamedValue<TextAlignX> kTextAlignXNames[] = {
    {"left", TextAlignX::Left}, {"center", TextAlignX::Center}, {"right", TextAlignX::Right}};
constexpr NamedValue<CanvasScaleMode> kCanvasScaleModeNames[] = {
    {"matchWidthOrHeight", CanvasScaleMode::MatchWidthOrHeight},
    {"expand", CanvasScaleMode::Expand},
    {"shrink", CanvasScaleMode::Shrink}};
constexpr NamedValue<TextAlignY> kTextAlignYNames[] = {
    {"top", TextAlignY::Top}, {"middle", TextAlignY::Middle}, {"bottom", TextAlignY::Bottom}};

const FieldTable<SoundEmitterState>& soundTable() {
  return FieldTable<SoundEmitterState>::once("a sound", [](auto& t) {
    t.field("clip", &SoundEmitterState::clip)
        .field("pitch", &SoundEmitterState::pitch, FieldLimits::any("times the clip's speed"))
        .field("loop", &SoundEmitterState::loop)
        .field("minDistance", &SoundEmitterState::minDistance, FieldLimits::atLeast(0, "m"))
        .field("maxDistance", &SoundEmitterState::maxDistance, FieldLimits::atLeast(0, "m"))
        .field("playOnCreate", &SoundEmitterState::playOnCreate)
        .viaSetter("volume", &SoundEmitterState::volume, &SoundEmitterState::setVolume,
                   FieldLimits::any("0 to 1, clamped"));
  });
}

const FieldTable<SoundListenerState>& listenerTable() {
  return FieldTable<SoundListenerState>::once(
      "a listener", [](auto& t) { t.field("enabled", &SoundListenerState::enabled); });
}

const FieldTable<ParticleEmitterState>& particlesTable() {
  return FieldTable<ParticleEmitterState>::once("particles", [](auto& t) {
    t.field("playOnCreate", &ParticleEmitterState::playOnCreate)
        .field("playing", &ParticleEmitterState::playing)
        .field("startColor", &ParticleEmitterState::startColor)
        .field("emissionRate", &ParticleEmitterState::emissionRate,
               FieldLimits::atLeast(0, "particles/s"));
  });
}

const FieldTable<LightSourceState>& lightTable() {
  return FieldTable<LightSourceState>::once("a light", [](auto& t) {
    t.field("enabled", &LightSourceState::enabled)
        .field("intensity", &LightSourceState::intensity, FieldLimits::atLeast(0))
        .field("range", &LightSourceState::range, FieldLimits::atLeast(0, "m"))
        .field("color", &LightSourceState::color);
  });
}

const FieldTable<ViewCameraState>& cameraTable() {
  return FieldTable<ViewCameraState>::once("a camera", [](auto& t) {
    t.field("enabled", &ViewCameraState::enabled)
        .field("depth", &ViewCameraState::depth, FieldLimits::any("higher draws later"))
        .field("background", &ViewCameraState::background)
        .field("fieldOfView", &ViewCameraState::fieldOfView,
               FieldLimits::above(0, "degrees, vertical"))
        .field("nearPlane", &ViewCameraState::nearPlane, FieldLimits::above(0, "m"))
        .field("farPlane", &ViewCameraState::farPlane, FieldLimits::above(0, "m"))
        .named("clear", &ViewCameraState::clear, kCameraClearNames)
        .custom("cullingMask", [](ViewCameraState& s, const Json& j, FieldReader& r) {
          // A bit mask, or a list of layer names and numbers.
          if (j.is_number_integer()) {
            s.cullingMask = static_cast<LayerMask>(j.get<long long>());
            return;
          }
          if (!j.is_array()) {
            r.expected("a layer mask or a list of layers", detail::jsonTypeName(j));
            return;
          }
          LayerMask mask = 0;
          for (size_t i = 0; i < j.size(); ++i) {
            FieldReader::Key at(r, i);
            if (int layer = kNoLayer; readLayer(j[i], r, layer)) mask |= layerBit(layer);
          }
          s.cullingMask = mask;
        });
  });
}

const FieldTable<DrawableState>& drawableTable() {
  return FieldTable<DrawableState>::once("a drawable", [](auto& t) {
    t.field("enabled", &DrawableState::enabled)
        .field("size", &DrawableState::size, FieldLimits::any("m, before the object's scale"))
        .field("color", &DrawableState::color)
        .field("textures", &DrawableState::textures)
        .field("textureOffset", &DrawableState::textureOffset)
        .field("mesh", &DrawableState::mesh)
        .named("shape", &DrawableState::shape, kMeshShapeNames)
        .custom("heights",
                [](DrawableState& d, const Json& j, FieldReader& r) {
                  readHeightGrid(j, r, d.heights, d.heightRows, d.heightColumns);
                })
        .check([](DrawableState& d, const Json& data, FieldReader& r) {
          // The samples and the shape go together: one without the other draws nothing.
          const bool field = d.shape == MeshShape::HeightField;
          if (field == data.contains("heights")) return;
          FieldReader::Key at(r, "heights");
          if (field)
            r.expected("at least two rows of heights for a heightfield drawable", "none");
          else
            r.expected("heights only on a drawable of shape heightfield",
                       std::to_string(data["heights"].size()) + " rows");
        })
        .check([](DrawableState& s, const Json&, FieldReader& r) {
          if (s.mesh.empty()) return;
          FieldReader::Key at(r, "mesh");
          r.namedAsset(FieldReader::AssetKind::Mesh, s.mesh);
        });
  });
}

const FieldTable<AnimationPlayerState>& animationTable() {
  return FieldTable<AnimationPlayerState>::once("an animation", [](auto& t) {
    t.field("defaultClip", &AnimationPlayerState::defaultClip)
        .field("clipLength", &AnimationPlayerState::clipLength, FieldLimits::atLeast(0, "s"))
        .field("playing", &AnimationPlayerState::playing);
  });
}

const FieldTable<UiImageState>& imageTable() {
  return FieldTable<UiImageState>::once("an image", [](auto& t) {
    t.field("enabled", &UiImageState::enabled)
        .field("sprite", &UiImageState::sprite)
        .field("color", &UiImageState::color)
        .field("filled", &UiImageState::filled)
        .field("fillOrigin", &UiImageState::fillOrigin)
        .field("fillAmount", &UiImageState::fillAmount, FieldLimits::between(0, 1))
        .named("fillMethod", &UiImageState::fillMethod, kFillMethodNames);
  });
}

const FieldTable<UiTextState>& textTable() {
  return FieldTable<UiTextState>::once("a text", [](auto& t) {
    t.field("enabled", &UiTextState::enabled)
        .field("text", &UiTextState::text)
        .field("fontSize", &UiTextState::fontSize, FieldLimits::atLeast(0, "pixels"))
        .field("font", &UiTextState::font)
        .field("color", &UiTextState::color)
        .named("alignX", &UiTextState::alignX, kTextAlignXNames)
        .named("alignY", &UiTextState::alignY, kTextAlignYNames);
  });
}

const FieldTable<UiSliderState>& sliderTable() {
  return FieldTable<UiSliderState>::once("a slider", [](auto& t) {
    t.field("minValue", &UiSliderState::minValue)
        .field("maxValue", &UiSliderState::maxValue)
        .field("wholeNumbers", &UiSliderState::wholeNumbers)
        .viaSetter("value", &UiSliderState::value, &UiSliderState::setValue,
                   FieldLimits::any("clamped to minValue and maxValue"));
  });
}

constexpr NamedValue<TextFieldCharacters> kTextFieldCharactersNames[] = {
    {"printable", TextFieldCharacters::Printable},
    {"identityNumber", TextFieldCharacters::IdentityNumber}};

const FieldTable<UiTextFieldState>& textFieldTable() {
  return FieldTable<UiTextFieldState>::once("a text field", [](auto& t) {
    t.field("interactable", &UiTextFieldState::interactable)
        .field("text", &UiTextFieldState::text)
        .field("placeholder", &UiTextFieldState::placeholder)
        .field("maxCharacters", &UiTextFieldState::maxCharacters,
               FieldLimits::atLeast(0, "characters, 0 for no limit"))
        .field("fontSize", &UiTextFieldState::fontSize, FieldLimits::atLeast(0, "pixels"))
        .field("color", &UiTextFieldState::color)
        .named("accepts", &UiTextFieldState::accepts, kTextFieldCharactersNames);
  });
}

const FieldTable<UiRectState>& rectTable() {
  return FieldTable<UiRectState>::once("a rect", [](auto& t) {
    t.field("anchorMin", &UiRectState::anchorMin, FieldLimits::any("fraction of the parent"))
        .field("anchorMax", &UiRectState::anchorMax, FieldLimits::any("fraction of the parent"))
        .field("pivot", &UiRectState::pivot, FieldLimits::any("fraction of the rect"))
        .field("anchoredPosition", &UiRectState::anchoredPosition, FieldLimits::any("pixels"))
        .field("sizeDelta", &UiRectState::sizeDelta, FieldLimits::any("pixels"));
  });
}

const FieldTable<UiScrollState>& scrollTable() {
  return FieldTable<UiScrollState>::once("a scroll area", [](auto& t) {
    t.field("enabled", &UiScrollState::enabled)
        .field("offset", &UiScrollState::offset, FieldLimits::atLeast(0, "canvas pixels"))
        .field("step", &UiScrollState::step, FieldLimits::above(0, "canvas pixels"));
  });
}

const FieldTable<UiCanvasState>& canvasTable() {
  return FieldTable<UiCanvasState>::once("a canvas", [](auto& t) {
    t.field("referenceSize", &UiCanvasState::referenceSize, FieldLimits::above(0, "pixels"))
        .named("mode", &UiCanvasState::mode, kCanvasScaleModeNames)
        .field("match", &UiCanvasState::match, FieldLimits::between(0, 1));
  });
}

/// Makes the record's state of a component if it has none, and reads the data onto it.
template <class State>
void readOnto(const FieldTable<State>& table, const Json& data, std::unique_ptr<State>& slot,
              FieldReader& r) {
  if (!slot) slot = std::make_unique<State>();
  table.read(*slot, data, r);
}

}  // namespace

const std::vector<std::string_view>& builtInComponentKeys() {
  static const std::vector<std::string_view> keys = {
      "sound", "listener", "particles", "light",     "camera", "drawable", "animation",
      "image", "text",     "slider",    "textField", "rect",   "scroll",   "canvas"};
  return keys;
}

bool readLayer(const Json& data, FieldReader& reader, int& layer) {
  const int found = data.is_number_integer() ? data.get<int>()
                    : data.is_string()       ? reader.resolveLayer(data.get<std::string>())
                                             : kNoLayer;
  if (found >= 0 && found < kLayerCount) {
    layer = found;
    return true;
  }
  reader.expected("a layer name of the build list or a number from 0 to 31", data.dump());
  return false;
}

bool isBuiltInComponentKey(std::string_view key) {
  for (auto k : builtInComponentKeys())
    if (k == key) return true;
  return false;
}

void readBuiltInComponent(std::string_view key, const Json& data, ObjectRecord& record,
                          FieldReader& r) {
  FieldReader::Key at(r, key);
  if (key == "sound") return readOnto(soundTable(), data, record.sound, r);
  if (key == "listener") return readOnto(listenerTable(), data, record.listener, r);
  if (key == "particles") return readOnto(particlesTable(), data, record.particles, r);
  if (key == "light") return readOnto(lightTable(), data, record.light, r);
  if (key == "camera") return readOnto(cameraTable(), data, record.camera, r);
  if (key == "drawable") return readOnto(drawableTable(), data, record.drawable, r);
  if (key == "animation") return readOnto(animationTable(), data, record.animation, r);
  if (key == "image") return readOnto(imageTable(), data, record.image, r);
  if (key == "text") return readOnto(textTable(), data, record.text, r);
  if (key == "slider") return readOnto(sliderTable(), data, record.slider, r);
  if (key == "textField") return readOnto(textFieldTable(), data, record.textField, r);
  if (key == "rect") return readOnto(rectTable(), data, record.rect, r);
  if (key == "scroll") return readOnto(scrollTable(), data, record.scroll, r);
  if (key == "canvas") return readOnto(canvasTable(), data, record.canvas, r);
}

}  // namespace jr
