// Reading script fields from scene data and writing them back. Every read checks the JSON
// type first and reports "expected <what>, found <type>" through the reader, then returns a
// default, so one load reports every bad field instead of stopping at the first.
#include "core/FieldCodec.h"

#include "core/FieldTable.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace jr {

void FieldReader::expected(std::string_view allowed, std::string_view found) {
  std::string message = "expected ";
  message.append(allowed).append(", found ").append(found);
  fail(message);
}

FieldReader::Key::Key(FieldReader& r, std::string_view name) : r_(r), size_(r.keyPath_.size()) {
  if (!r.keyPath_.empty()) r.keyPath_ += '.';
  r.keyPath_ += name;
}

FieldReader::Key::Key(FieldReader& r, size_t index) : r_(r), size_(r.keyPath_.size()) {
  r.keyPath_.append("[").append(std::to_string(index)).append("]");
}

std::string joinNames(const std::vector<std::string_view>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += i + 1 == names.size() ? " or " : ", ";
    out += names[i];
  }
  return out;
}

namespace detail {

const char* jsonTypeName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "number";
    case Json::value_t::string:
      return "string";
    case Json::value_t::array:
      return "array";
    case Json::value_t::object:
      return "object";
    default:
      return "binary";
  }
}

void expectNumber(const Json& j, FieldReader& r) {
  if (!j.is_number()) r.fail(std::string("expected a number, found ") + jsonTypeName(j));
}

float readFloat(const Json& j, FieldReader& r) {
  if (!j.is_number()) {
    r.fail(std::string("expected a number, found ") + jsonTypeName(j));
    return 0;
  }
  const float v = j.get<float>();
  if (!std::isfinite(v)) {
    r.expected("a number in the range of float", j.dump());
    return 0;
  }
  return v;
}

ObjectRef refOf(const Json& j, FieldReader& r) {
  if (!j.is_string()) {
    r.fail(std::string("expected an object path string, found ") + jsonTypeName(j));
    return {};
  }
  return r.resolveObject(j.get_ref<const std::string&>());
}

}  // namespace detail

namespace {

using detail::jsonTypeName;

void failExpected(FieldReader& r, std::string_view what, const Json& found) {
  r.fail("expected " + std::string(what) + ", found " + jsonTypeName(found));
}

/// Reads `count` numbers from an array of exactly that many, or from an object with the given
/// member names (the members after `required` may be left out and keep their value in `out`).
bool readComponents(const Json& j, FieldReader& r, std::string_view what,
                    std::initializer_list<const char*> names, size_t required, float* out) {
  const size_t count = names.size();
  if (j.is_array()) {
    if (j.size() < required || j.size() > count) {
      r.fail("expected " + std::string(what) + ", found an array of " + std::to_string(j.size()));
      return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) {
        r.fail("expected " + std::string(what) + ", found " + jsonTypeName(j[i]) + " at index " +
               std::to_string(i));
        return false;
      }
      out[i] = j[i].get<float>();
    }
    return true;
  }
  if (j.is_object()) {
    for (const auto& [key, value] : j.items()) {
      auto it = std::find(names.begin(), names.end(), key);
      if (it == names.end()) {
        r.fail("expected " + std::string(what) + ", found the unknown member \"" + key + "\"");
        return false;
      }
      if (!value.is_number()) {
        r.fail("expected " + std::string(what) + ", found " + jsonTypeName(value) + " in \"" + key +
               "\"");
        return false;
      }
      out[it - names.begin()] = value.get<float>();
    }
    size_t i = 0;
    for (const char* name : names) {
      if (i++ < required && !j.contains(name)) {
        r.fail("expected " + std::string(what) + ", found no \"" + name + "\"");
        return false;
      }
    }
    return true;
  }
  failExpected(r, what, j);
  return false;
}

/// A string name, or null for none.
bool readName(const Json& j, FieldReader& r, std::string_view what, std::string& out) {
  if (j.is_null()) return true;
  if (!j.is_string()) {
    failExpected(r, what, j);
    return false;
  }
  out = j.get<std::string>();
  return true;
}

/// Slope of the straight line through two keys; 0 when they share a time.
float slope(const CurveKey& a, const CurveKey& b) {
  float span = b.time - a.time;
  return span > 0 ? (b.value - a.value) / span : 0.0f;
}

}  // namespace

bool FieldCodec<bool>::read(const Json& j, FieldReader& r) {
  if (!j.is_boolean()) {
    failExpected(r, "true or false", j);
    return false;
  }
  return j.get<bool>();
}

