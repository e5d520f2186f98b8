// Collider shapes: where bodies of each shape come to rest, and where rays meet the static
// ground shapes (plane, box, triangle mesh, height field), scale included.
#include "tests/engine/physics/PhysicsFixture.h"

namespace jr::test {
namespace {

using Json = nlohmann::json;

class ColliderShapeTest : public PhysicsFixture {};

TEST_F(ColliderShapeTest, BodiesOfEachShapeRestAtTheirHalfHeightOnTheGround) {
  struct Case {
    const char* what;
    Json collider;
    Vec3 scale;
    float restHeight;  // of the object's origin
  };
  const Case cases[] = {
      {"sphere", sphere(0.5f), Vec3::one(), 0.5f},
      {"box", box({1, 2, 1}), Vec3::one(), 1.0f},
      {"scaled box", box({1, 1, 1}), {3, 2, 3}, 1.0f},
      {"capsule lying along x",
       {{"shape", "capsule"}, {"radius", 0.3f}, {"height", 2}, {"direction", 0}},
       Vec3::one(),
       0.3f},
      {"capsule lying along z",
       {{"shape", "capsule"}, {"radius", 0.25f}, {"height", 3}, {"direction", 2}},
       Vec3::one(),
       0.25f},
      {"box above its centre",
       {{"shape", "box"}, {"size", {1, 1, 1}}, {"center", {0, 1.5f, 0}}},
       Vec3::one(),
       -1.0f},
  };
  ground();
  float x = 0;
  std::vector<ObjectRecord*> bodies;
  for (const Case& c : cases) {
    ObjectRecord& r =
        add(c.what, {{"body", {{"mass", 5}}}, {"colliders", {c.collider}}}, {x += 6, 4, 0});
    r.localScale = c.scale;
    bodies.push_back(&r);
  }
  runSeconds(4);
  for (size_t i = 0; i < bodies.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_NEAR(bodies[i]->localPosition.y, cases[i].restHeight, 0.02f);
  }
}

TEST_F(ColliderShapeTest, RaysMeetStaticGroundShapesWhereTheirSurfaceIs) {
  // A mesh quad 2 m up, tilted: y = 2 + x / 4 over x, z in [-2, 2].
  Json quad = {{"shape", "mesh"},
               {"vertices", {{-2, 1.5f, -2}, {2, 2.5f, -2}, {2, 2.5f, 2}, {-2, 1.5f, 2}}},
               {"triangles", {0, 2, 1, 0, 3, 2}}};
  // A height field 4 × 4 m rising along z from 0 to 2 m (times a height scale of 1.5).
  Json hill = {{"shape", "heightfield"},
               {"heights", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}},
               {"size", {4, 1.5f, 4}}};
  add("Plane", {{"colliders", {{{"shape", "plane"}, {"center", {0, -1, 0}}}}}});
  add("Mesh", {{"colliders", {quad}}}, {10, 0, 0});
  add("Hill", {{"colliders", {hill}}}, {20, 0, 0});
  ObjectRecord& crate = add("Crate", {{"colliders", {box({1, 1, 1})}}}, {30, 0, 0});
  crate.localScale = {1, 4, 1};

  struct Case {
    Vec3 from;
    const char* expected;
    float height;
  };
  const Case cases[] = {
      {{-5, 10, 0}, "Plane", -1}, {{10, 10, 0}, "Mesh", 2},     {{11, 10, 1}, "Mesh", 2.25f},
      {{20, 10, -2}, "Hill", 0},  {{20, 10, 1}, "Hill", 2.25f},  // between rows 1 and 2: 1.5 × 1.5
      {{30, 10, 0}, "Crate", 2},                                 // a unit box stretched to 4 m
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    RayHit hit;
    ASSERT_TRUE(physics.raycast({.origin = c.from, .direction = {0, -1, 0}}, hit));
    EXPECT_EQ(hit.object.record()->name, c.expected);
    EXPECT_NEAR(hit.point.y, c.height, 1e-3f);
    EXPECT_GT(hit.normal.y, 0.75f);  // the steepest, the hill: 1.5 m up over 2 m
  }
}

TEST_F(ColliderShapeTest, BallRollsDownAHeightFieldSlope) {
  add("Hill",
      {{"colliders",
        {{{"shape", "heightfield"}, {"heights", {{3, 3}, {0, 0}}}, {"size", {20, 1, 20}}}}}});
  ObjectRecord& ball =
      add("Ball", {{"body", {{"mass", 1}}}, {"colliders", {sphere(0.5f)}}}, {0, 3, -5});
  runSeconds(2);
  EXPECT_GT(ball.localPosition.z, -4);  // the field falls towards +z
}

}  // namespace
}  // namespace jr::test
