// BuiltInComponents: one property table per component state type.
#include "engine/scene/BuiltInComponents.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/FieldCodec.h"
#include "core/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneFieldReader.h"
#include "engine/world/ObjectRecord.h"

namespace jr {
namespace {

template <class State>
class PropertyTable {
 public:
  using Read = std::function<void(State&, const Json&, SceneFieldReader&)>;

  template <class F>
  PropertyTable& add(std::string key, F State::*member) {
    props_.emplace_back(std::move(key), [member](State& s, const Json& j, SceneFieldReader& r) {
      s.*member = FieldCodec<F>::read(j, r);
    });
    return *this;
  }
  PropertyTable& custom(std::string key, Read read) {
    props_.emplace_back(std::move(key), std::move(read));
    return *this;
  }

  void read(std::string_view component, const Json& data, std::unique_ptr<State>& slot,
            SceneFieldReader& r) const {
    r.setField(std::string(component));
    if (!data.is_object()) {
      r.error(std::string("expected an object, found ") + detail::jsonTypeName(data));
      return;
    }
    if (!slot) slot = std::make_unique<State>();
    for (const auto& [key, value] : data.items()) {
      r.setField(std::string(component) + "." + key);
      const Read* read = nullptr;
      for (const auto& [name, fn] : props_)
        if (name == key) read = &fn;
      if (!read) {
        r.error("unknown property");
        continue;
      }
      (*read)(*slot, value, r);
    }
  }

