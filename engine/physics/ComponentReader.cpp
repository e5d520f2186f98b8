// Scene data of bodies, colliders and wheels, with an error for every wrong key or value.
#include "engine/physics/ComponentReader.h"

#include <cmath>
#include <initializer_list>

namespace jr {

using Json = nlohmann::json;

namespace {

// Supplies the "got ..." part of an error. The library has separate types for signed, unsigned and
// floating numbers, so they share the default case.
const char* typeName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a bool";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    default:
      return "a number";
  }
}

bool isOneOf(std::string_view key, std::initializer_list<std::string_view> keys) {
  for (std::string_view k : keys)
    if (k == key) return true;
  return false;
}

}  // namespace

// Records the problem and returns, so the caller decides whether to skip the key, keep a fallback
// or give up the component. Callers that need to know whether a nested read failed compare
// errors_.size() before and after it.
void ComponentReader::fail(const std::string& where, std::string_view message) {
  errors_.push_back(where + ": " + std::string(message));
}

bool ComponentReader::expectObject(const Json& data, const std::string& where) {
  if (data.is_object()) return true;
  fail(where, std::string("expected an object, got ") + typeName(data));
  return false;
}

// Any error yields the fallback. Most callers pass the field's present value, so a bad entry
// leaves the field as it was.
float ComponentReader::number(const Json& data, const std::string& where, float fallback) {
  if (!data.is_number()) {
    fail(where, std::string("expected a number, got ") + typeName(data));
    return fallback;
  }
  float value = data.get<float>();
  // A number beyond the range of float, such as 1e39, becomes infinite in the conversion and is
  // stopped here.
  if (!std::isfinite(value)) {
    fail(where, "must be a finite number");
    return fallback;
  }
  return value;
}

float ComponentReader::positive(const Json& data, const std::string& where, float fallback) {
  size_t before = errors_.size();
  float value = number(data, where, fallback);
  // The range is tested only if number() reported nothing; otherwise a fallback of 0 would bring a
  // second error for the same field.
  if (errors_.size() == before && value <= 0) {
    fail(where, "must be greater than 0");
    return fallback;
  }
  return value;
}

// Like positive(), except that 0 passes: a drag of 0 is stored, while -0.5 is reported and gives
// the fallback.
float ComponentReader::nonNegative(const Json& data, const std::string& where, float fallback) {
  size_t before = errors_.size();
  float value = number(data, where, fallback);
  if (errors_.size() == before && value < 0) {
    fail(where, "must not be negative");
    return fallback;
  }
  return value;
}

bool ComponentReader::boolean(const Json& data, const std::string& where, bool fallback) {
  // Nothing is converted: 1 and "true" are errors as well.
  if (!data.is_boolean()) {
    fail(where, std::string("expected a bool, got ") + typeName(data));
    return fallback;
  }
  return data.get<bool>();
}

Vec3 ComponentReader::vector(const Json& data, const std::string& where, Vec3 fallback) {
  if (!data.is_array() || data.size() != 3) {
    fail(where, "expected [x, y, z]");
    return fallback;
  }
  size_t before = errors_.size();
  // All three elements are read even if the first fails, so ["a", 1, null] gives two errors, for
  // [0] and [2]. The result is still all or nothing: one bad element returns the whole fallback,
  // not a mix.
  Vec3 v{number(data[0], where + "[0]", 0), number(data[1], where + "[1]", 0),
         number(data[2], where + "[2]", 0)};
  return errors_.size() == before ? v : fallback;
}

