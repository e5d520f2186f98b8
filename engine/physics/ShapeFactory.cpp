// Collider shapes: box, sphere, capsule, triangle mesh, ground plane and height field.
#include "engine/physics/ShapeFactory.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "core/MathHelpers.h"
#include "engine/physics/PhysicsRuntime.h"

namespace jr {

namespace {

btVector3 absolute(const btVector3& v) {
  return {std::fabs(v.x()), std::fabs(v.y()), std::fabs(v.z())};
}

}  // namespace

// The answer comes from the component and not from the built shape, so it can be asked before
// build has run.
bool ShapeFactory::isStaticOnly(const ColliderRuntime& runtime) {
  using Shape = ColliderComponent::Shape;
  Shape shape = runtime.component->shape;
  return shape == Shape::Mesh || shape == Shape::Plane || shape == Shape::HeightField;
}

// Uses the bakedScale that build stored, so build comes first. The scale keeps its sign here: a
// mirrored object has its centre on the mirrored side.
btTransform ShapeFactory::placementInObject(const ColliderRuntime& runtime) {
  const ColliderComponent& c = *runtime.component;
  btVector3 center = btVector3(c.center.x, c.center.y, c.center.z) * runtime.bakedScale;
  // build leaves the shape null when it refuses a field, and then the heights are not looked at.
  if (c.shape == ColliderComponent::Shape::HeightField && runtime.shape) {
    // Bullet centres a height field on the middle of its height range.
    auto minmax = std::minmax_element(c.heights.begin(), c.heights.end());
    // Heights from 2 to 6 have their middle at 4; with size.y 10 and a scale of 0.5 the shape is
    // raised by 20.
    float middle = (*minmax.first + *minmax.second) * 0.5f;
    center += btVector3(0, middle * c.size.y * runtime.bakedScale.y(), 0);
  }
  return btTransform(btQuaternion::getIdentity(), center);
}

bool ShapeFactory::build(ColliderRuntime& runtime, const btVector3& scale, std::string& error) {
  using Shape = ColliderComponent::Shape;
  const ColliderComponent& c = *runtime.component;
  // Sizes and radii need positive factors, while bakedScale and the mesh vertices keep the signed
  // scale.
  btVector3 s = absolute(scale);
  runtime.bakedScale = scale;
  // The shape goes before the mesh data because a mesh shape points into it. A build that fails
  // after this leaves no shape and a volume of 0.
  runtime.shape.reset();
  runtime.meshData.reset();
  // Only box, sphere and capsule set a volume; the static-only shapes keep 0.
  runtime.volume = 0;

  switch (c.shape) {
    case Shape::Box: {
      // Bullet takes half extents: a size of 2 at scale 3 gives 3. The volume below multiplies by
      // 8 to get back to full edges.
      btVector3 half = btVector3(c.size.x, c.size.y, c.size.z) * s * 0.5f;
      runtime.shape = std::make_unique<btBoxShape>(half);
      runtime.volume = 8 * half.x() * half.y() * half.z();
      break;
    }
    case Shape::Sphere: {
      // A sphere cannot become an ellipsoid, so the largest axis decides: radius 0.5 at scale (1,
      // 2, 3) becomes 1.5.
      float radius = c.radius * std::max({s.x(), s.y(), s.z()});
      runtime.shape = std::make_unique<btSphereShape>(radius);
      runtime.volume = 4.0f / 3.0f * kPi * radius * radius * radius;
      break;
    }
    case Shape::Capsule: {
      int axis = c.direction;
      // The radius follows the larger of the two scales across the capsule's axis, and the length
      // follows the scale along it.
      float across = 0;
      for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, s[i]);
      float radius = c.radius * across;
      // Bullet's capsule height leaves out the two round caps: height 2 with radius 0.5 gives a
      // cylinder of 1. A height below two radii gives 0, which is a sphere.
      float cylinder = std::max(c.height * s[axis] - 2 * radius, 0.0f);
      if (axis == 0)
        runtime.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
      else if (axis == 2)
        runtime.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      else
        runtime.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
      runtime.volume =
          kPi * radius * radius * cylinder + 4.0f / 3.0f * kPi * radius * radius * radius;
      break;
    }
    case Shape::Mesh: {
      if (c.triangles.empty()) {
        error = "a mesh collider needs triangles";
        return false;
      }
      // The scale is baked into the vertices with its sign, so a negative factor mirrors the mesh.
      runtime.meshVertices.clear();
      for (const Vec3& v : c.vertices) {
        runtime.meshVertices.push_back(v.x * scale.x());
        runtime.meshVertices.push_back(v.y * scale.y());
        runtime.meshVertices.push_back(v.z * scale.z());
      }
      runtime.meshIndices.assign(c.triangles.begin(), c.triangles.end());
      // The array keeps pointers to the indices and vertices and copies neither, so both buffers
      // must stay unchanged in place for as long as the shape lives. The strides are three ints
      // per triangle and three scalars per vertex.
      runtime.meshData = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(runtime.meshIndices.size() / 3), runtime.meshIndices.data(),
          3 * static_cast<int>(sizeof(int)), static_cast<int>(c.vertices.size()),
          runtime.meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
      runtime.shape = std::make_unique<btBvhTriangleMeshShape>(runtime.meshData.get(), true);
      break;
    }
    case Shape::Plane:
      // An endless plane through the shape's origin, facing up its Y axis; size and scale play no
      // part in it.
      runtime.shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
      break;
    case Shape::HeightField: {
      if (c.heightColumns < 2 || c.heightRows < 2) {
        error = "a height field needs at least 2 × 2 heights";
        return false;
      }
      // The shape reads the samples in place: keep a copy that lives with the runtime.
      runtime.meshVertices.assign(c.heights.begin(), c.heights.end());
      auto minmax = std::minmax_element(c.heights.begin(), c.heights.end());
      // Up axis 1 is Y. The minimum and maximum are the raw sample heights, because the local
      // scaling set next stretches them together with the samples.
      auto field = std::make_unique<btHeightfieldTerrainShape>(
          c.heightColumns, c.heightRows, runtime.meshVertices.data(), *minmax.first, *minmax.second,
          1, false);
      // Bullet places samples one unit apart, and n columns have n - 1 gaps: 5 columns over a size
      // of 20 at scale 1 are 5 apart. The check for at least 2 × 2 keeps these divisors above
      // zero.
      field->setLocalScaling(btVector3(c.size.x * s.x() / (c.heightColumns - 1), c.size.y * s.y(),
                                       c.size.z * s.z() / (c.heightRows - 1)));
      runtime.shape = std::move(field);
      break;
    }
  }
  return true;
}

}  // namespace jr
