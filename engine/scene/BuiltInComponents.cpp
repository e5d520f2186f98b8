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
    t.field(JR_MEMBER(clip))
        .field(JR_MEMBER(pitch), FieldLimits::any("times the clip's speed"))
        .field(JR_MEMBER(loop))
        .field(JR_MEMBER(minDistance), FieldLimits::atLeast(0, "m"))
        .field(JR_MEMBER(maxDistance), FieldLimits::atLeast(0, "m"))
        .field(JR_MEMBER(playOnCreate))
        .viaSetter("volume", &SoundEmitterState::volume, &SoundEmitterState::setVolume,
                   FieldLimits::any("0 to 1, clamped"));
  });
}

const FieldTable<SoundListenerState>& listenerTable() {
  return FieldTable<SoundListenerState>::once("a listener",
                                              [](auto& t) { t.field(JR_MEMBER(enabled)); });
}

const FieldTable<ParticleEmitterState>& particlesTable() {
  return FieldTable<ParticleEmitterState>::once("particles", [](auto& t) {
    t.field(JR_MEMBER(playOnCreate))
        .field(JR_MEMBER(playing))
        .field(JR_MEMBER(startColor))
        .field(JR_MEMBER(emissionRate), FieldLimits::atLeast(0, "particles/s"));
  });
}

const FieldTable<LightSourceState>& lightTable() {
  return FieldTable<LightSourceState>::once("a light", [](auto& t) {
    t.field(JR_MEMBER(enabled))
        .field(JR_MEMBER(intensity), FieldLimits::atLeast(0))
        .field(JR_MEMBER(range), FieldLimits::atLeast(0, "m"))
        .field(JR_MEMBER(color));
  });
}

const FieldTable<ViewCameraState>& cameraTable() {
  return FieldTable<ViewCameraState>::once("a camera", [](auto& t) {
    t.field(JR_MEMBER(enabled))
        .field(JR_MEMBER(depth), FieldLimits::any("higher draws later"))
        .field(JR_MEMBER(background))
        .field(JR_MEMBER(fieldOfView), FieldLimits::above(0, "degrees, vertical"))
        .field(JR_MEMBER(nearPlane), FieldLimits::above(0, "m"))
        .field(JR_MEMBER(farPlane), FieldLimits::above(0, "m"))
        .named(JR_MEMBER(clear), kCameraClearNames)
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
    t.field(JR_MEMBER(enabled))
        .field(JR_MEMBER(size), FieldLimits::any("m, before the object's scale"))
        .field(JR_MEMBER(color))
        .field(JR_MEMBER(textures))
        .field(JR_MEMBER(textureOffset))
        .field(JR_MEMBER(mesh))
        .named(JR_MEMBER(shape), kMeshShapeNames)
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
    t.field(JR_MEMBER(defaultClip))
        .field(JR_MEMBER(clipLength), FieldLimits::atLeast(0, "s"))
        .field(JR_MEMBER(playing));
  });
}

const FieldTable<UiImageState>& imageTable() {
  return FieldTable<UiImageState>::once("an image", [](auto& t) {
    t.field(JR_MEMBER(enabled))
        .field(JR_MEMBER(sprite))
        .field(JR_MEMBER(color))
        .field(JR_MEMBER(filled))
        .field(JR_MEMBER(fillOrigin))
        .field(JR_MEMBER(fillAmount), FieldLimits::between(0, 1))
        .named(JR_MEMBER(fillMethod), kFillMethodNames);
  });
}

const FieldTable<UiTextState>& textTable() {
  return FieldTable<UiTextState>::once("a text", [](auto& t) {
    t.field(JR_MEMBER(enabled))
        .field(JR_MEMBER(text))
        .field(JR_MEMBER(fontSize), FieldLimits::atLeast(0, "pixels"))
        .field(JR_MEMBER(font))
        .field(JR_MEMBER(color))
        .named(JR_MEMBER(alignX), kTextAlignXNames)
        .named(JR_MEMBER(alignY), kTextAlignYNames);
  });
}

const FieldTable<UiSliderState>& sliderTable() {
  return FieldTable<UiSliderState>::once("a slider", [](auto& t) {
    t.field(JR_MEMBER(minValue))
        .field(JR_MEMBER(maxValue))
        .field(JR_MEMBER(wholeNumbers))
        .viaSetter("value", &UiSliderState::value, &UiSliderState::setValue,
                   FieldLimits::any("clamped to minValue and maxValue"));
  });
}

constexpr NamedValue<TextFieldCharacters> kTextFieldCharactersNames[] = {
    {"printable", TextFieldCharacters::Printable},
    {"identityNumber", TextFieldCharacters::IdentityNumber}};

const FieldTable<UiTextFieldState>& textFieldTable() {
  return FieldTable<UiTextFieldState>::once("a text field", [](auto& t) {
    t.field(JR_MEMBER(interactable))
        .field(JR_MEMBER(text))
        .field(JR_MEMBER(placeholder))
        .field(JR_MEMBER(maxCharacters), FieldLimits::atLeast(0, "characters, 0 for no limit"))
        .field(JR_MEMBER(fontSize), FieldLimits::atLeast(0, "pixels"))
        .field(JR_MEMBER(color))
        .named(JR_MEMBER(accepts), kTextFieldCharactersNames);
  });
}

