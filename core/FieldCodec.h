// How a script field's type reads from scene data (JSON) and writes back for traces.
// References to objects are paths; the loader resolves them through a FieldReader.
#pragma once

#include <array>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Assets.h"
#include "core/KeyCurve.h"
#include "core/ObjectRef.h"
#include "core/ObjectTemplate.h"
#include "core/Quat.h"
#include "core/SuspensionWheel.h"
#include "core/Vec.h"

namespace jr {

using Json = nlohmann::json;

/// The loader's side: resolves references and reports errors with the file, object path and
/// key path (the component and its key, "wheel.forwardFriction.stiffness") in front.
class FieldReader {
 public:
  virtual ~FieldReader() = default;
  /// The object at a path ("/Root/Child", or "Child/Leaf" below the script's own object,
  /// "." for the own object); a false ref and an error when there is none.
  virtual ObjectRef resolveObject(std::string_view path) = 0;
  virtual ObjectTemplate resolveTemplate(std::string_view name) = 0;
  /// The number of a layer name, or -1 for a name the build list does not give.
  virtual int resolveLayer(std::string_view) const { return -1; }
  /// A path for a reference, for writing traces.
  virtual std::string pathOf(ObjectRef ref) const = 0;

  /// The kinds of files that data names without a path.
  enum class AssetKind { SoundClip, Texture, Mesh };
  /// Data names an asset file; a reader that knows the assets folder warns of one that is not
  /// there. The load goes on: a missing sound or picture is not worth losing the scene for.
  virtual void namedAsset(AssetKind, std::string_view) {}

  /// Reports bad data at the current key path; the loader fails the load.
  void fail(std::string_view message) {
    ++failures_;
    report(message);
  }
  /// The one form of a bad value: "expected <what is allowed>, found <what was there>".
  void expected(std::string_view allowed, std::string_view found);
  int failureCount() const { return failures_; }

  /// Where errors point: the component and keys being read.
  const std::string& keyPath() const { return keyPath_; }
  void setKeyPath(std::string path) { keyPath_ = std::move(path); }

  /// Names a key (".key", or the first name of the path) or an array index ("[i]") for the
  /// errors reported while it lives.
  class Key {
   public:
    Key(FieldReader& r, std::string_view name);
    Key(FieldReader& r, size_t index);
    ~Key() { r_.keyPath_.resize(size_); }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

   private:
    FieldReader& r_;
    size_t size_;
  };

 protected:
  /// Where an error goes; the key path is `keyPath()`.
  virtual void report(std::string_view message) = 0;