int FieldCodec<int>::read(const Json& j, FieldReader& r) {
  if (j.is_number_integer()) {
    // number_unsigned is an integer too; both are checked against the range of int.
    if (j.is_number_unsigned()
            ? j.get<std::uint64_t>() <= std::uint64_t(INT_MAX)
            : j.get<std::int64_t>() >= INT_MIN && j.get<std::int64_t>() <= INT_MAX)
      return static_cast<int>(j.get<std::int64_t>());
    r.fail("expected an integer in the range of int, found number " + j.dump());
    return 0;
  }
  if (j.is_number_float()) {
    double v = j.get<double>();
    if (std::isfinite(v) && v == std::floor(v) && v >= INT_MIN && v <= INT_MAX)
      return static_cast<int>(v);
    r.fail("expected an integer, found number " + j.dump());
    return 0;
  }
  failExpected(r, "an integer", j);
  return 0;
}

std::string FieldCodec<std::string>::read(const Json& j, FieldReader& r) {
  if (!j.is_string()) {
    failExpected(r, "a string", j);
    return {};
  }
  return j.get<std::string>();
}

Vec2 FieldCodec<Vec2>::read(const Json& j, FieldReader& r) {
  float v[2] = {0, 0};
  if (!readComponents(j, r, "a Vec2 [x, y] or {\"x\", \"y\"}", {"x", "y"}, 2, v)) return {};
  return {v[0], v[1]};
}

Vec3 FieldCodec<Vec3>::read(const Json& j, FieldReader& r) {
  float v[3] = {0, 0, 0};
  if (!readComponents(j, r, "a Vec3 [x, y, z] or {\"x\", \"y\", \"z\"}", {"x", "y", "z"}, 3, v))
    return {};
  return {v[0], v[1], v[2]};
}

Quat FieldCodec<Quat>::read(const Json& j, FieldReader& r) {
  float v[3] = {0, 0, 0};
  if (!readComponents(j, r, "a rotation as Euler degrees [x, y, z]", {"x", "y", "z"}, 3, v))
    return {};
  return Quat::fromEuler(v[0], v[1], v[2]);
}

Json FieldCodec<Quat>::write(Quat v, FieldReader*) {
  Vec3 e = v.euler();
  return Json::array({e.x, e.y, e.z});
}

Rgba FieldCodec<Rgba>::read(const Json& j, FieldReader& r) {
  float v[4] = {0, 0, 0, 1};
  if (!readComponents(j, r, "a colour [r, g, b] or [r, g, b, a] or {\"r\", \"g\", \"b\", \"a\"}",
                      {"r", "g", "b", "a"}, 3, v))
    return {};
  return {v[0], v[1], v[2], v[3]};
}

ScreenRect FieldCodec<ScreenRect>::read(const Json& j, FieldReader& r) {
  float v[4] = {0, 0, 0, 0};
  if (!readComponents(j, r,
                      "a rectangle [x, y, width, height] or {\"x\", \"y\", \"width\", \"height\"}",
                      {"x", "y", "width", "height"}, 4, v))
    return {};
  return {v[0], v[1], v[2], v[3]};
}

KeyCurve FieldCodec<KeyCurve>::read(const Json& j, FieldReader& r) {
  constexpr const char* kWhat =
      "a curve [[time, value], ...] or [[time, value, inTangent, outTangent], ...]";
  if (!j.is_array()) {
    failExpected(r, kWhat, j);
    return {};
  }
  std::vector<CurveKey> keys;
  std::vector<bool> hasTangents;
  keys.reserve(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& k = j[i];
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
      r.fail("expected a key [time, value] or [time, value, inTangent, outTangent] at index " +
             std::to_string(i) + ", found " +
             (k.is_array() ? "an array of " + std::to_string(k.size())
                           : std::string(jsonTypeName(k))));
      return {};
    }
    for (size_t c = 0; c < k.size(); ++c) {
      if (!k[c].is_number()) {
        r.fail("expected numbers in the key at index " + std::to_string(i) + ", found " +
               jsonTypeName(k[c]));
        return {};
      }
    }
    CurveKey key{k[0].get<float>(), k[1].get<float>()};
    if (k.size() == 4) key.inTangent = k[2].get<float>(), key.outTangent = k[3].get<float>();
    keys.push_back(key);
    hasTangents.push_back(k.size() == 4);
  }
  // Tangents need the neighbours in time order, so sort (stably) before filling them in.
  std::vector<size_t> order(keys.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return keys[a].time < keys[b].time; });
  std::vector<CurveKey> sorted;
  sorted.reserve(keys.size());
  for (size_t i : order) sorted.push_back(keys[i]);
  for (size_t i = 0; i < sorted.size(); ++i) {
    if (hasTangents[order[i]]) continue;
    float t = 0;
    if (sorted.size() > 1) {
      size_t before = i == 0 ? 0 : i - 1;
      size_t after = i + 1 == sorted.size() ? i : i + 1;
      t = slope(sorted[before], sorted[after]);
    }
    sorted[i].inTangent = sorted[i].outTangent = t;
  }
  return KeyCurve(std::move(sorted));
}