 private:
  std::vector<std::pair<std::string, Read>> props_;
};

/// An enumeration given by number or by one of its names.
template <class E>
E readEnum(const Json& j, SceneFieldReader& r,
           std::initializer_list<std::pair<const char*, E>> names) {
  if (j.is_number_integer()) return static_cast<E>(j.get<int>());
  if (j.is_string()) {
    for (const auto& [name, value] : names)
      if (j.get<std::string>() == name) return value;
    std::string known;
    for (const auto& [name, value] : names) known += std::string(known.empty() ? "" : ", ") + name;
    r.error("unknown value \"" + j.get<std::string>() + "\" (known: " + known + ")");
    return names.begin()->second;
  }
  r.error(std::string("expected a name or a number, found ") + detail::jsonTypeName(j));
  return names.begin()->second;
}

const PropertyTable<SoundEmitterState>& soundTable() {
  static const auto table = [] {
    PropertyTable<SoundEmitterState> t;
    t.add("clip", &SoundEmitterState::clip)
        .add("pitch", &SoundEmitterState::pitch)
        .add("loop", &SoundEmitterState::loop)
        .add("minDistance", &SoundEmitterState::minDistance)
        .add("maxDistance", &SoundEmitterState::maxDistance)
        .add("playOnCreate", &SoundEmitterState::playOnCreate)
        .custom("volume", [](SoundEmitterState& s, const Json& j, SceneFieldReader& r) {
          s.setVolume(FieldCodec<float>::read(j, r));
        });
    return t;
  }();
  return table;
}

const PropertyTable<SoundListenerState>& listenerTable() {
  static const auto table = [] {
    PropertyTable<SoundListenerState> t;
    t.add("enabled", &SoundListenerState::enabled);
    return t;
  }();
  return table;
}

const PropertyTable<ParticleEmitterState>& particlesTable() {
  static const auto table = [] {
    PropertyTable<ParticleEmitterState> t;
    t.add("playOnCreate", &ParticleEmitterState::playOnCreate)
        .add("playing", &ParticleEmitterState::playing)
        .add("startColor", &ParticleEmitterState::startColor)
        .add("emissionRate", &ParticleEmitterState::emissionRate);
    return t;
  }();
  return table;
}

const PropertyTable<LightSourceState>& lightTable() {
  static const auto table = [] {
    PropertyTable<LightSourceState> t;
    t.add("enabled", &LightSourceState::enabled)
        .add("intensity", &LightSourceState::intensity)
        .add("range", &LightSourceState::range)
        .add("color", &LightSourceState::color);
    return t;
  }();
  return table;
}

PropertyTable<ViewCameraState> cameraTable(const PhysicsWorld& physics) {
  PropertyTable<ViewCameraState> t;
  t.add("enabled", &ViewCameraState::enabled)
      .add("depth", &ViewCameraState::depth)
      .add("background", &ViewCameraState::background)
      .add("fieldOfView", &ViewCameraState::fieldOfView)
      .add("nearPlane", &ViewCameraState::nearPlane)
      .add("farPlane", &ViewCameraState::farPlane)
      .custom("clear",
              [](ViewCameraState& s, const Json& j, SceneFieldReader& r) {
                s.clear = readEnum<CameraClear>(j, r,
                                                {{"skybox", CameraClear::Skybox},
                                                 {"solidColor", CameraClear::SolidColor},
                                                 {"depthOnly", CameraClear::DepthOnly},
                                                 {"nothing", CameraClear::Nothing}});
              })
      .custom("cullingMask", [&physics](ViewCameraState& s, const Json& j, SceneFieldReader& r) {
        // A bit mask, or a list of layer names and numbers.
        if (j.is_number_integer()) {
          s.cullingMask = static_cast<LayerMask>(j.get<long long>());
          return;
        }
        if (!j.is_array()) {
          r.error(std::string("expected a mask or a list of layers, found ") +
                  detail::jsonTypeName(j));
          return;
        }
        LayerMask mask = 0;
        for (const auto& item : j) {
          int layer = item.is_number_integer() ? item.get<int>()
                      : item.is_string()       ? physics.layerFromName(item.get<std::string>())
                                               : kNoLayer;
          if (layer < 0 || layer >= kLayerCount)
            r.error("unknown layer " + item.dump());
          else
            mask |= layerBit(layer);
        }
        s.cullingMask = mask;
      });
  return t;
}

const PropertyTable<DrawableState>& drawableTable() {
  static const auto table = [] {
    PropertyTable<DrawableState> t;
    t.add("enabled", &DrawableState::enabled)
        .add("size", &DrawableState::size)
        .add("color", &DrawableState::color)
        .add("textures", &DrawableState::textures)
        .add("textureOffset", &DrawableState::textureOffset)
        .add("mesh", &DrawableState::mesh)
        .custom("shape", [](DrawableState& s, const Json& j, SceneFieldReader& r) {
          s.shape = readEnum<MeshShape>(j, r,
                                        {{"box", MeshShape::Box},
                                         {"none", MeshShape::None},
                                         {"sphere", MeshShape::Sphere},
                                         {"cylinder", MeshShape::Cylinder},
                                         {"capsule", MeshShape::Capsule},
                                         {"plane", MeshShape::Plane},
                                         {"quad", MeshShape::Quad},
                                         {"trail", MeshShape::Trail}});
        });
    return t;
  }();
  return table;
}

const PropertyTable<AnimationPlayerState>& animationTable() {
  static const auto table = [] {
    PropertyTable<AnimationPlayerState> t;
    t.add("defaultClip", &AnimationPlayerState::defaultClip)
        .add("clipLength", &AnimationPlayerState::clipLength)
        .add("playing", &AnimationPlayerState::playing);
    return t;
  }();
  return table;
}

const PropertyTable<UiImageState>& imageTable() {
  static const auto table = [] {
    PropertyTable<UiImageState> t;
    t.add("enabled", &UiImageState::enabled)
        .add("sprite", &UiImageState::sprite)
        .add("color", &UiImageState::color)
        .add("filled", &UiImageState::filled)
        .add("fillOrigin", &UiImageState::fillOrigin)
        .add("fillAmount", &UiImageState::fillAmount)
        .custom("fillMethod", [](UiImageState& s, const Json& j, SceneFieldReader& r) {
          s.fillMethod = readEnum<FillMethod>(j, r,
                                              {{"horizontal", FillMethod::Horizontal},
                                               {"vertical", FillMethod::Vertical},
                                               {"radial90", FillMethod::Radial90},
                                               {"radial180", FillMethod::Radial180},
                                               {"radial360", FillMethod::Radial360}});
        });
    return t;
  }();
  return table;
}

const PropertyTable<UiTextState>& textTable() {
  static const auto table = [] {
    PropertyTable<UiTextState> t;
    t.add("enabled", &UiTextState::enabled)
        .add("text", &UiTextState::text)
        .add("fontSize", &UiTextState::fontSize)
        .add("font", &UiTextState::font)
        .add("color", &UiTextState::color)
        .custom("alignX",
                [](UiTextState& s, const Json& j, SceneFieldReader& r) {
                  s.alignX = readEnum<TextAlignX>(j, r,
                                                  {{"left", TextAlignX::Left},
                                                   {"center", TextAlignX::Center},
                                                   {"right", TextAlignX::Right}});
                })
        .custom("alignY", [](UiTextState& s, const Json& j, SceneFieldReader& r) {
          s.alignY = readEnum<TextAlignY>(j, r,
                                          {{"top", TextAlignY::Top},
                                           {"middle", TextAlignY::Middle},
                                           {"bottom", TextAlignY::Bottom}});
        });
    return t;
  }();
  return table;
}

const PropertyTable<UiSliderState>& sliderTable() {
  static const auto table = [] {
    PropertyTable<UiSliderState> t;
    t.add("minValue", &UiSliderState::minValue)
        .add("maxValue", &UiSliderState::maxValue)
        .add("wholeNumbers", &UiSliderState::wholeNumbers)
        .custom("value", [](UiSliderState& s, const Json& j, SceneFieldReader& r) {
          s.setValue(FieldCodec<float>::read(j, r));
        });
    return t;
  }();
  return table;
}

const PropertyTable<UiRectState>& rectTable() {
  static const auto table = [] {
    PropertyTable<UiRectState> t;
    t.add("anchorMin", &UiRectState::anchorMin)
        .add("anchorMax", &UiRectState::anchorMax)
        .add("pivot", &UiRectState::pivot)
        .add("anchoredPosition", &UiRectState::anchoredPosition)
        .add("sizeDelta", &UiRectState::sizeDelta);
    return t;
  }();
  return table;
}

constexpr std::string_view kComponentKeys[] = {"sound",  "listener", "particles", "light",
                                               "camera", "drawable", "animation", "image",
                                               "text",   "slider",   "rect"};

}  // namespace

bool isBuiltInComponentKey(std::string_view key) {
  for (auto k : kComponentKeys)
    if (k == key) return true;
  return false;
}

void readBuiltInComponent(std::string_view key, const Json& data, ObjectRecord& record,
                          SceneFieldReader& r, const PhysicsWorld& physics) {
  if (key == "sound") return soundTable().read(key, data, record.sound, r);
  if (key == "listener") return listenerTable().read(key, data, record.listener, r);
  if (key == "particles") return particlesTable().read(key, data, record.particles, r);
  if (key == "light") return lightTable().read(key, data, record.light, r);
  if (key == "camera") return cameraTable(physics).read(key, data, record.camera, r);
  if (key == "drawable") return drawableTable().read(key, data, record.drawable, r);
  if (key == "animation") return animationTable().read(key, data, record.animation, r);
  if (key == "image") return imageTable().read(key, data, record.image, r);
  if (key == "text") return textTable().read(key, data, record.text, r);
  if (key == "slider") return sliderTable().read(key, data, record.slider, r);
  if (key == "rect") return rectTable().read(key, data, record.rect, r);
}

}  // namespace jr
