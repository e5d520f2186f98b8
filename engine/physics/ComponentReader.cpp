// Body, collider and wheel tables: keys, what each value may be, units (metres, kilograms,
// seconds, degrees), and the checks of keys that go together.
#include "engine/physics/ComponentReader.h"

#include <string>

namespace jr {
namespace {

using Shape = ColliderComponent::Shape;

constexpr NamedValue<Shape> kShapes[] = {
    {"box", Shape::Box},   {"sphere", Shape::Sphere}, {"capsule", Shape::Capsule},
    {"mesh", Shape::Mesh}, {"plane", Shape::Plane},   {"heightfield", Shape::HeightField}};

// A capsule's direction is written as a letter and kept as an axis index.
constexpr NamedValue<int> kAxes[] = {{"x", 0}, {"y", 1}, {"z", 2}};

void readShape(ColliderComponent& c, const Json& j, FieldReader& r) {
  readNamed<Shape>(j, r, c.shape, kShapes, false);
}

// Fills c.triangles with a flat list, three indexes per triangle. A list of 7 is refused as a
// whole and leaves the old triangles in place. Only the lower bound is checked here; checkMesh()
// compares the indexes with the vertex count once both lists are known.
void readVertexIndexes(ColliderComponent& c, const Json& j, FieldReader& r) {
  if (!j.is_array() || j.empty() || j.size() % 3 != 0) {
    r.expected("vertex indexes, three per triangle",
               j.is_array() ? std::to_string(j.size()) + " indexes" : detail::jsonTypeName(j));
    return;
  }
  c.triangles.clear();
  for (size_t i = 0; i < j.size(); ++i) {
    int index = 0;
    FieldReader::Key at(r, i);
    readValue(j[i], r, index, FieldLimits::atLeast(0));
    // One entry is pushed for each element, so position i here is position i in the JSON.
    // checkMesh() relies on that when it names a bad index.
    c.triangles.push_back(static_cast<std::uint32_t>(index));
  }
}

void readHeights(ColliderComponent& c, const Json& j, FieldReader& r) {
  readHeightGrid(j, r, c.heights, c.heightRows, c.heightColumns);
}

/// Every key any shape has; each shape's table takes its own from it.
FieldTable<ColliderComponent> allColliderKeys() {
  // A key for a new shape has to be added here first, and then to the list of that shape in
  // colliderTable().
  FieldTable<ColliderComponent> t("a collider");
  t.custom("shape", readShape)
      .field(JR_MEMBER(isTrigger))
      .field(JR_MEMBER(center), FieldLimits::any("m, in the object's space"))
      .field(JR_MEMBER(size), FieldLimits::atLeast(0, "m"))
      .field(JR_MEMBER(radius), FieldLimits::above(0, "m"))
      .field(JR_MEMBER(height), FieldLimits::atLeast(0, "m, end to end"))
      .named(JR_MEMBER(direction), kAxes)
      .field(JR_MEMBER(vertices), FieldLimits::any("m"))
      .custom("triangles", readVertexIndexes)
      .custom("heights", readHeights);
  return t;
}

// Runs for mesh colliders only. Missing vertices or triangles end the check at once, since
// comparing indexes would then only add follow-on messages.
void checkMesh(ColliderComponent& c, const Json& data, FieldReader& r) {
  if (c.vertices.empty()) {
    FieldReader::Key at(r, "vertices");
    r.expected("a list of [x, y, z]", data.contains("vertices") ? "an empty list" : "none");
    return;
  }
  if (c.triangles.empty()) {
    FieldReader::Key at(r, "triangles");
    r.expected("vertex indexes, three per triangle", "none");
    return;
  }
  for (size_t i = 0; i < c.triangles.size(); ++i) {
    // With 4 vertices the indexes 0 to 3 pass and 4 is reported. The loop goes on after a bad one,
    // so every wrong index gets its own message.
    if (c.triangles[i] < c.vertices.size()) continue;
    FieldReader::Key at(r, "triangles");
    FieldReader::Key index(r, i);
    r.expected("a vertex index below " + std::to_string(c.vertices.size()),
               std::to_string(c.triangles[i]));
  }
}

// An empty list is all that is left to catch, mainly a missing key: readHeightGrid() has already
// judged the row count and row lengths of a grid that was given.
void checkHeightField(ColliderComponent& c, const Json&, FieldReader& r) {
  if (!c.heights.empty()) return;
  FieldReader::Key at(r, "heights");
  r.expected("at least two rows of heights", "none");
}

}  // namespace

// Flattens the rows one after another, so the sample at (row, column) is heights[row * columns +
// column]; in a grid of 3 rows by 4 columns, row 2 column 1 is at index 9. On a false return the
// outputs may be half filled: `rows` already has the full count while `heights` holds only the
// rows before the bad one.
bool readHeightGrid(const Json& j, FieldReader& r, std::vector<float>& heights, int& rows,
                    int& columns) {
  if (!j.is_array() || j.size() < 2) {
    r.expected("at least two rows of heights",
               j.is_array() ? std::to_string(j.size()) + " rows" : detail::jsonTypeName(j));
    return false;
  }
  // Cleared only after the outer check, so a value that is no list of rows leaves the caller's old
  // grid untouched.
  heights.clear();
  rows = static_cast<int>(j.size());
  columns = 0;
  for (size_t row = 0; row < j.size(); ++row) {
    FieldReader::Key at(r, row);
    std::vector<float> samples;
    readValue(j[row], r, samples, FieldLimits::any("height scale"));
    // Row 0 sets the width for the rest. It can only fail the test below by having fewer than two
    // samples; later rows must also match its length.
    if (row == 0) columns = static_cast<int>(samples.size());
    if (samples.size() < 2 || static_cast<int>(samples.size()) != columns) {
      r.expected(row == 0 ? "a row of at least two heights"
                          : std::to_string(columns) + " heights like row 0",
                 std::to_string(samples.size()) + " heights");
      return false;
    }
    heights.insert(heights.end(), samples.begin(), samples.end());
  }
  return true;
}

// Gives each shape a table with only the keys that apply to it, so a radius on a box is not among
// the known keys. The tables are built on the first call and kept, which makes the returned
// reference valid from then on.
const FieldTable<ColliderComponent>& colliderTable(Shape shape) {
  static const FieldTable<ColliderComponent> all = allColliderKeys();
  static const FieldTable<ColliderComponent> tables[] = {
      all.only("a box collider", {"shape", "isTrigger", "center", "size"}),
      all.only("a sphere collider", {"shape", "isTrigger", "center", "radius"}),
      all.only("a capsule collider",
               {"shape", "isTrigger", "center", "radius", "height", "direction"}),
      all.only("a mesh collider", {"shape", "isTrigger", "center", "vertices", "triangles"})
          .check(checkMesh),
      all.only("a plane collider", {"shape", "isTrigger", "center"}),
      all.only("a heightfield collider", {"shape", "isTrigger", "center", "heights", "size"})
          .check(checkHeightField)};
  // The shape's numeric value is the index, so the entries above must stand in the order of the
  // Shape enumerators. A new shape needs its entry at the matching place.
  return tables[static_cast<int>(shape)];
}

// Reads the shape before anything else, because it decides which table judges the other keys. Data
// that is not an object has no shape to find and goes straight to the table of the shape `c` came
// with.
void readCollider(const Json& data, ColliderComponent& c, FieldReader& r) {
  auto shape = data.is_object() ? data.find("shape") : data.end();
  if (data.is_object() && shape == data.end()) {
    FieldReader::Key at(r, "shape");
    r.expected("one of box, sphere, capsule, mesh, plane or heightfield", "none");
    return;
  }
  if (shape != data.end()) {
    // The failure count is compared before and after, because readShape() returns nothing. After
    // an unknown shape the reading stops, so the remaining keys are not measured against the wrong
    // table.
    const int before = r.failureCount();
    FieldReader::Key at(r, "shape");
    readShape(c, *shape, r);
    if (r.failureCount() != before) return;
  }
  // The table knows "shape" too and reads it a second time, so the key is not taken for an unknown
  // one. The Key above has ended with its block, so messages from here are not placed under
  // "shape".
  colliderTable(c.shape).read(c, data, r);
}

const FieldTable<BodyComponent>& bodyTable() {
  return FieldTable<BodyComponent>::once("a body", [](auto& t) {
    t.field(JR_MEMBER(mass), FieldLimits::above(0, "kg"))
        .field(JR_MEMBER(drag), FieldLimits::atLeast(0, "1/s"))
        .field(JR_MEMBER(angularDrag), FieldLimits::atLeast(0, "1/s"))
        .field(JR_MEMBER(useGravity))
        .field(JR_MEMBER(isKinematic))
        .field(JR_MEMBER(interpolate))
        .custom("centerOfMass",
                [](BodyComponent& b, const Json& j, FieldReader& r) {
                  // centerOfMassSet becomes true only if this read added no failure. It separates
                  // a centre given in the data, even [0, 0, 0], from one that was never given.
                  const int before = r.failureCount();
                  readValue(j, r, b.centerOfMass, FieldLimits::any("m, in the body's space"));
                  b.centerOfMassSet = r.failureCount() == before;
                })
        .custom(
            "freezeRotation",
            [](BodyComponent& b, const Json& j, FieldReader& r) {
              // The three flags are copied to an array so they can be read as one [x, y, z] list,
              // starting from the present values, and are then put back by name.
              std::array<bool, 3> axes{b.freezeRotation.x, b.freezeRotation.y, b.freezeRotation.z};
              readValue(j, r, axes);
              b.freezeRotation = {axes[0], axes[1], axes[2]};
            })
        .field(JR_MEMBER(maxAngularVelocity), FieldLimits::atLeast(0, "rad/s"));
  });
}

// The keys spring, damper and targetPosition stand flat beside the others in the data but are
// stored together in w.spring, hence the custom readers.
const FieldTable<WheelComponent>& wheelTable() {
  return FieldTable<WheelComponent>::once("a wheel", [](auto& t) {
    t.field(JR_MEMBER(radius), FieldLimits::above(0, "m"))
        .field(JR_MEMBER(mass), FieldLimits::above(0, "kg"))
        .field(JR_MEMBER(suspensionDistance), FieldLimits::atLeast(0, "m"))
        .custom("spring",
                [](WheelComponent& w, const Json& j, FieldReader& r) {
                  readValue(j, r, w.spring.spring, FieldLimits::atLeast(0, "N/m"));
                })
        .custom("damper",
                [](WheelComponent& w, const Json& j, FieldReader& r) {
                  readValue(j, r, w.spring.damper, FieldLimits::atLeast(0, "N·s/m"));
                })
        .custom("targetPosition",
                [](WheelComponent& w, const Json& j, FieldReader& r) {
                  // A fraction from 0 to 1, not metres, unlike suspensionDistance.
                  readValue(j, r, w.spring.targetPosition,
                            FieldLimits::between(0, 1, "fraction of the travel"));
                })
        .field(JR_MEMBER(center), FieldLimits::any("m"))
        .field(JR_MEMBER(forwardFriction))
        .field(JR_MEMBER(sidewaysFriction))
        .custom("tyreForceHeight", [](WheelComponent& w, const Json& j, FieldReader& r) {
          // As with centerOfMass, the flag records that a height was given and read without
          // failure, so that 0 can be a real value.
          const int before = r.failureCount();
          readValue(j, r, w.tyreForceHeight, FieldLimits::any("m along the suspension, up"));
          w.tyreForceHeightSet = r.failureCount() == before;
        });
  });
}

}  // namespace jr