// Writes only the fields whose keys are present, so the body must arrive with its defaults in
// place. A wrong key or value is reported and the loop goes on with the next key.
void ComponentReader::readBody(const Json& data, BodyComponent& body) {
  const std::string where = "body";
  if (!expectObject(data, where)) return;
  for (auto& [key, value] : data.items()) {
    std::string field = where + "." + key;
    if (key == "mass") {
      body.mass = positive(value, field, body.mass);
    } else if (key == "drag") {
      body.drag = nonNegative(value, field, body.drag);
    } else if (key == "angularDrag") {
      body.angularDrag = nonNegative(value, field, body.angularDrag);
    } else if (key == "useGravity") {
      body.useGravity = boolean(value, field, body.useGravity);
    } else if (key == "isKinematic") {
      body.isKinematic = boolean(value, field, body.isKinematic);
    } else if (key == "interpolate") {
      body.interpolate = boolean(value, field, body.interpolate);
    } else if (key == "centerOfMass") {
      size_t before = errors_.size();
      body.centerOfMass = vector(value, field, body.centerOfMass);
      // Tells a centre given in the data from the default one. The error count decides, because a
      // returned fallback looks the same as a valid vector.
      body.centerOfMassSet = errors_.size() == before;
    } else if (key == "freezeRotation") {
      // The length is checked before elements are taken by index. Further down, a wrong element
      // sets its own axis to false and the other axes are still read.
      if (!value.is_array() || value.size() != 3) {
        fail(field, "expected [x, y, z] bools");
        continue;
      }
      body.freezeRotation.x = boolean(value[0], field + "[0]", false);
      body.freezeRotation.y = boolean(value[1], field + "[1]", false);
      body.freezeRotation.z = boolean(value[2], field + "[2]", false);
    } else if (key == "maxAngularVelocity") {
      body.maxAngularVelocity = nonNegative(value, field, body.maxAngularVelocity);
    } else {
      fail(field, "unknown key");
    }
  }
}

void ComponentReader::readCollider(const Json& data, const std::string& where,
                                   ColliderComponent& c) {
  using Shape = ColliderComponent::Shape;
  // The shape is settled before the other keys because it decides which of them are allowed.
  // Without a valid shape the function returns with the collider unchanged.
  if (!expectObject(data, where)) return;
  auto shapeIt = data.find("shape");
  if (shapeIt == data.end()) {
    fail(where + ".shape", "missing; one of box, sphere, capsule, mesh, plane, heightfield");
    return;
  }
  // A shape that is not a string ends in the same error as an unknown name.
  std::string shape = shapeIt->is_string() ? shapeIt->get<std::string>() : "";
  if (shape == "box")
    c.shape = Shape::Box;
  else if (shape == "sphere")
    c.shape = Shape::Sphere;
  else if (shape == "capsule")
    c.shape = Shape::Capsule;
  else if (shape == "mesh")
    c.shape = Shape::Mesh;
  else if (shape == "plane")
    c.shape = Shape::Plane;
  else if (shape == "heightfield")
    c.shape = Shape::HeightField;
  else {
    fail(where + ".shape", "expected one of box, sphere, capsule, mesh, plane, heightfield");
    return;
  }

  for (auto& [key, value] : data.items()) {
    std::string field = where + "." + key;
    if (key == "shape") continue;
    // Every shape may be a trigger, so this key is handled before the check by shape.
    if (key == "isTrigger") {
      c.isTrigger = boolean(value, field, false);
      continue;
    }
    bool belongs = false;
    switch (c.shape) {
      case Shape::Box:
        belongs = isOneOf(key, {"size", "center"});
        break;
      case Shape::Sphere:
        belongs = isOneOf(key, {"radius", "center"});
        break;
      case Shape::Capsule:
        belongs = isOneOf(key, {"radius", "height", "direction", "center"});
        break;
      case Shape::Mesh:
        belongs = isOneOf(key, {"vertices", "triangles", "center"});
        break;
      case Shape::Plane:
        belongs = isOneOf(key, {"center"});
        break;
      case Shape::HeightField:
        belongs = isOneOf(key, {"heights", "size", "center"});
        break;
    }
    if (!belongs) {
      bool known = isOneOf(key, {"size", "center", "radius", "height", "direction", "vertices",
                                 "triangles", "heights"});
      // Separates a misplaced key from a misspelt one: "radius" on a box is "not a key of a box
      // collider", while "radus" is "unknown key".
      fail(field, known ? "not a key of a " + shape + " collider" : "unknown key");
      continue;
    }
    if (key == "center") {
      c.center = vector(value, field, c.center);
    } else if (key == "size") {
      // Zero extents pass. One negative component rejects the whole vector, so [1, -1, 1] leaves
      // the size as it was.
      Vec3 size = vector(value, field, c.size);
      if (size.x < 0 || size.y < 0 || size.z < 0)
        fail(field, "must not be negative");
      else
        c.size = size;
    } else if (key == "radius") {
      c.radius = positive(value, field, c.radius);
    } else if (key == "height") {
      c.height = nonNegative(value, field, c.height);
    } else if (key == "direction") {
      // The type test has to come first: get<int>() would cut 1.5 to 1 and throw on a string. It
      // also refuses 1.0, which is parsed as a floating number.
      if (!value.is_number_integer() || value.get<int>() < 0 || value.get<int>() > 2)
        fail(field, "expected 0 (x), 1 (y) or 2 (z)");
      else
        c.direction = value.get<int>();
    }
  }
  // Arrays are read after the loop, so that a missing one is reported too and the vertices are
  // known before the triangles, whatever the order of the keys.
  if (c.shape == Shape::Mesh) readMesh(data, where, c);
  if (c.shape == Shape::HeightField) readHeights(data, where, c);
}