Json FieldCodec<KeyCurve>::write(const KeyCurve& v, FieldReader*) {
  Json out = Json::array();
  for (const CurveKey& k : v.keys())
    out.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
  return out;
}

void FieldCodec<FrictionCurve>::readInto(const Json& j, FieldReader& r, FrictionCurve& curve) {
  frictionCurveTable().read(curve, j, r);
}

const FieldTable<FrictionCurve>& frictionCurveTable() {
  // Slips in m/s (see FrictionCurve); values are multiples of the suspension load.
  return FieldTable<FrictionCurve>::once("a friction curve", [](auto& t) {
    t.field(JR_MEMBER(extremumSlip), FieldLimits::above(0, "m/s"))
        .field(JR_MEMBER(extremumValue), FieldLimits::atLeast(0))
        .field(JR_MEMBER(asymptoteSlip), FieldLimits::above(0, "m/s"))
        .field(JR_MEMBER(asymptoteValue), FieldLimits::atLeast(0))
        .field(JR_MEMBER(stiffness), FieldLimits::atLeast(0))
        .check([](FrictionCurve& c, const Json&, FieldReader& r) {
          if (c.asymptoteSlip >= c.extremumSlip) return;
          FieldReader::Key at(r, "asymptoteSlip");
          r.expected(
              "an asymptoteSlip of at least extremumSlip (" + numberText(c.extremumSlip) + ")",
              numberText(c.asymptoteSlip));
        });
  });
}

std::string numberText(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

std::string FieldLimits::text() const {
  std::string out = "a number";
  auto number = [](float v) { return numberText(v); };
  const bool hasLow = std::isfinite(low), hasHigh = std::isfinite(high);
  if (hasLow && hasHigh)
    out += " from " + number(low) + " to " + number(high);
  else if (hasLow)
    out += (lowOpen ? " above " : " of at least ") + number(low);
  else if (hasHigh)
    out += " of at most " + number(high);
  if (!unit.empty()) out.append(" (").append(unit).append(")");
  return out;
}

Json FieldCodec<FrictionCurve>::write(const FrictionCurve& v, FieldReader*) {
  return Json{{"extremumSlip", v.extremumSlip},
              {"extremumValue", v.extremumValue},
              {"asymptoteSlip", v.asymptoteSlip},
              {"asymptoteValue", v.asymptoteValue},
              {"stiffness", v.stiffness}};
}

namespace {

const FieldTable<SoundClip>& soundClipTable() {
  return FieldTable<SoundClip>::once("a sound clip", [](auto& t) {
    t.field(JR_MEMBER(name))
        .field("length", &SoundClip::lengthSeconds, FieldLimits::atLeast(0, "s"))
        .check([](SoundClip&, const Json& data, FieldReader& r) {
          if (data.contains("name")) return;
          FieldReader::Key at(r, "name");
          r.expected("a sound clip name", "none");
        });
  });
}

}  // namespace

SoundClip FieldCodec<SoundClip>::read(const Json& j, FieldReader& r) {
  SoundClip clip;
  if (j.is_object())
    soundClipTable().read(clip, j, r);
  else
    readName(j, r, "a sound clip name or {\"name\", \"length\"}", clip.name);
  if (!clip.name.empty()) r.namedAsset(FieldReader::AssetKind::SoundClip, clip.name);
  return clip;
}

Texture FieldCodec<Texture>::read(const Json& j, FieldReader& r) {
  Texture texture;
  readName(j, r, "a texture name", texture.name);
  if (!texture.name.empty()) r.namedAsset(FieldReader::AssetKind::Texture, texture.name);
  return texture;
}

Font FieldCodec<Font>::read(const Json& j, FieldReader& r) {
  Font font;
  readName(j, r, "a font name", font.name);
  return font;
}

ObjectTemplate FieldCodec<ObjectTemplate>::read(const Json& j, FieldReader& r) {
  if (j.is_null()) return {};
  if (!j.is_string()) {
    failExpected(r, "a template name", j);
    return {};
  }
  return r.resolveTemplate(j.get_ref<const std::string&>());
}

Json FieldCodec<ObjectTemplate>::write(const ObjectTemplate& v, FieldReader*) {
  if (!v) return nullptr;
  return v.name();
}

}  // namespace jr