const FieldTable<UiRectState>& rectTable() {
  return FieldTable<UiRectState>::once("a rect", [](auto& t) {
    t.field(JR_MEMBER(anchorMin), FieldLimits::any("fraction of the parent"))
        .field(JR_MEMBER(anchorMax), FieldLimits::any("fraction of the parent"))
        .field(JR_MEMBER(pivot), FieldLimits::any("fraction of the rect"))
        .field(JR_MEMBER(anchoredPosition), FieldLimits::any("pixels"))
        .field(JR_MEMBER(sizeDelta), FieldLimits::any("pixels"));
  });
}

const FieldTable<UiScrollState>& scrollTable() {
  return FieldTable<UiScrollState>::once("a scroll area", [](auto& t) {
    t.field(JR_MEMBER(enabled))
        .field(JR_MEMBER(offset), FieldLimits::atLeast(0, "canvas pixels"))
        .field(JR_MEMBER(step), FieldLimits::above(0, "canvas pixels"));
  });
}

const FieldTable<UiCanvasState>& canvasTable() {
  return FieldTable<UiCanvasState>::once("a canvas", [](auto& t) {
    t.field(JR_MEMBER(referenceSize), FieldLimits::above(0, "pixels"))
        .named(JR_MEMBER(mode), kCanvasScaleModeNames)
        .field(JR_MEMBER(match), FieldLimits::between(0, 1));
  });
}

/// Makes the record's state of a component if it has none, and reads the data onto it.
template <class State>
void readOnto(const FieldTable<State>& table, const Json& data, std::unique_ptr<State>& slot,
              FieldReader& r) {
  if (!slot) slot = std::make_unique<State>();
  table.read(*slot, data, r);
}

/// A built-in component: its key in scene data, its table and where the record keeps it.
struct BuiltInComponent {
  std::string_view key;
  void (*read)(const Json& data, ObjectRecord& record, FieldReader& r);
  std::vector<std::string_view> (*fields)();
};

template <class State, const FieldTable<State>& (*Table)(),
          std::unique_ptr<State> ObjectRecord::*Slot>
constexpr BuiltInComponent builtIn(std::string_view key) {
  return {key,
          [](const Json& data, ObjectRecord& record, FieldReader& r) {
            readOnto(Table(), data, record.*Slot, r);
          },
          [] {
            std::vector<std::string_view> names;
            for (const auto& f : Table()) names.push_back(f.name);
            return names;
          }};
}

/// The one list of the built-in components, in the order errors name them.
constexpr BuiltInComponent kBuiltInComponents[] = {
    builtIn<SoundEmitterState, soundTable, &ObjectRecord::sound>("sound"),
    builtIn<SoundListenerState, listenerTable, &ObjectRecord::listener>("listener"),
    builtIn<ParticleEmitterState, particlesTable, &ObjectRecord::particles>("particles"),
    builtIn<LightSourceState, lightTable, &ObjectRecord::light>("light"),
    builtIn<ViewCameraState, cameraTable, &ObjectRecord::camera>("camera"),
    builtIn<DrawableState, drawableTable, &ObjectRecord::drawable>("drawable"),
    builtIn<AnimationPlayerState, animationTable, &ObjectRecord::animation>("animation"),
    builtIn<UiImageState, imageTable, &ObjectRecord::image>("image"),
    builtIn<UiTextState, textTable, &ObjectRecord::text>("text"),
    builtIn<UiSliderState, sliderTable, &ObjectRecord::slider>("slider"),
    builtIn<UiTextFieldState, textFieldTable, &ObjectRecord::textField>("textField"),
    builtIn<UiRectState, rectTable, &ObjectRecord::rect>("rect"),
    builtIn<UiScrollState, scrollTable, &ObjectRecord::scroll>("scroll"),
    builtIn<UiCanvasState, canvasTable, &ObjectRecord::canvas>("canvas"),
};

const BuiltInComponent* findBuiltIn(std::string_view key) {
  for (const BuiltInComponent& c : kBuiltInComponents)
    if (c.key == key) return &c;
  return nullptr;
}

}  // namespace

const std::vector<std::string_view>& builtInComponentKeys() {
  static const std::vector<std::string_view> keys = [] {
    std::vector<std::string_view> out;
    for (const BuiltInComponent& c : kBuiltInComponents) out.push_back(c.key);
    return out;
  }();
  return keys;
}

std::vector<std::string_view> builtInComponentFields(std::string_view key) {
  const BuiltInComponent* c = findBuiltIn(key);
  return c ? c->fields() : std::vector<std::string_view>{};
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

bool isBuiltInComponentKey(std::string_view key) { return findBuiltIn(key) != nullptr; }

void readBuiltInComponent(std::string_view key, const Json& data, ObjectRecord& record,
                          FieldReader& r) {
  FieldReader::Key at(r, key);
  if (const BuiltInComponent* c = findBuiltIn(key)) c->read(data, record, r);
}

}  // namespace jr