void ComponentReader::readMesh(const Json& data, const std::string& where, ColliderComponent& c) {
  auto vertices = data.find("vertices");
  auto triangles = data.find("triangles");
  // Both arrays pass a check of their outer form before the collider changes, so a missing or
  // empty one, or seven triangle indexes, leaves the earlier geometry in place.
  if (vertices == data.end() || !vertices->is_array() || vertices->empty()) {
    fail(where + ".vertices", "expected an array of [x, y, z]");
    return;
  }
  if (triangles == data.end() || !triangles->is_array() || triangles->empty() ||
      triangles->size() % 3 != 0) {
    fail(where + ".triangles", "expected vertex indexes, three per triangle");
    return;
  }
  c.vertices.clear();
  // A bad vertex is stored as a default vector, not dropped, so the vertices after it keep the
  // indexes that the triangles use.
  for (size_t i = 0; i < vertices->size(); ++i)
    c.vertices.push_back(
        vector((*vertices)[i], where + ".vertices[" + std::to_string(i) + "]", Vec3{}));
  c.triangles.clear();
  for (size_t i = 0; i < triangles->size(); ++i) {
    const Json& index = (*triangles)[i];
    // The comparison uses long long so that an index such as 4294967296 is not cut to 0 in 32 bits
    // and accepted. With 4 vertices, 0 to 3 pass, while -1 and 4 are reported.
    if (!index.is_number_integer() || index.get<long long>() < 0 ||
        index.get<long long>() >= static_cast<long long>(c.vertices.size())) {
      fail(where + ".triangles[" + std::to_string(i) + "]",
           "expected a vertex index below " + std::to_string(c.vertices.size()));
      // Index 0 fills the slot so that later indexes stay in their own triangles. It exists, since
      // an empty vertex array was refused above.
      c.triangles.push_back(0);
      continue;
    }
    c.triangles.push_back(index.get<std::uint32_t>());
  }
}