 private:
  std::string keyPath_;
  int failures_ = 0;
};

/// A number as a person writes it: "0", "0.5", "1e+06".
std::string numberText(double v);
/// "a", "a or b", "a, b or c".
std::string joinNames(const std::vector<std::string_view>& names);

template <class T>
struct FieldCodec;  // read(const Json&, FieldReader&) -> T; write(const T&, FieldReader*) -> Json

/// Types that hold an object reference: handles constructible from an ObjectRef that give it
/// back (bool converts from an ObjectRef too, but is no handle).
template <class T>
concept ObjectHandle = std::constructible_from<T, ObjectRef> && requires(const T& t) {
  {static_cast<bool>(t)};
  { t.ref() } -> std::same_as<ObjectRef>;
};

namespace detail {
const char* jsonTypeName(const Json& j);
void expectNumber(const Json& j, FieldReader& r);
float readFloat(const Json& j, FieldReader& r);
ObjectRef refOf(const Json& j, FieldReader& r);
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static bool read(const Json& j, FieldReader& r);
  static Json write(bool v, FieldReader*) { return v; }
};
template <>
struct FieldCodec<int> {
  static int read(const Json& j, FieldReader& r);
  static Json write(int v, FieldReader*) { return v; }
};
template <>
struct FieldCodec<float> {
  static float read(const Json& j, FieldReader& r) { return detail::readFloat(j, r); }
  static Json write(float v, FieldReader*) { return v; }
};
template <>
struct FieldCodec<double> {
  static double read(const Json& j, FieldReader& r) { return detail::readFloat(j, r); }
  static Json write(double v, FieldReader*) { return v; }
};
template <>
struct FieldCodec<std::string> {
  static std::string read(const Json& j, FieldReader& r);
  static Json write(const std::string& v, FieldReader*) { return v; }
};
template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
  static E read(const Json& j, FieldReader& r) {
    return static_cast<E>(FieldCodec<int>::read(j, r));
  }
  static Json write(E v, FieldReader*) { return static_cast<int>(v); }
};
template <>
struct FieldCodec<Vec2> {
  static Vec2 read(const Json& j, FieldReader& r);
  static Json write(Vec2 v, FieldReader*) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vec3> {
  static Vec3 read(const Json& j, FieldReader& r);
  static Json write(Vec3 v, FieldReader*) { return Json::array({v.x, v.y, v.z}); }
};
/// Rotations are written as Euler angles in degrees, [x, y, z].
template <>
struct FieldCodec<Quat> {
  static Quat read(const Json& j, FieldReader& r);
  static Json write(Quat v, FieldReader*);
};
template <>
struct FieldCodec<Rgba> {
  static Rgba read(const Json& j, FieldReader& r);
  static Json write(Rgba v, FieldReader*) { return Json::array({v.r, v.g, v.b, v.a}); }
};
template <>
struct FieldCodec<ScreenRect> {
  static ScreenRect read(const Json& j, FieldReader& r);
  static Json write(ScreenRect v, FieldReader*) {
    return Json::array({v.x, v.y, v.width, v.height});
  }
};
/// [[time, value], ...] or [[time, value, inTangent, outTangent], ...]; keys without tangents
/// get the slopes of a smooth curve through their neighbours.
template <>
struct FieldCodec<KeyCurve> {
  static KeyCurve read(const Json& j, FieldReader& r);
  static Json write(const KeyCurve& v, FieldReader*);
};
/// {"extremumSlip", "extremumValue", "asymptoteSlip", "asymptoteValue", "stiffness"}, read
/// through the friction curve table (core/FieldTable.h); members left out keep their value.
template <>
struct FieldCodec<FrictionCurve> {
  static void readInto(const Json& j, FieldReader& r, FrictionCurve& curve);
  static FrictionCurve read(const Json& j, FieldReader& r) {
    FrictionCurve curve;
    readInto(j, r, curve);
    return curve;
  }
  static Json write(const FrictionCurve& v, FieldReader*);
};
template <>
struct FieldCodec<SoundClip> {
  static SoundClip read(const Json& j, FieldReader& r);
  static Json write(const SoundClip& v, FieldReader*) { return v.name; }
};
template <>
struct FieldCodec<Texture> {
  static Texture read(const Json& j, FieldReader& r);
  static Json write(const Texture& v, FieldReader*) { return v.name; }
};
template <>
struct FieldCodec<Font> {
  static Font read(const Json& j, FieldReader& r);
  static Json write(const Font& v, FieldReader*) { return v.name; }
};
template <>
struct FieldCodec<ObjectTemplate> {
  static ObjectTemplate read(const Json& j, FieldReader& r);
  static Json write(const ObjectTemplate& v, FieldReader*);
};
/// A path string, or null for no reference. A handle of a component kind must find that
/// component on the object.
template <ObjectHandle H>
struct FieldCodec<H> {
  static H read(const Json& j, FieldReader& r) {
    if (j.is_null()) return H{};
    const int before = r.failureCount();
    H handle{detail::refOf(j, r)};
    if (!handle && r.failureCount() == before)
      r.expected("an object with the component this field needs", j.dump() + " without it");
    return handle;
  }
  static Json write(const H& h, FieldReader* r) {
    if (!h || !r) return nullptr;
    return r->pathOf(h.ref());
  }
};
template <class T>
struct FieldCodec<std::vector<T>> {
  static std::vector<T> read(const Json& j, FieldReader& r) {
    std::vector<T> out;
    if (!j.is_array()) {
      r.fail(std::string("expected an array, found ") + detail::jsonTypeName(j));
      return out;
    }
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      FieldReader::Key at(r, i);
      out.push_back(FieldCodec<T>::read(j[i], r));
    }
    return out;
  }
  static Json write(const std::vector<T>& v, FieldReader* r) {
    Json out = Json::array();
    for (const auto& item : v) out.push_back(FieldCodec<T>::write(item, r));
    return out;
  }
};
template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
  static std::array<T, N> read(const Json& j, FieldReader& r) {
    std::array<T, N> out{};
    if (!j.is_array() || j.size() != N) {
      r.expected("an array of " + std::to_string(N) + " entries",
                 j.is_array() ? "an array of " + std::to_string(j.size())
                              : std::string(detail::jsonTypeName(j)));
      return out;
    }
    for (size_t i = 0; i < N; ++i) {
      FieldReader::Key at(r, i);
      out[i] = FieldCodec<T>::read(j[i], r);
    }
    return out;
  }
  static Json write(const std::array<T, N>& v, FieldReader* r) {
    Json out = Json::array();
    for (const auto& item : v) out.push_back(FieldCodec<T>::write(item, r));
    return out;
  }
};

/// A pointer to a script, for static singletons (`Instance`): written as the path of the
/// script's object, never read from scene data.
template <class T>
requires std::is_class_v<T>
struct FieldCodec<T*> {
  static T* read(const Json&, FieldReader& r) {
    r.fail("a script pointer cannot be set from scene data");
    return nullptr;
  }
  static Json write(const T* v, FieldReader*) {
    if (!v) return nullptr;
    return v->object().path();
  }
};

}  // namespace jr