void ComponentReader::readHeights(const Json& data, const std::string& where,
                                  ColliderComponent& c) {
  auto heights = data.find("heights");
  const std::string field = where + ".heights";
  // Two rows of two heights are the least that enclose one cell of ground.
  if (heights == data.end() || !heights->is_array() || heights->size() < 2) {
    fail(field, "expected at least two rows of heights");
    return;
  }
  c.heights.clear();
  c.heightRows = static_cast<int>(heights->size());
  c.heightColumns = 0;
  for (size_t row = 0; row < heights->size(); ++row) {
    const Json& samples = (*heights)[row];
    std::string rowField = field + "[" + std::to_string(row) + "]";
    if (!samples.is_array() || samples.size() < 2) {
      fail(rowField, "expected a row of at least two heights");
      return;
    }
    // Row 0 sets the width for all rows. The heights are stored flat, so a row of another length
    // would shift those after it.
    if (row == 0) c.heightColumns = static_cast<int>(samples.size());
    if (static_cast<int>(samples.size()) != c.heightColumns) {
      fail(rowField, "expected " + std::to_string(c.heightColumns) + " heights like row 0");
      return;
    }
    // The sample at (row, col) lands at row * heightColumns + col: with rows [0, 1, 2] and [3, 4,
    // 5], row 1, col 0 is element 3. A sample that is no number becomes 0 and keeps its place.
    for (size_t col = 0; col < samples.size(); ++col)
      c.heights.push_back(number(samples[col], rowField + "[" + std::to_string(col) + "]", 0));
  }
}

void ComponentReader::readFrictionCurve(const Json& data, const std::string& where,
                                        FrictionCurve& curve) {
  if (!expectObject(data, where)) return;
  for (auto& [key, value] : data.items()) {
    std::string field = where + "." + key;
    if (key == "extremumSlip")
      curve.extremumSlip = positive(value, field, curve.extremumSlip);
    else if (key == "extremumValue")
      curve.extremumValue = nonNegative(value, field, curve.extremumValue);
    else if (key == "asymptoteSlip")
      curve.asymptoteSlip = positive(value, field, curve.asymptoteSlip);
    else if (key == "asymptoteValue")
      curve.asymptoteValue = nonNegative(value, field, curve.asymptoteValue);
    else if (key == "stiffness")
      curve.stiffness = nonNegative(value, field, curve.stiffness);
    else
      fail(field, "unknown key");
  }
  // Checked after the loop because keys come in any order and either slip may be the one the curve
  // already had. Setting extremumSlip to 0.4 over a kept asymptoteSlip of 0.2 is therefore
  // reported under asymptoteSlip, though the data never named it. Equal slips pass.
  if (curve.asymptoteSlip < curve.extremumSlip)
    fail(where + ".asymptoteSlip", "must not be below extremumSlip");
}

// The spring's values are plain keys of the wheel here, while each friction curve is a nested
// object with errors such as "wheel.forwardFriction.stiffness: must not be negative".
void ComponentReader::readWheel(const Json& data, WheelComponent& wheel) {
  const std::string where = "wheel";
  if (!expectObject(data, where)) return;
  for (auto& [key, value] : data.items()) {
    std::string field = where + "." + key;
    if (key == "radius")
      wheel.radius = positive(value, field, wheel.radius);
    else if (key == "mass")
      wheel.mass = positive(value, field, wheel.mass);
    else if (key == "suspensionDistance")
      wheel.suspensionDistance = nonNegative(value, field, wheel.suspensionDistance);
    else if (key == "spring")
      wheel.spring.spring = nonNegative(value, field, wheel.spring.spring);
    else if (key == "damper")
      wheel.spring.damper = nonNegative(value, field, wheel.spring.damper);
    else if (key == "targetPosition") {
      float t = number(value, field, wheel.spring.targetPosition);
      // Both ends are allowed. A value outside is not clamped: 1.2 is reported and the earlier
      // target stays.
      if (t < 0 || t > 1)
        fail(field, "must lie in [0, 1]");
      else
        wheel.spring.targetPosition = t;
    } else if (key == "center")
      wheel.center = vector(value, field, wheel.center);
    else if (key == "forwardFriction")
      readFrictionCurve(value, field, wheel.forwardFriction);
    else if (key == "sidewaysFriction")
      readFrictionCurve(value, field, wheel.sidewaysFriction);
    else if (key == "tyreForceHeight") {
      wheel.tyreForceHeight = number(value, field, wheel.tyreForceHeight);
      wheel.tyreForceHeightSet = true;
    } else
      fail(field, "unknown key");
  }
}

}  // namespace jr
